// The digits of the whole numbers of a label line, four at a time from a
// table, without a branch the digits decide.

#ifndef CZOLOWKI_LABELS_DECIMALS_H_
#define CZOLOWKI_LABELS_DECIMALS_H_

#include <cstdint>
#include <cstring>

// Four digits at a time: the digits of 0 to 9999, four each, leading
// zeros included.
struct Quads {
  char digits[4 * 10000];
};

constexpr Quads make_quads() {
  Quads quads{};
  for (int i = 0; i < 10000; ++i) {
    quads.digits[4 * i] = static_cast<char>('0' + i / 1000);
    quads.digits[4 * i + 1] = static_cast<char>('0' + i / 100 % 10);
    quads.digits[4 * i + 2] = static_cast<char>('0' + i / 10 % 10);
    quads.digits[4 * i + 3] = static_cast<char>('0' + i % 10);
  }
  return quads;
}

inline constexpr Quads kQuads = make_quads();

// Writes the digits of q (below 10000) without its leading zeros, 0 as
// "0", at `out` and returns their end: the four digits from the table, less
// as many leading zeros as their bytes show, up to three. All four bytes
// are written; what lies past the digits is overwritten by the next.
inline char* significant_digits(char* out, std::uint32_t q) {
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
                "the first digit is the lowest byte");
  std::uint32_t digits;
  std::memcpy(&digits, kQuads.digits + 4 * q, 4);
  const int zeros = __builtin_ctz((digits ^ 0x30303030u) | 0x01000000u) / 8;
  digits >>= 8 * zeros;
  std::memcpy(out, &digits, 4);
  return out + 4 - zeros;
}

// The usual case of two digits, n below 10^10 (coordinates below 10^8):
// written left to right, the leading digits counted rather than divided
// off, without a branch the digits decide. Each copy takes four bytes; what
// lies past the digits it means is overwritten by the next.
inline char* two_decimals(char* out, std::uint64_t n) {
  const auto whole = static_cast<std::uint32_t>(n / 100);
  const auto after = static_cast<std::uint32_t>(n % 100);
  const std::uint32_t high = whole / 10000, low = whole % 10000;
  out = significant_digits(out, high > 0 ? high : low);
  std::memcpy(out, kQuads.digits + 4 * low, 4);  // kept only after a high part
  out += high > 0 ? 4 : 0;
  std::memcpy(out, ".", 1);
  std::memcpy(out + 1, kQuads.digits + 4 * after + 2, 2);
  return out + 3;
}

// The usual case of four digits, n below 10^8 (angles below 10^4): the
// same way.
inline char* four_decimals(char* out, std::uint32_t n) {
  const std::uint32_t after = n % 10000;
  out = significant_digits(out, n / 10000);
  std::memcpy(out, ".", 1);
  std::memcpy(out + 1, kQuads.digits + 4 * after, 4);
  return out + 5;
}

#endif  // CZOLOWKI_LABELS_DECIMALS_H_
