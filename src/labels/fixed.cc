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

// Writes the digits of n right to left, ending at `p`; returns where they
// begin. Whole numbers below 2^32 take the cheaper 32-bit divisions.
char* whole_digits(char* p, std::uint64_t n) {
  while (n > 0xFFFFFFFFu) {
    p -= 2;
    std::memcpy(p, kPairs + 2 * (n % 100), 2);
    n /= 100;
  }
  std::uint32_t m = static_cast<std::uint32_t>(n);
  while (m >= 100) {
    p -= 2;
    std::memcpy(p, kPairs + 2 * (m % 100), 2);
    m /= 100;
  }
  if (m >= 10) {
    p -= 2;
    std::memcpy(p, kPairs + 2 * m, 2);
  } else {
    *--p = static_cast<char>('0' + m);
  }
  return p;
}

// Writes n / 10^D, a full stop and the D digits of n % 10^D, filling a
// scratch buffer from the right and copying it out whole.
template <int D>
char* digits_of(char* out, std::uint64_t n) {
  constexpr std::uint32_t kScaleD = D == 0   ? 1
                                    : D == 1 ? 10
                                    : D == 2 ? 100
                                    : D == 3 ? 1000
                                             : 10000;
  char text[48];  // digits in the first half; the copy reads on into the second
  char* const end = text + 24;
  char* p = end;
  if (D > 0) {
    std::uint32_t part = static_cast<std::uint32_t>(n % kScaleD);
    n /= kScaleD;
    for (int i = 0; i < D / 2; ++i) {
      p -= 2;
      std::memcpy(p, kPairs + 2 * (part % 100), 2);
      part /= 100;
    }
    if (D % 2 == 1) *--p = static_cast<char>('0' + part);
    *--p = '.';
  }
  p = whole_digits(p, n);
  std::memcpy(out, p, 24);  // more than needed; the rest is scratch
  return out + (end - p);
}

}  // namespace

char* fixed(char* out, double v, int digits) {
  const double m = std::fabs(v);
  const double t = m * kScale[digits];
  if (!(t < kLimit)) return exact(out, v, digits);  // large, inf or NaN
  // Signed conversions: single instructions, where unsigned ones are not.
  const std::int64_t whole = static_cast<std::int64_t>(t);
  const double part = t - static_cast<double>(whole);  // exact
  const double margin = t * 0x1p-50 + 0x1p-50;
  if (std::fabs(part - 0.5) <= margin) return exact(out, v, digits);
  const std::uint64_t n = static_cast<std::uint64_t>(whole) + (part > 0.5);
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
