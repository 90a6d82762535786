#include "utf8.h"

#include <cstdint>
#include <cstring>

#include "cp1250.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// How many bytes the fast way looks at at once.
constexpr int kRun = 16;

// A bit for each of the kRun bytes at p that is beyond ASCII.
inline unsigned beyond_ascii(const unsigned char* p) {
#ifdef __SSE2__
  return static_cast<unsigned>(
      _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
#else
  unsigned bits = 0;
  for (int i = 0; i < kRun; ++i) bits |= unsigned{p[i] >= 0x80} << i;
  return bits;
#endif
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
      t.character = byte & 0x1F;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      t.needed = 2;
      t.character = byte & 0x0F;
      if (byte == 0xE0) t.lower = 0xA0;  // no overlong form
      if (byte == 0xED) t.upper = 0x9F;  // no surrogate
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      t.needed = 3;
      t.character = byte & 0x07;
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
  t.character = t.character << 6 | (byte & 0x3F);
  return --t.needed == 0 ? Step::character : Step::started;
}

}  // namespace

char* utf8_columns(Utf8Text& text, std::string_view block, char* to) {
  // Every byte gives at most one column, and a piece begun in an earlier
  // block that this one breaks one more.
  const auto* p = reinterpret_cast<const unsigned char*>(block.data());
  const auto* const end = p + block.size();
  while (p < end) {
    if (text.needed == 0 && end - p >= kRun) {
      // ASCII, many bytes at a time, up to the first byte beyond it. (What
      // is copied past it is written over after.)
      const unsigned high = beyond_ascii(p);
      const int ascii = high == 0 ? kRun : __builtin_ctz(high);
      std::memcpy(to, p, kRun);
      to += ascii;
      p += ascii;
      if (high == 0) continue;
    }
    switch (step(text, *p)) {
      case Step::ascii:
        *to++ = static_cast<char>(*p++);
        break;
      case Step::started:
        ++p;
        break;
      case Step::character:
        *to++ = static_cast<char>(cp1250_byte(text.character));
        ++p;
        break;
      case Step::stray:
        *to++ = static_cast<char>(kNoCp1250Byte);
        ++p;
        break;
      case Step::broken:  // and the byte again, on its own
        *to++ = static_cast<char>(kNoCp1250Byte);
        break;
    }
  }
  return to;
}

char* utf8_end(Utf8Text& text, char* out) {
  if (text.needed != 0) *out++ = static_cast<char>(kNoCp1250Byte);
  text = Utf8Text{};
  return out;
}

bool utf8_well_formed(Utf8Text& text, std::string_view block) {
  const auto* p = reinterpret_cast<const unsigned char*>(block.data());
  const auto* const end = p + block.size();
  while (p < end) {
    if (text.needed == 0 && end - p >= kRun) {
      // ASCII, many bytes at a time, up to the first byte beyond it.
      const unsigned high = beyond_ascii(p);
      p += high == 0 ? kRun : __builtin_ctz(high);
      if (high == 0) continue;
    }
    const Step s = step(text, *p++);
    if (s == Step::broken || s == Step::stray) return false;
  }
  return true;
}

std::size_t utf8_character_size(std::string_view text) {
  Utf8Text t;
  for (std::size_t i = 0; i < text.size(); ++i) {
    switch (step(t, static_cast<unsigned char>(text[i]))) {
      case Step::ascii:
      case Step::character:
        return i + 1;
      case Step::started:
        break;
      case Step::broken:
      case Step::stray:
        return 0;
    }
  }
  return 0;
}

bool utf8_ended_whole(const Utf8Text& text) { return text.needed == 0; }

Utf8Piece utf8_piece(std::string_view text) {
  Utf8Text t;
  for (std::size_t i = 0; i < text.size(); ++i) {
    switch (step(t, static_cast<unsigned char>(text[i]))) {
      case Step::ascii:
        return {1, static_cast<unsigned char>(text[i]), true};
      case Step::character:
        return {i + 1, t.character, true};
      case Step::started:
        break;
      case Step::stray:
        return {1, 0xFFFD, false};
      case Step::broken:  // what came before this byte
        return {i, 0xFFFD, false};
    }
  }
  return {text.size(), 0xFFFD, false};  // a character the text ends inside
}

std::string terminal_text(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    const Utf8Piece piece = utf8_piece(text);
    const char32_t c = piece.point;
    if (!piece.well_formed || c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
      shown += '?';
    } else {
      shown.append(text.substr(0, piece.size));
    }
    text.remove_prefix(piece.size);
  }
  return shown;
}
