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

// The columns of field f (from 0) of `line`, cut short where it ends.
inline std::string_view field_of(std::string_view line, std::size_t f) {
  const std::size_t first = f * kFieldStep;
  return first < line.size() ? line.substr(first, kFieldWidth)
                             : std::string_view();
}

// What a line that gives a label should be checked for, all the same:
// where its numbers may not be what was written.
enum class Doubt : std::uint8_t {
  none,
  note,     // after the number, a blank and text (a flag, a point code)
  runs_on,  // digits go on past the field's last column
  runs_in,  // digits, a sign or a full stop stand right before its first
};

// Where the number of a field stands in its columns: its first column,
// counted from the field's first, and how many columns it takes; none
// (`size` 0) where the field holds no number. And whether it is written in
// digits alone (a sign, digits and a full stop, no exponent).
struct FieldPlace {
  std::uint8_t first = 0, size = 0;
  bool in_digits = false;
};

// What a line gave as a record.
struct RecordRead {
  enum class Kind : std::uint8_t {
    record,        // four numbers: a label
    incomplete,    // a field is missing or blank
    not_a_number,  // a field holds something else than a number (number.h)
  };
  Kind kind;
  std::uint8_t field;  // the field not a number, or the one of the doubt
  Doubt doubt;         // for a record
  FieldPlace places[4];
};

// Cuts a line (without its line end) into the four fields, says what each
// holds (number.h) and, where each is a number, converts it with zamiana:
// a record where all four are. Where a field is not, `r` is unspecified.
// A record whose numbers may not be what was written is doubted: a note
// after a number, a number that goes on past its columns.
RecordRead read_record(std::string_view line, Record& r);

// True, with `r` the record, where `line` is one (read_record).
bool record(std::string_view line, Record& r);

// Converts the number at the start of a field, after any white space: an
// optional sign, digits with at most one full stop, then an exponent only if
// a digit came before it. Whatever follows is ignored. Returns 0 when no
// complete number stands there, and the largest finite double (with its sign)
// for a number beyond the range of a double.
double zamiana(std::string_view str);

#endif  // CZOLOWKI_LABELS_RECORD_H_
