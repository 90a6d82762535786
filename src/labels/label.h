// The label line of a measurement record: where the length label stands,
// how high its text is, how it is turned, and the length itself between
// hyphens, written as bytes.

#ifndef CZOLOWKI_LABELS_LABEL_H_
#define CZOLOWKI_LABELS_LABEL_H_

#include <cstddef>

#include "record.h"

struct Batch;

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

// Writes the label line of record `r` at `out`, which has room for
// kLabelLineMax bytes, ended by CR LF: the insertion point at the midpoint,
// offset by the label offset; the text height without its sign; the text
// angle; the length between hyphens in quotes. Returns the end of the line,
// or null when a value of the line would not be finite (what stands at
// `out` is then of no use).
char* label(char* out, const Record& r, const LabelConstants& k);

// The same label line for line `i` of a computed batch, one the batch has
// taken (batch.h), written from the batch's whole numbers.
char* batch_label(char* out, const Batch& b, int i, const LabelConstants& k);

#endif  // CZOLOWKI_LABELS_LABEL_H_
