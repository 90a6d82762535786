// Measurement records: one line of a measurement file holds the plane
// coordinates of the two end points of a measured segment, in fixed
// columns, and each field becomes a number.

#ifndef CZOLOWKI_LABELS_RECORD_H_
#define CZOLOWKI_LABELS_RECORD_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

// The two end points of a measured segment, in the order they stand in the
// record line. X is the first coordinate of a point, Y the second.
struct Record {
  double X1, Y1, X2, Y2;
};

// The columns of a record line: four fields of kFieldWidth characters that
// start kFieldStep characters apart. Nothing from kRecordLength on is read.
constexpr std::size_t kFieldWidth = 10;
constexpr std::size_t kFieldStep = 18;
constexpr std::size_t kRecordLength = 3 * kFieldStep + kFieldWidth;

// Cuts a line (without its line end) into the four fields and converts each
// with zamiana. Returns false, leaving `r` unspecified, when any field holds
// nothing or only white space: such a line is not a record.
bool record(std::string_view line, Record& r);

// Converts the number at the start of a field, after any white space: an
// optional sign, digits with at most one full stop, then an exponent only if
// a digit came before it. Whatever follows is ignored. Returns 0 when no
// complete number stands there, and the largest finite double (with its sign)
// for a number beyond the range of a double.
double zamiana(std::string_view str);

// Where the number of a field stands in its columns: its first column,
// counted from the field's first, and how many columns it takes; none
// (`size` 0) where zamiana reads no complete number there.
struct FieldPlace {
  std::uint8_t first = 0, size = 0;
};

// The places of the numbers of the four fields of `line`, as zamiana reads
// them.
void field_places(std::string_view line, FieldPlace (&places)[4]);

#endif  // CZOLOWKI_LABELS_RECORD_H_
