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
    put_utf8(point, out);
  }
  return true;
}

bool utf16_ended_whole(const Utf16Text& text) { return text.carried_size == 0; }
