#include "cp1250.h"

#include <algorithm>
#include <array>

#include "utf8.h"

namespace {

constexpr char32_t kCharacters[128] = {
#include "cp1250_table.inc"
};

// The characters with their bytes, in the order of the characters.
struct Pair {
  char32_t character;
  unsigned char byte;
};
constexpr auto kBytes = [] {
  std::array<Pair, 128> pairs{};
  for (int i = 0; i < 128; ++i)
    pairs[i] = {kCharacters[i], static_cast<unsigned char>(0x80 + i)};
  // (Insertion sort: a constant expression.)
  for (std::size_t i = 1; i < pairs.size(); ++i)
    for (std::size_t j = i;
         j > 0 && pairs[j].character < pairs[j - 1].character; --j) {
      const Pair moved = pairs[j];
      pairs[j] = pairs[j - 1];
      pairs[j - 1] = moved;
    }
  return pairs;
}();

// The bytes of the characters from U+00A0 to U+017F, where the letters of
// Polish and its neighbours are, looked up at once; 0 where there is none.
constexpr char32_t kNearFirst = 0xA0, kNearEnd = 0x180;
constexpr auto kNear = [] {
  std::array<unsigned char, kNearEnd - kNearFirst> near{};
  for (int i = 0; i < 128; ++i)
    if (kCharacters[i] >= kNearFirst && kCharacters[i] < kNearEnd)
      near[kCharacters[i] - kNearFirst] = static_cast<unsigned char>(0x80 + i);
  return near;
}();

}  // namespace

char32_t cp1250_character(unsigned char b) {
  return b < 0x80 ? b : kCharacters[b - 0x80];
}

unsigned char cp1250_byte(char32_t c) {
  if (c >= kNearFirst && c < kNearEnd) {
    const unsigned char near = kNear[c - kNearFirst];
    return near != 0 ? near : kNoCp1250Byte;
  }
  const auto found = std::lower_bound(
      kBytes.begin(), kBytes.end(), c,
      [](const Pair& p, char32_t v) { return p.character < v; });
  return found != kBytes.end() && found->character == c && c != 0
             ? found->byte
             : kNoCp1250Byte;
}

std::string cp1250_text(std::string_view columns) {
  std::string text;
  text.reserve(columns.size());
  for (const char column : columns) {
    const auto byte = static_cast<unsigned char>(column);
    if (byte < 0x80) {
      text += column;
      continue;
    }
    const char32_t letter = cp1250_character(byte);
    char bytes[4];
    text.append(bytes, utf8_bytes(letter != 0 ? letter : 0xFFFD, bytes));
  }
  return text;
}
