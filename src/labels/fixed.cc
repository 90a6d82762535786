// Fixed-point notation, exact on every platform and fast where it can be.
//
// v * 10^digits, computed in double, is within half a unit of its last place
// of the exact product. Unless that product lies that close to a half, the
// nearest whole number to the computed product is the nearest to the exact
// one, and its digits are the answer. Near a half (an exact tie such as
// 270.03125 at four digits, or a value just beside one) and for values too
// large for whole-number arithmetic, std::to_chars decides: it works on the
// exact binary value and is compiled into the program, whereas printf
// belongs to the platform's C runtime.

#include "fixed.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr double kScale[] = {1, 10, 100, 1000, 10000};

// Products below this are whole numbers exactly, with room to spare.
constexpr double kLimit = 0x1p52;

char* exact(char* out, double v, int digits) {
  return std::to_chars(out, out + kFixedMax, v, std::chars_format::fixed,
                       digits)
      .ptr;
}

// Two digits at a time.
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536"
    "37383940414243444546474849505152535455565758596061626364656667686970717273"
    "7475767778798081828384858687888990919293949596979899";

constexpr std::uint64_t kPowers[] = {1,
                                     10,
                                     100,
                                     1000,
                                     10000,
                                     100000,
                                     1000000,
                                     10000000,
                                     100000000,
                                     1000000000,
                                     10000000000,
                                     100000000000,
                                     1000000000000,
                                     10000000000000,
                                     100000000000000,
                                     1000000000000000,
                                     10000000000000000};

// Writes n / 10^D, a full stop and the D digits of n % 10^D.
template <int D>
char* digits_of(char* out, std::uint64_t n) {
  constexpr std::uint64_t scale = kPowers[D];
  std::uint64_t whole = n / scale;
  std::uint64_t part = n % scale;
  int length = 1;
  while (length < 16 && whole >= kPowers[length]) ++length;
  char* p = out + length;
  while (whole >= 100) {
    p -= 2;
    std::memcpy(p, kPairs + 2 * (whole % 100), 2);
    whole /= 100;
  }
  if (whole >= 10) {
    std::memcpy(p - 2, kPairs + 2 * whole, 2);
  } else {
    p[-1] = static_cast<char>('0' + whole);
  }
  p = out + length;
  if (D == 0) return p;
  *p++ = '.';
  for (int i = D - 2; i >= 0; i -= 2) {
    std::memcpy(p + i, kPairs + 2 * (part % 100), 2);
    part /= 100;
  }
  if (D % 2 == 1) p[0] = static_cast<char>('0' + part);
  return p + D;
}

}  // namespace

char* fixed(char* out, double v, int digits) {
  const double m = std::fabs(v);
  const double t = m * kScale[digits];
  if (!(t < kLimit)) return exact(out, v, digits);  // large, inf or NaN
  const std::uint64_t whole = static_cast<std::uint64_t>(t);
  const double part = t - static_cast<double>(whole);  // exact
  const double margin = (t < 1 ? 1 : t) * 0x1p-50;
  if (std::fabs(part - 0.5) <= margin) return exact(out, v, digits);
  const std::uint64_t n = whole + (part > 0.5);
  if (std::signbit(v)) *out++ = '-';
  switch (digits) {
    case 0:
      return digits_of<0>(out, n);
    case 1:
      return digits_of<1>(out, n);
    case 2:
      return digits_of<2>(out, n);
    case 3:
      return digits_of<3>(out, n);
    default:
      return digits_of<4>(out, n);
  }
}
