// The label line of a measurement record: where the length label stands,
// how high its text is, how it is turned, and the length itself between
// hyphens, written as bytes.

#ifndef CZOLOWKI_LABELS_LABEL_H_
#define CZOLOWKI_LABELS_LABEL_H_

#include <cstddef>
#include <string_view>

#include "record.h"

// How far a label stands beside its segment, for the text height `a`: 0.2
// times the height, sign included.
double label_offset(double a);

// The parts of a label line that are the same for every record of a run of
// text height `a`: the height as it is written, with the TAB after it, and
// the label offset.
struct LabelConstants {
  char height[336];  // its first height_size bytes, and room after them
  std::size_t height_size;
  double a1;
};
LabelConstants label_constants(double a);

// True where the text height `a` leaves a short segment a label line whose
// values are finite: a height so large that it leaves none leaves no
// segment one.
bool gives_labels(double a);

// The most bytes one label line takes.
constexpr std::size_t kLabelLineMax = 1600;

// What a label line holds between its numbers: a TAB between each two,
// the length between hyphens in double quotes, and CR LF at its end.
constexpr char kBetweenParts[] = "\t";
constexpr char kBeforeLength[] = "\t\"-";
constexpr char kAfterLength[] = "-\"\r\n";

// Where the parts of a label line stand in it, as its writer put them: the
// insertion point, the text height, the angle and the length (without its
// hyphens and quotes).
struct LabelPlaces {
  std::string_view X, Y, height, angle, length;
};

// Writes the label line of record `r` at `out`, which has room for
// kLabelLineMax bytes, ended by CR LF: the insertion point at the midpoint,
// offset by the label offset; the text height without its sign; the text
// angle; the length between hyphens in quotes. Returns the end of the line,
// or null when a value of the line would not be finite (what stands at
// `out` is then of no use). Where `places` is not null, it says where the
// line's parts stand.
char* label(char* out, const Record& r, const LabelConstants& k,
            LabelPlaces* places = nullptr);

// (The same label line for a line of a computed batch: batch_label.h.)

#endif  // CZOLOWKI_LABELS_LABEL_H_
