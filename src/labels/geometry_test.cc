#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "helpers.h"
#include "labels.h"

namespace {

struct Case {
  double X1, Y1, X2, Y2;
  const char* length;
  const char* kat;
  double o;
  const char* X;
  const char* Y;
};

// The insertion point is taken at half the length.
const Case kCases[] = {
    {100, 200, 103, 204, "5.00", "323.1301", 0.5, "101.90", "201.70"},
    {103, 204, 100, 200, "5.00", "323.1301", 0.5, "101.90", "201.70"},
    {100, 200, 97, 204, "5.00", "36.8699", 0.5, "98.90", "202.30"},
    {100, 200, 103, 196, "5.00", "36.8699", 0.5, "101.90", "198.30"},
    {100, 200, 110, 200, "10.00", "270.0000", 0.2, "105.00", "200.20"},
    {110, 200, 100, 200, "10.00", "270.0000", 0.2, "105.00", "199.80"},
    {100, 200, 100, 210, "10.00", "0.0000", 0.2, "100.20", "205.00"},
    {100, 210, 100, 200, "10.00", "0.0000", 0.2, "100.20", "205.00"},
    {100, 200, 103, 204, "5.00", "323.1301", -0.5, "101.10", "202.30"},
    // Half of 100.25 lies exactly halfway: it goes away from zero.
    {100, 200, 100.25, 200, "0.25", "270.0000", 0, "100.13", "200.00"},
    {-100, -200, -100.25, -200, "0.25", "270.0000", 0, "-100.13", "-200.00"},
    // Realistic coordinates where a double-precision angle would differ.
    {5625231.37, 7422634.82, 5625002.98, 7422376.29, "344.96", "318.5421", 0.4,
     "5625117.47", "7422505.29"},
    {5813409.51, 7578243.78, 5813680.33, 7577955.97, "395.19", "43.2579", 0.4,
     "5813545.21", "7578100.15"},
    // Nearly along the X axis, next to 90 and to 270 degrees, where the
    // arctangent's argument is small and its last bit reaches the fourth
    // decimal.
    {5600000.00, 7400000.00, 5612249.98, 7399992.31, "12249.98", "89.9641", 0.4,
     "5606124.99", "7399996.55"},
    {5600000.00, 7400000.00, 5581069.16, 7399986.34, "18930.84", "270.0413",
     0.4, "5590534.58", "7399992.77"},
};

// A row by all of its inputs.
std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << "(" << c.X1 << ", " << c.Y1 << ") to (" << c.X2 << ", " << c.Y2
             << "), offset " << c.o;
}

// The length, the angle and the insertion point of each row, as the label
// line has them.
TEST(Geometry, WorkedValues) {
  for (const Case& c : kCases) {
    LabelConstants k = label_constants(1);
    k.a1 = c.o;
    char line[kLabelLineMax];
    const char* end = label(line, {c.X1, c.Y1, c.X2, c.Y2}, k);
    ASSERT_NE(end, nullptr) << c;
    EXPECT_EQ(std::string(static_cast<const char*>(line), end),
              std::string(c.X) + "\t" + c.Y + "\t1.00\t" + c.kat + "\t\"-" +
                  c.length + "-\"\r\n")
        << c;
  }
}

TEST(Geometry, AnglesAlongTheYAxisAreExactlyZero) {
  EXPECT_EQ(azymut(100, 200, 100, 210), 0.0f);
  EXPECT_EQ(azymut(100, 210, 100, 200), 0.0f);
  EXPECT_EQ(azymut(100, 200, 100, 200), 0.0f);  // coinciding points
}

TEST(Geometry, AnglesNearTheEndsOfTheirRange) {
  // A hair below 360 and a hair above 0 in single precision.
  EXPECT_EQ(text(azymut(100, 200, 100.01, 17200), 4), "360.0000");
  EXPECT_LT(azymut(100, 200, 100.01, 17200), 360.0f);
  EXPECT_EQ(text(azymut(100, 200, 99.99, 12200), 4), "0.0000");
  EXPECT_GT(azymut(100, 200, 99.99, 12200), 0.0f);
}

TEST(Geometry, CoincidingPointsPutTheLabelOnThePoint) {
  EXPECT_EQ(dlugosc(5.5, 7.25, 5.5, 7.25), 0.0);
  EXPECT_EQ(text(Xwstawienia(100.125, 200.004, 100.125, 200.004, 0, 0.5), 2),
            "100.13");
  EXPECT_EQ(text(Ywstawienia(100.125, 200.004, 100.125, 200.004, 0, 0.5), 2),
            "200.00");
}

}  // namespace
