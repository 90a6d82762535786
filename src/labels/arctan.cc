// A single-precision arctangent that rounds the exact value.
//
// Library arctangents in single precision are not correctly rounded, and
// their errors change the fourth decimal of some label angles. The double
// arctangent is far more accurate than single precision needs: rounded to
// single precision it gives the correct result, except when it lies so close
// to the midpoint between two floats that its own error could put it on the
// wrong side. Those rare arguments are computed again in quadruple precision
// (libquadmath, linked into the program), which settles them.

#include "arctan.h"

#include <cmath>
#include <cstdint>
#include <cstring>

__extension__ typedef __float128 quad;
extern "C" quad atanq(quad);

namespace {

// The bits of a double below single precision: 29 of its 52 fraction bits.
constexpr std::uint64_t kLowMask = (std::uint64_t{1} << 29) - 1;
constexpr std::uint64_t kMidpoint = std::uint64_t{1} << 28;
// How far, in units of the double's last place, the double arctangent may be
// from the exact value; any decent library stays within a few units.
constexpr std::uint64_t kMargin = 1024;

// True when `r`, a normal positive double, lies within kMargin units of the
// midpoint between two adjacent floats.
bool near_midpoint(double r) {
  std::uint64_t bits;
  std::memcpy(&bits, &r, sizeof bits);
  const std::uint64_t low = bits & kLowMask;
  return low + kMargin >= kMidpoint && low <= kMidpoint + kMargin;
}

}  // namespace

float arctan(float q) {
  const float m = std::fabs(q);
  // Below 2^-13 the arctangent differs from its argument by less than a
  // quarter of the argument's last place, so the argument is the result
  // (this also keeps subnormal results away from the test below). NaN too.
  if (!(m >= 0x1p-13f)) return q;
  const double r = std::atan(static_cast<double>(m));
  const float f = near_midpoint(r) ? static_cast<float>(atanq(quad{m}))
                                   : static_cast<float>(r);
  return q < 0 ? -f : f;
}
