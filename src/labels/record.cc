// Cutting a record line into fields and converting a field into a number.

#include "record.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

#include "number.h"

namespace {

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

// zamiana for any text, the plain exact way: collects the number as the
// stream extraction does, then from_chars converts the collected text.
double read_any_number(std::string_view str) {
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
  const std::string_view mantissa =
      str.substr(mantissa_begin, mantissa_end - mantissa_begin);
  const std::string_view exponent =
      exponent_begin < i ? str.substr(exponent_begin, i - exponent_begin)
                         : std::string_view();
  // from_chars refuses a plus sign: the collected text goes without sign.
  const char* first = mantissa.data();
  const char* last = str.data() + i;
  double liczba = 0;
  const std::from_chars_result result =
      std::from_chars(first, last, liczba, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    liczba = overflowed(mantissa, exponent) ? std::numeric_limits<double>::max()
                                            : 0.0;
  } else if (result.ec != std::errc() || result.ptr != last) {
    liczba = 0;  // cannot happen for text collected as above
  }
  return negative ? -liczba : liczba;
}

// The powers of ten that a double holds exactly, as far as needed here.
constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
constexpr std::uint64_t kWholeTens[] = {1,     10,     100,     1000,
                                        10000, 100000, 1000000, 10000000};

// The eight bytes at p, the first in the lowest byte.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "fields are read eight bytes at a time, lowest byte first");
std::uint64_t load_eight_bytes(const char* p) {
  std::uint64_t x;
  std::memcpy(&x, p, sizeof x);
  return x;
}

// How many of the eight bytes `x` begin with digits. The bytes after the
// first one that is not a digit may come out wrong, which does not matter.
int digit_run(std::uint64_t x) {
  const std::uint64_t t = x - 0x3030303030303030u;
  const std::uint64_t other =
      ((t + 0x7676767676767676u) | t) & 0x8080808080808080u;
  return other == 0 ? 8 : __builtin_ctzll(other) / 8;
}

// The number that the first n (1 to 8) bytes of `x` write in digits.
std::uint64_t digits_value(std::uint64_t x, int n) {
  x <<= 8 * (8 - n);  // what follows goes; zero bytes, zero digits, in front
  x = (x & 0x0F0F0F0F0F0F0F0Fu) * 2561 >> 8;
  x = (x & 0x00FF00FF00FF00FFu) * 6553601 >> 16;
  return (x & 0x0000FFFF0000FFFFu) * 42949672960001u >> 32;
}

// Reads `field`, whose copy at `p` ends in a byte that can't continue a
// number and is followed by at least 16 readable bytes, into `liczba`.
// Returns false when the field holds nothing or only white space.
//
// The fast path, and why it exists: reading the four fields is the largest
// part of the work for each record, and almost every field a surveyor has
// is blanks, a sign, up to seven digits, a full stop and up to seven digits,
// with no exponent. Such a field is read eight bytes at a time; its digits
// make a whole number below 2^53 and its power of ten is exact, so one
// division rounds the exact value correctly, as from_chars would. Anything
// else goes the plain way, read_any_number. Differential.AwkwardFields,
// Differential.GeneratedFields and the fuzz target fuzz_zamiana hold the two
// to the same results, against the stream extraction as well.
inline __attribute__((always_inline)) bool read_padded_field(
    const char* p, std::string_view field, double& liczba) {
  const char* const start = p;
  while (*p == ' ') ++p;
  if (static_cast<std::size_t>(p - start) >= field.size()) return false;
  const char* const begin = p;
  bool negative = false;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  const std::uint64_t x = load_eight_bytes(p);
  const int whole = digit_run(x);
  std::uint64_t m = whole == 0 || whole == 8 ? 0 : digits_value(x, whole);
  p += whole;
  int after = 0;
  if (whole < 8 && *p == '.') {
    const std::uint64_t y = load_eight_bytes(++p);
    after = digit_run(y);
    if (after == 2) {  // the usual hundredths, without the general steps
      m = m * 100 + (y & 0xF) * 10 + (y >> 8 & 0xF);
    } else if (after > 0 && after < 8) {
      m = m * kWholeTens[after] + digits_value(y, after);
    }
    p += after;
  }
  if (whole == 8 || after == 8 || whole + after == 0 || *p == 'e' ||
      *p == 'E') {
    if (p == begin && blank(field)) return false;  // other white space
    liczba = read_any_number(field);
    return true;
  }
  // m is below 2^53: its signed conversion is exact, and one instruction.
  const double value =
      static_cast<double>(static_cast<std::int64_t>(m)) / kTens[after];
  liczba = negative ? -value : value;
  return true;
}

}  // namespace

double zamiana(std::string_view str) {
  if (str.size() > 16) return read_any_number(str);
  char copy[40] = {};
  std::memcpy(copy, str.data(), str.size());
  double liczba = 0;
  read_padded_field(copy, str, liczba);
  return liczba;
}

namespace {

bool digit_or_point(char c) { return is_digit(c) || c == '.'; }

// The column `at` of `line`, or a blank beyond its end.
char column(std::string_view line, std::size_t at) {
  return at < line.size() ? line[at] : ' ';
}

// What to check in field f of `line`, a number whose first column is
// `first`: digits (or a full stop, or before it a sign) beside its
// columns that the number may go on into.
Doubt doubt_of(std::string_view line, std::size_t f) {
  const std::size_t start = f * kFieldStep, end = start + kFieldWidth;
  if (f > 0 && digit_or_point(column(line, start))) {
    const char before = column(line, start - 1);
    if (digit_or_point(before) || before == '+' || before == '-')
      return Doubt::runs_in;
  }
  if (digit_or_point(column(line, end - 1)) &&
      digit_or_point(column(line, end)))
    return Doubt::runs_on;
  return Doubt::none;
}

}  // namespace

RecordRead read_record(std::string_view line, Record& r) {
  RecordRead read{RecordRead::Kind::record, 0, Doubt::none, {}};
  for (std::size_t f = 0; f < 4; ++f) {
    const FieldRead field_read = read_field(field_of(line, f));
    read.places[f] =
        FieldPlace{field_read.first, field_read.size, field_read.in_digits};
    const auto which = static_cast<std::uint8_t>(f);
    switch (field_read.kind) {
      case FieldKind::blank:
        // (A line cut short before a field is incomplete, whatever the
        // fields before it hold.)
        if (read.kind == RecordRead::Kind::record ||
            f * kFieldStep >= line.size()) {
          read.kind = RecordRead::Kind::incomplete;
          read.field = which;
          read.doubt = Doubt::none;
        }
        continue;
      case FieldKind::other:
        if (read.kind == RecordRead::Kind::record) {
          read.kind = RecordRead::Kind::not_a_number;
          read.field = which;
          read.doubt = Doubt::none;
        }
        continue;
      case FieldKind::noted:
      case FieldKind::number:
        break;
    }
    if (read.kind != RecordRead::Kind::record || read.doubt != Doubt::none)
      continue;
    const Doubt doubt = doubt_of(line, f);
    if (doubt != Doubt::none || field_read.kind == FieldKind::noted) {
      read.doubt = doubt != Doubt::none ? doubt : Doubt::note;
      read.field = which;
    }
  }
  if (read.kind != RecordRead::Kind::record) return read;
  // The record columns, with zero bytes in the gaps between the fields and
  // after them, so that every field ends before its neighbour begins.
  char columns[kRecordLength + 16];
  if (line.size() >= kRecordLength) {
    std::memcpy(columns, line.data(), kRecordLength);
  } else {
    std::memset(columns, 0, kRecordLength);
    std::memcpy(columns, line.data(), line.size());
  }
  for (std::size_t gap = kFieldWidth; gap < kRecordLength; gap += kFieldStep)
    std::memset(columns + gap, 0, kFieldStep - kFieldWidth);
  std::memset(columns + kRecordLength, 0, 16);
  double* const values[4] = {&r.X1, &r.Y1, &r.X2, &r.Y2};
  for (std::size_t f = 0; f < 4; ++f)
    read_padded_field(columns + f * kFieldStep, field_of(line, f), *values[f]);
  return read;
}

bool record(std::string_view line, Record& r) {
  return read_record(line, r).kind == RecordRead::Kind::record;
}
