#include "fixed.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct Case {
  double v;
  int digits;
  const char* expected;
};

const Case kCases[] = {
    {5.0, 2, "5.00"},
    {323.13009643554688, 4, "323.1301"},
    {0.0, 4, "0.0000"},
    {-0.0, 2, "-0.00"},
    {-0.001, 2, "-0.00"},
    {-12.345678, 2, "-12.35"},
    {5400123.456, 2, "5400123.46"},
    // Exact ties go to the even digit.
    {0.125, 2, "0.12"},
    {0.375, 2, "0.38"},
    {2.5, 0, "2"},
    {270.03125, 4, "270.0312"},
    {270.09375, 4, "270.0938"},
    // Not a tie: the exact binary value of 100.125 * 100 * 0.01 is above it.
    {10013 * 0.01, 2, "100.13"},
    // The binary value of 0.005 lies just above the tie, of 1.005 below.
    {0.005, 2, "0.01"},
    {1.005, 2, "1.00"},
    {359.99998474121094, 4, "360.0000"},
    {1e21, 2, "1000000000000000000000.00"},
};

TEST(Fixed, RoundsTheExactBinaryValue) {
  for (const Case& c : kCases) {
    std::string out = "x";
    fixed(out, c.v, c.digits);
    EXPECT_EQ(out, std::string("x") + c.expected) << c.expected;
  }
}

TEST(Fixed, LargestDoubleFitsWhole) {
  std::string out;
  fixed(out, std::numeric_limits<double>::max(), 4);
  EXPECT_EQ(out.size(), 309u + 1 + 4);
  EXPECT_EQ(out.substr(0, 6), "179769");
}

}  // namespace
