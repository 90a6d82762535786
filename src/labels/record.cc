// Cutting a record line into fields and converting a field into a number.

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "labels.h"

namespace {

// White space as the classic locale knows it.
bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The field of the line that starts at `first`, cut short where the line ends.
std::string_view field(std::string_view line, std::size_t first) {
  if (first >= line.size()) return {};
  return line.substr(first, kFieldWidth);
}

bool blank(std::string_view s) {
  for (char c : s)
    if (!is_space(c)) return false;
  return true;
}

// For a number too large or too small for a double: true when it is large
// (it overflowed), false when it is small (it underflowed). `mantissa` holds
// digits and at most one full stop, `exponent` the sign and digits after the
// e or E, or nothing.
bool overflowed(std::string_view mantissa, std::string_view exponent) {
  // The decimal exponent of the first non-zero digit.
  long long whole = 0, zeros = 0;
  bool point = false, nonzero = false;
  for (char c : mantissa) {
    if (c == '.') {
      point = true;
    } else if (!point) {
      if (nonzero || c != '0') ++whole;
      nonzero = nonzero || c != '0';
    } else if (!nonzero) {
      if (c == '0') ++zeros;
      nonzero = c != '0';
    }
  }
  long long e = 0;
  for (char c : exponent)
    if (is_digit(c) && e < 1000000) e = e * 10 + (c - '0');
  if (!exponent.empty() && exponent[0] == '-') e = -e;
  return (whole > 0 ? whole - 1 : -zeros - 1) + e >= 0;
}

}  // namespace

double zamiana(std::string_view str) {
  const std::size_t n = str.size();
  std::size_t i = 0;
  while (i < n && is_space(str[i])) ++i;
  bool negative = false;
  if (i < n && (str[i] == '+' || str[i] == '-')) negative = str[i++] == '-';
  const std::size_t mantissa_begin = i;
  bool point = false, digit = false;
  for (; i < n; ++i) {
    if (is_digit(str[i])) {
      digit = true;
    } else if (str[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digit) return 0;  // nothing, a lone sign or a lone full stop
  const std::size_t mantissa_end = i;
  std::size_t exponent_begin = i;
  if (i < n && (str[i] == 'e' || str[i] == 'E')) {
    ++i;
    exponent_begin = i;
    if (i < n && (str[i] == '+' || str[i] == '-')) ++i;
    const std::size_t exponent_digits = i;
    while (i < n && is_digit(str[i])) ++i;
    if (i == exponent_digits) return 0;  // e or E without digits after it
  }
  // The collected text without its sign, which from_chars would refuse as +.
  const char* first = str.data() + mantissa_begin;
  const char* last = str.data() + i;
  double liczba = 0;
  const std::from_chars_result result =
      std::from_chars(first, last, liczba, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    const std::string_view mantissa =
        str.substr(mantissa_begin, mantissa_end - mantissa_begin);
    const std::string_view exponent =
        exponent_begin < i ? str.substr(exponent_begin, i - exponent_begin)
                           : std::string_view();
    liczba = overflowed(mantissa, exponent)
                 ? std::numeric_limits<double>::max()
                 : 0.0;
  } else if (result.ec != std::errc() || result.ptr != last) {
    liczba = 0;  // cannot happen for text collected as above
  }
  return negative ? -liczba : liczba;
}

bool record(std::string_view line, Record& r) {
  const std::string_view strX1 = field(line, 0);
  const std::string_view strY1 = field(line, kFieldStep);
  const std::string_view strX2 = field(line, 2 * kFieldStep);
  const std::string_view strY2 = field(line, 3 * kFieldStep);
  if (blank(strX1) || blank(strY1) || blank(strX2) || blank(strY2))
    return false;
  r.X1 = zamiana(strX1);
  r.Y1 = zamiana(strY1);
  r.X2 = zamiana(strX2);
  r.Y2 = zamiana(strY2);
  return true;
}
