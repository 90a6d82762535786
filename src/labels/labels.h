// Measurement records and the label lines made from them: the records and
// their fields (record.h), the geometry of a label (geometry.h) and the
// label line (label.h). Nothing here touches a file: lines come in as bytes
// and labels go out as bytes.
//
// The surveyors' own words name what they name in the program too:
//   dlugosc      the length of a segment
//   azymut       the angle a label's text is turned by (derived from the
//                segment's azimuth, but not the azimuth itself)
//   Xwstawienia, Ywstawienia  X and Y of the insertion point, where a label
//                stands
//   zamiana      the conversion of a field into a number
//   wyjscie, wyraz  the label file written, the line read
//   kat          an angle

#ifndef CZOLOWKI_LABELS_LABELS_H_
#define CZOLOWKI_LABELS_LABELS_H_

#include "geometry.h"
#include "label.h"
#include "record.h"

#endif  // CZOLOWKI_LABELS_LABELS_H_
