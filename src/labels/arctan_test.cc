#include "arctan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Case {
  float q;
  float expected;  // the exact arctangent, correctly rounded
};

const Case kCases[] = {
    {0.0f, 0.0f},
    {1.0f, 0x1.921fb6p-1f},  // pi/4
    {std::numeric_limits<float>::infinity(), 0x1.921fb6p+0f},
    {0x1p-20f, 0x1p-20f},  // tiny: the argument itself
    {0x1p-140f, 0x1p-140f},
    // Rounding the double arctangent to single precision goes wrong here.
    {0x1.1ad646p-4f, 0x1.1a6386p-4f},
    // glibc's atanf is one unit off here.
    {0x1.f4d908p-8f, 0x1.f4d68ap-8f},
    {0x1.2f30c2p-7f, 0x1.2f2e8ap-7f},
    {0x1.526814p-6f, 0x1.525bc4p-6f},
    // Just above the small-argument shortcut, where the result lies near a
    // midpoint between two floats.
    {0x1.713728p-12f, 0x1.713728p-12f},
    // Further above it, where the arctangent is already some units below
    // the argument: taking the argument there is wrong.
    {0x1.800002p-12f, 0x1.8p-12f},
    {0x1.a5d2f6p-11f, 0x1.a5d2fp-11f},
};

TEST(Arctan, RoundsTheExactValue) {
  for (const Case& c : kCases) {
    EXPECT_EQ(arctan(c.q), c.expected) << std::hexfloat << c.q;
    EXPECT_EQ(arctan(-c.q), -c.expected) << std::hexfloat << -c.q;
  }
}

TEST(Arctan, NotANumberStaysSo) {
  EXPECT_TRUE(std::isnan(arctan(std::numeric_limits<float>::quiet_NaN())));
}

}  // namespace
