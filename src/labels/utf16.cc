#include "utf16.h"

#include "utf8.h"

namespace {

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
  // Byte by byte: a code unit is whole after two, a surrogate pair after
  // four; what the block ends in the middle of waits for the next one.
  const auto unit = [&text](std::size_t i) {
    const unsigned char a = text.carried[i], b = text.carried[i + 1];
    return static_cast<char16_t>(text.big_endian ? a << 8 | b : b << 8 | a);
  };
  if (text.broken) return false;
  const auto broken = [&text] {
    text.broken = true;
    return false;
  };
  for (char c : block) {
    text.carried[text.carried_size++] = static_cast<unsigned char>(c);
    char32_t point;
    if (text.carried_size == 2) {
      const char16_t first = unit(0);
      if (high_surrogate(first)) continue;  // its pair comes next
      if (low_surrogate(first)) return broken();
      point = first;
    } else if (text.carried_size == 4) {
      const char16_t second = unit(2);
      if (!low_surrogate(second)) return broken();
      point = 0x10000 + ((unit(0) - 0xD800) << 10) + (second - 0xDC00);
    } else {
      continue;
    }
    text.carried_size = 0;
    if (!text.started) {
      text.started = true;
      if (point == 0xFEFF) continue;  // the byte-order mark is no text
    }
    char bytes[4];
    out.append(bytes,
               static_cast<std::size_t>(utf8_bytes(point, bytes) - bytes));
  }
  return true;
}

// One byte left is half a code unit; two or three are a high surrogate still without its pair.
bool utf16_ended_whole(const Utf16Text& text) { return text.carried_size == 0; }
