#include <gtest/gtest.h>

#include "label_line.h"
#include "labels.h"

namespace {

struct Case {
  Record r;
  double a;
  const char* line;
};

const Case kCases[] = {
    {{100, 200, 103, 204}, 2.5, "101.90\t201.70\t2.50\t323.1301\t\"-5.00-\""},
    {{103, 204, 100, 200}, 2.5, "101.90\t201.70\t2.50\t323.1301\t\"-5.00-\""},
    {{100, 200, 97, 204}, 2.5, "98.90\t202.30\t2.50\t36.8699\t\"-5.00-\""},
    // A negative height moves the label across and is written without sign.
    {{100, 200, 103, 204}, -2.5, "101.10\t202.30\t2.50\t323.1301\t\"-5.00-\""},
    {{100, 200, 103, 204}, 0, "101.50\t202.00\t0.00\t323.1301\t\"-5.00-\""},
    {{100, 200, 110, 200}, 1, "105.00\t200.20\t1.00\t270.0000\t\"-10.00-\""},
    {{110, 200, 100, 200}, 1, "105.00\t199.80\t1.00\t270.0000\t\"-10.00-\""},
    {{100, 200, 100, 210}, 1, "100.20\t205.00\t1.00\t0.0000\t\"-10.00-\""},
    {{100, 200, 100.25, 200}, 0, "100.13\t200.00\t0.00\t270.0000\t\"-0.25-\""},
    {{5.5, 7.25, 5.5, 7.25}, 2.5, "5.50\t7.25\t2.50\t0.0000\t\"-0.00-\""},
    // The height is only rounded by the formatting, ties to even.
    {{100, 200, 103, 204}, 0.125, "101.52\t201.99\t0.12\t323.1301\t\"-5.00-\""},
    // A negative coordinate that rounds to zero keeps its minus sign, from
    // whole hundredths and, beside a coordinate too large for them, from
    // the double.
    {{-0.004, -0.004, -0.004, -0.004},
     2.5,
     "-0.00\t-0.00\t2.50\t0.0000\t\"-0.00-\""},
    {{-0.004, 1, -0.004, 2}, 0, "-0.00\t1.50\t0.00\t0.0000\t\"-1.00-\""},
    {{-0.004, 1e13, -0.004, 1e13 + 1},
     0,
     "-0.00\t10000000000000.50\t0.00\t0.0000\t\"-1.00-\""},
};

TEST(Label, Lines) {
  for (const Case& c : kCases) {
    std::string out;
    label_line(out, c.r, c.a);
    EXPECT_EQ(out, std::string(c.line) + "\r\n")
        << c.r.X1 << ' ' << c.r.Y1 << ' ' << c.r.X2 << ' ' << c.r.Y2
        << ", height " << c.a;
  }
}

// Lines are written one after another where the one before ended, as the
// program writes them into its buffer.
TEST(Label, EachLineEndsWhereTheNextBegins) {
  char out[2 * kLabelLineMax];
  const LabelConstants k = label_constants(2.5);
  char* end = label(out, {100, 200, 103, 204}, k);
  ASSERT_NE(end, nullptr);
  end = label(end, {100, 200, 97, 204}, k);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(std::string(out, end),
            "101.90\t201.70\t2.50\t323.1301\t\"-5.00-\"\r\n"
            "98.90\t202.30\t2.50\t36.8699\t\"-5.00-\"\r\n");
}

TEST(Label, NumbersTooLargeForFiniteValuesGiveNoLine) {
  const double huge = 1e308;
  const struct {
    const char* what;
    Record r;
    double a;
  } cases[] = {
      {"length beyond a double", {-huge, 0, huge, 0}, 2.5},
      {"squares beyond a double", {0, 0, 1e200, 1e200}, 2.5},
      {"insertion point beyond", {huge, huge, huge, huge - 1e300}, huge},
      {"both differences beyond a float: no angle", {0, 0, 1e39, 1e39}, 1},
      {"Y of the insertion point beyond", {0, 1.7e308, 0, 1.7e308}, 1},
      {"X of the insertion point beyond", {1.7e308, 0, 1.7e308, 0}, 1},
  };
  for (const auto& c : cases) {
    std::string out = "kept";
    EXPECT_FALSE(label_line(out, c.r, c.a)) << c.what;
    EXPECT_EQ(out, "kept") << c.what;
  }
}

TEST(Label, LargeButFiniteValuesAreWrittenInFull) {
  // Differences beyond the range of a float still give an angle.
  std::string out;
  ASSERT_TRUE(label_line(out, {0, 0, 1e39, 0}, 1));
  EXPECT_EQ(out,
            "500000000000000045412446911715912712192.00\t0.20\t1.00\t270.0000"
            "\t\"-999999999999999939709166371603178586112.00-\"\r\n");
}

// The height's text is written whole however long it is, in the line's
// third field.
TEST(Label, HeightsOfAnyLength) {
  const struct {
    double a;
    const char* text;
  } kCases[] = {
      {2.5, "2.50"},
      {1234567890123.25, "1234567890123.25"},  // 16 characters
      {12345678901234.5, "12345678901234.50"},
      {1e20, "100000000000000000000.00"},
  };
  for (const auto& c : kCases) {
    std::string line;
    ASSERT_TRUE(label_line(line, {0, 0, 0, 1}, c.a)) << c.a;
    std::size_t start = 0;
    for (int tab = 0; tab < 2; ++tab) start = line.find('\t', start) + 1;
    EXPECT_EQ(line.substr(start, line.find('\t', start) - start), c.text)
        << c.a;
  }
}

}  // namespace
