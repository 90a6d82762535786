#include "utf16.h"

namespace {

void put_utf8(char32_t point, std::string& out) {
  if (point < 0x80) {
    out.push_back(static_cast<char>(point));
  } else if (point < 0x800) {
    out.push_back(static_cast<char>(0xC0 | point >> 6));
    out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  } else if (point < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | point >> 12));
    out.push_back(static_cast<char>(0x80 | (point >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | point >> 18));
    out.push_back(static_cast<char>(0x80 | (point >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (point >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  }
}

bool high_surrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool low_surrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

bool starts_utf16(std::string_view start, Utf16Text& text) {
  if (start.size() < 2) return false;
  const auto first = static_cast<unsigned char>(start[0]);
  const auto second = static_cast<unsigned char>(start[1]);
  if (!((first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF)))
    return false;
  text = Utf16Text{};
  text.big_endian = first == 0xFE;
  return true;
}

bool utf16_block(Utf16Text& text, std::string_view block, std::string& out) {
  // The carried bytes of the last block come first: at most a code unit
  // and a half, or a high surrogate and half of what follows it.
  std::size_t at = 0;
  auto next_byte = [&](unsigned char& b) {
    if (at == block.size()) return false;
    b = static_cast<unsigned char>(block[at++]);
    return true;
  };
  for (;;) {
    // Gather four bytes at the most: a unit, or a pair of them.
    while (text.carried_size < 2 && next_byte(text.carried[text.carried_size]))
      ++text.carried_size;
    if (text.carried_size < 2) return true;
    const auto unit = [&](std::size_t i) -> char16_t {
      const unsigned char a = text.carried[i], b = text.carried[i + 1];
      return static_cast<char16_t>(text.big_endian ? a << 8 | b : b << 8 | a);
    };
    const char16_t first = unit(0);
    char32_t point = first;
    if (high_surrogate(first)) {
      while (text.carried_size < 4) {
        unsigned char b;
        if (!next_byte(b)) return true;  // the rest comes with the next block
        if (text.carried_size == 3) {
          const unsigned char a = text.carried[2];
          text.carried_size = 0;
          const char16_t second =
              static_cast<char16_t>(text.big_endian ? a << 8 | b : b << 8 | a);
          if (!low_surrogate(second)) return false;
          point = 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
          break;
        }
        text.carried[text.carried_size++] = b;
      }
    } else if (low_surrogate(first)) {
      return false;
    }
    text.carried_size = 0;
    if (!text.started) {
      text.started = true;
      if (point == 0xFEFF) continue;  // the byte-order mark is no text
    }
    put_utf8(point, out);
  }
}

bool utf16_ended_whole(const Utf16Text& text) { return text.carried_size == 0; }
