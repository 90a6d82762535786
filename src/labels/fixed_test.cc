#include "fixed.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

#include "helpers.h"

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
    // Around the largest products done in whole numbers.
    {0x1p52 / 100, 2, "45035996273704.96"},
    {0x1p52 / 100 - 0.125, 2, "45035996273704.84"},
    {0x1p52 / 10000 + 0.00005, 4, "450359962737.0497"},
    // Beyond them the product in double is no longer the whole number.
    {0x1.4af4f0d844d02p+46, 2, "90972712472884.03"},
};

TEST(Fixed, RoundsTheExactBinaryValue) {
  for (const Case& c : kCases) {
    char inputs[64];  // the value to the last bit, and the digits
    std::snprintf(inputs, sizeof inputs, "%a to %d digits", c.v, c.digits);
    EXPECT_EQ(text(c.v, c.digits), c.expected) << inputs;
  }
}

TEST(Fixed, LargestValuesFitWhole) {
  const std::string max = text(-std::numeric_limits<double>::max(), 4);
  EXPECT_EQ(max.size(), std::size_t{kFixedMax});
  EXPECT_EQ(max.substr(0, 7), "-179769");
  EXPECT_EQ(text(std::numeric_limits<double>::infinity(), 2), "inf");
}

}  // namespace
