/*
 * Checks how one field's text becomes a double and how a line is cut at fixed columns into the
 * four coordinates of a record. The lines are built by one helper, so the cases differ in what
 * their fields hold, in the filler between them and in where the line is cut off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "helpers.h"
#include "labels.h"

namespace {

TEST(Zamiana, Fields) {
  for (const Conversion& c : kConversions)
    EXPECT_EQ(zamiana(c.field), c.value) << '"' << c.field << '"';
}

// -0.0 == 0.0 holds, so comparing values would miss a lost sign; signbit sees it. 1e-999 is too
// small for a double.
TEST(Zamiana, SignOfZeroAndOfUnderflowIsKept) {
  EXPECT_TRUE(std::signbit(zamiana("-0")));
  EXPECT_TRUE(std::signbit(zamiana("-1e-999")));
  EXPECT_FALSE(std::signbit(zamiana("1e-999")));
}

// A line in columns: X1 at 0, Y1 at 18, X2 at 36, Y2 at 54, ten wide.
std::string columns(const char* x1, const char* y1, const char* x2,
                    const char* y2, char filler = ' ') {
  // 64 is the last field's start, 54, plus its ten columns. A value shorter than its field leaves
  // filler behind it, so a filler of digits needs values of all ten characters.
  std::string line(64, filler);
  line.replace(0, std::string(x1).size(), x1);
  line.replace(18, std::string(y1).size(), y1);
  line.replace(36, std::string(x2).size(), x2);
  line.replace(54, std::string(y2).size(), y2);
  return line;
}

TEST(Record, FieldsInTheirColumns) {
  const std::string nines =
      columns("5400000.01", "7400000.02", "5400003.03", "7400004.04", '9') +
      "9999999999999999";  // 80 characters, with digits between the fields
  // The cut at 57 keeps columns 54 to 56 of the fourth field, just "4.5".
  const struct {
    const char* what;
    std::string line;
    Record r;
  } kCases[] = {
      {"plain",
       columns("100.00", "200.00", "103.00", "204.00"),
       {100, 200, 103, 204}},
      {"columns between and after the fields do not count",
       nines,
       {5400000.01, 7400000.02, 5400003.03, 7400004.04}},
      {"a short fourth field ends with the line",
       columns("1", "2", "3", "4.5").substr(0, 57),
       {1, 2, 3, 4.5}},
      {"a note after a number, and a sign or a full stop alone",
       columns("+7 *", "2.", ".5 nr 12", "-4e1"),
       {7, 2, 0.5, -40}},
  };
  for (const auto& c : kCases) {
    Record r;
    ASSERT_TRUE(record(c.line, r)) << c.what;
    EXPECT_EQ(r.X1, c.r.X1) << c.what;
    EXPECT_EQ(r.Y1, c.r.Y1) << c.what;
    EXPECT_EQ(r.X2, c.r.X2) << c.what;
    EXPECT_EQ(r.Y2, c.r.Y2) << c.what;
  }
}

TEST(Record, LinesWithAFieldBlankOrMissingAreNotRecords) {
  const std::string full = columns("1", "2", "3", "4");
  // Cut at 40, the line still holds the third number, in column 36, but no fourth. A tab counts as
  // blank.
  const std::string cases[] = {
      full.substr(0, 54),  // the fourth field is empty
      full.substr(0, 40),  // ends inside the third field's columns
      full.substr(0, 10),           "x",
      columns("1", "2", "", "4"),   columns("1", "\t", "3", "4"),
      columns("  ", "2", "3", "4"),
  };
  for (const std::string& line : cases) {
    Record r;
    EXPECT_FALSE(record(line, r)) << '"' << line << '"';
  }
}

}  // namespace
