// Measurement records and the label lines made from them.
//
// A measurement record is one line of a measurement file: the plane
// coordinates of the two end points of a measured segment, in fixed columns.
// For each record one label line is made: where the length label stands, how
// high its text is, how it is turned, and the length itself between hyphens.
// Nothing here touches a file: lines come in as bytes and labels go out as
// bytes appended to a buffer.

#ifndef CZOLOWKI_LABELS_LABELS_H_
#define CZOLOWKI_LABELS_LABELS_H_

#include <string>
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

// The length of the segment from (X1, Y1) to (X2, Y2).
double dlugosc(double X1, double Y1, double X2, double Y2);

// The angle in degrees at which the label text of the segment is turned,
// computed in single precision: between 0 and 90 or between 270 and 360.
float azymut(double X1, double Y1, double X2, double Y2);

// X and Y of the point `r` along the segment from the first point and `o`
// aside, rounded to hundredths (halves away from zero). When the two points
// coincide the point is the first point, rounded alike.
double Xwstawienia(double X1, double Y1, double X2, double Y2, double r,
                   double o);
double Ywstawienia(double X1, double Y1, double X2, double Y2, double r,
                   double o);

// Both coordinates of the insertion point at once, X as Xwstawienia and Y as
// Ywstawienia give them, for a segment whose length `d` dlugosc has already
// given: the label line needs both, and the length too.
void insertion_point(double X1, double Y1, double X2, double Y2, double d,
                     double r, double o, double& X, double& Y);

// Appends the label line of record `r` to `wyjscie`, ended by CR LF: the
// insertion point at the midpoint, offset by `a1`; the text height `a`
// without its sign; the text angle; the length between hyphens in quotes.
// Returns false, appending nothing, when the numbers are so large that a
// value of the line would not be finite.
bool label(std::string& wyjscie, const Record& r, double a, double a1);

// The parts of a label line that are the same for every record of a run:
// the text height as it is written, with the TAB after it, and the label
// offset.
struct LabelConstants {
  char height[336];  // its first height_size bytes, and room after them
  std::size_t height_size;
  double a1;
};
LabelConstants label_constants(double a, double a1);

// The most bytes one label line takes.
constexpr std::size_t kLabelLineMax = 1600;

// The same label line, written at `out`, which has room for kLabelLineMax
// bytes. Returns the end of the line, or null when a value of the line
// would not be finite (what stands at `out` is then of no use).
char* label(char* out, const Record& r, const LabelConstants& k);

#endif  // CZOLOWKI_LABELS_LABELS_H_
