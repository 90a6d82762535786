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
//
// The fast path exists because formatting is, after reading the fields, the
// largest part of the work for each record; exact() is the plain way it
// stands in for. Differential.FixedPointNearTies and
// Differential.GeneratedRecordsAndTheirLabelLines hold it to the stream
// formatting digit for digit, on and beside ties.

#include "fixed.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "decimals.h"

namespace {

constexpr double kScale[] = {1, 10, 100, 1000, 10000};

// Products below this are whole numbers exactly, with room to spare.
constexpr double kLimit = 0x1p52;

char* exact(char* out, double v, int digits) {
  return std::to_chars(out, out + kFixedMax, v, std::chars_format::fixed,
                       digits)
      .ptr;
}

// Writes the last `count` (1 to 4) digits of q (below 10000) ending at `p`
// and returns where they begin. All four are written: the leading zeros
// land in front, where the caller has room for them.
char* last_digits(char* p, unsigned q, int count) {
  std::memcpy(p - 4, kQuads.digits + 4 * q, 4);
  return p - count;
}

// How many digits q (below 10000) has, counted without a branch.
int digit_count(std::uint32_t q) {
  return 1 + (q >= 10) + (q >= 100) + (q >= 1000);
}

// Writes the digits of n right to left, ending at `p`; returns where they
// begin. Whole numbers below 2^32 take the cheaper 32-bit divisions.
char* whole_digits(char* p, std::uint64_t n) {
  while (n > 0xFFFFFFFFu) {
    p = last_digits(p, static_cast<unsigned>(n % 10000), 4);
    n /= 10000;
  }
  std::uint32_t m = static_cast<std::uint32_t>(n);
  while (m >= 10000) {
    p = last_digits(p, m % 10000, 4);
    m /= 10000;
  }
  const int count = digit_count(m);
  return last_digits(p, m, count);
}

// Writes n / 10^D, a full stop and the D digits of n % 10^D, filling a
// scratch buffer from the right and copying it out whole.
template <int D>
char* digits_of(char* out, std::uint64_t n) {
  if (D == 2 && n < 10000000000u) return two_decimals(out, n);
  if (D == 4 && n < 100000000u)
    return four_decimals(out, static_cast<std::uint32_t>(n));
  constexpr std::uint32_t kScaleD = static_cast<std::uint32_t>(kScale[D]);
  // Digits in the first half, with room for leading zeros in front; the copy
  // reads on into the second half.
  char text[48];
  char* const end = text + 24;
  char* p = end;
  if (D > 0) {
    p = last_digits(p, static_cast<unsigned>(n % kScaleD), D);
    n /= kScaleD;
    *--p = '.';
  }
  p = whole_digits(p, n);
  std::memcpy(out, p, 24);  // more than needed; the rest is scratch
  return out + (end - p);
}

}  // namespace

template <int D>
char* fixed(char* out, double v) {
  const double m = std::fabs(v);
  const double t = m * kScale[D];
  if (!(t < kLimit)) return exact(out, v, D);  // large, inf or NaN
  // Signed conversions: single instructions, where unsigned ones are not.
  const std::int64_t whole = static_cast<std::int64_t>(t);
  const double part = t - static_cast<double>(whole);  // exact
  const double margin = t * 0x1p-50 + 0x1p-50;
  if (std::fabs(part - 0.5) <= margin) return exact(out, v, D);
  const std::uint64_t n = static_cast<std::uint64_t>(whole) + (part > 0.5);
  if (std::signbit(v)) *out++ = '-';
  return digits_of<D>(out, n);
}

template char* fixed<2>(char* out, double v);
template char* fixed<4>(char* out, double v);

char* hundredths_text(char* out, double n) {
  if (std::signbit(n)) *out++ = '-';
  return digits_of<2>(
      out, static_cast<std::uint64_t>(static_cast<std::int64_t>(std::fabs(n))));
}

char* fixed(char* out, double v, int digits) {
  switch (digits) {
    case 0:
      return fixed<0>(out, v);
    case 1:
      return fixed<1>(out, v);
    case 2:
      return fixed<2>(out, v);
    case 3:
      return fixed<3>(out, v);
    default:
      return fixed<4>(out, v);
  }
}
