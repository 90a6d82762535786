#include "utf8.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// The eight bytes at p.
std::uint64_t eight_bytes(const unsigned char* p) {
  std::uint64_t x;
  std::memcpy(&x, p, sizeof x);
  return x;
}

// What one byte does to the text.
enum class Step {
  ascii,      // an ASCII byte alone: a column of its own
  started,    // the start of a character, or more of it
  character,  // the last byte of a character beyond ASCII: its column
  broken,     // a piece that is not UTF-8 ends before this byte, which is
              // to be taken again, on its own
  stray,      // a byte that is no part of any character
};

// The step of `byte`, the rules of the Unicode Standard's table of
// well-formed byte sequences, one byte at a time.
inline Step step(Utf8Text& t, unsigned char byte) {
  if (t.needed == 0) {
    if (byte < 0x80) return Step::ascii;
    if (byte >= 0xC2 && byte <= 0xDF) {
      t.needed = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      t.needed = 2;
      if (byte == 0xE0) t.lower = 0xA0;  // no overlong form
      if (byte == 0xED) t.upper = 0x9F;  // no surrogate
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      t.needed = 3;
      if (byte == 0xF0) t.lower = 0x90;  // no overlong form
      if (byte == 0xF4) t.upper = 0x8F;  // nothing beyond U+10FFFF
    } else {
      return Step::stray;  // 80-C1, F5-FF
    }
    return Step::started;
  }
  if (byte < t.lower || byte > t.upper) {
    t = Utf8Text{};
    return Step::broken;
  }
  t.lower = 0x80;
  t.upper = 0xBF;
  return --t.needed == 0 ? Step::character : Step::started;
}

}  // namespace

void utf8_columns(Utf8Text& text, std::string_view block, std::string& out) {
  // Every byte gives at most one column, and a piece begun in an earlier
  // block that this one breaks one more.
  const std::size_t start = out.size();
  out.resize(start + block.size() + 1);
  char* to = out.data() + start;
  const auto* p = reinterpret_cast<const unsigned char*>(block.data());
  const auto* const end = p + block.size();
  while (p < end) {
    if (text.needed == 0 && end - p >= 8 && (eight_bytes(p) & kHighBits) == 0) {
      std::memcpy(to, p, 8);  // ASCII, eight bytes at a time
      to += 8;
      p += 8;
      continue;
    }
    switch (step(text, *p)) {
      case Step::ascii:
        *to++ = static_cast<char>(*p++);
        break;
      case Step::started:
        ++p;
        break;
      case Step::character:
      case Step::stray:
        *to++ = kColumnBeyondAscii;
        ++p;
        break;
      case Step::broken:
        *to++ = kColumnBeyondAscii;  // and the byte again, on its own
        break;
    }
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
}

void utf8_end(Utf8Text& text, std::string& out) {
  if (text.needed != 0) out.push_back(kColumnBeyondAscii);
  text = Utf8Text{};
}

bool utf8_well_formed(Utf8Text& text, std::string_view block) {
  const auto* p = reinterpret_cast<const unsigned char*>(block.data());
  const auto* const end = p + block.size();
  while (p < end) {
    if (text.needed == 0 && end - p >= 16 &&
        ((eight_bytes(p) | eight_bytes(p + 8)) & kHighBits) == 0) {
      p += 16;
      continue;
    }
    const Step s = step(text, *p++);
    if (s == Step::broken || s == Step::stray) return false;
  }
  return true;
}

bool utf8_ended_whole(const Utf8Text& text) { return text.needed == 0; }
