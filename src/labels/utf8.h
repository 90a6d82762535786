// Text saved as UTF-8, in the columns an editor shows it in: one column for
// each character, and one for each piece of what is not UTF-8, where an
// editor shows one replacement character (U+FFFD) for each maximal part of
// an ill-formed sequence: a stray continuation byte, a lead byte whose
// continuation bytes do not follow, an overlong form, a surrogate, a byte
// from F5 on. The text comes in blocks, which may end inside a character.

#ifndef CZOLOWKI_LABELS_UTF8_H_
#define CZOLOWKI_LABELS_UTF8_H_

#include <cstddef>
#include <string>
#include <string_view>

// A UTF-8 text being read: what the character begun in an earlier block
// still needs, and what it has so far.
struct Utf8Text {
  unsigned char needed = 0;                  // continuation bytes still to come
  unsigned char lower = 0x80, upper = 0xBF;  // where the next one must lie
  char32_t character = 0;
};

// Writes the columns of the next `block` of the text at `out`, which has
// room for block.size() + 1 bytes, one byte a column: ASCII as it is, a
// character beyond it as its byte in code page 1250 (cp1250.h), and a
// character that code page lacks and each piece that is not UTF-8 as
// kNoCp1250Byte. No field reads a byte beyond ASCII as part of a number or
// as a blank. Returns the end of what it wrote.
char* utf8_columns(Utf8Text& text, std::string_view block, char* out);

// At the end of the text: writes at `out` the column of a character it
// ended inside, where it did, and returns the end of what it wrote.
char* utf8_end(Utf8Text& text, char* out);

// False as soon as `block`, the next block of a text, holds what is not
// UTF-8; `text` then is of no further use.
bool utf8_well_formed(Utf8Text& text, std::string_view block);

// How many bytes the well-formed UTF-8 character at the start of `text`
// takes; 0 where none starts there.
std::size_t utf8_character_size(std::string_view text);

// The piece of UTF-8 text at the start of `text` (not empty): a
// well-formed character, or where none starts there, a maximal part of an
// ill-formed sequence, which an editor shows as one replacement character
// (U+FFFD): a stray continuation byte, a lead byte whose continuation bytes
// do not follow, an overlong form, a surrogate, a byte from F5 on, a lead
// byte that the text ends after.
struct Utf8Piece {
  std::size_t size;  // its bytes, at least one
  char32_t point;    // the character; U+FFFD for an ill-formed piece
  bool well_formed;
};
Utf8Piece utf8_piece(std::string_view text);

// `text` as a terminal or console may be given it: every well-formed
// character as it is, but each control character, of C0 (below U+0020),
// DEL and C1 (U+0080 to U+009F), and each ill-formed piece, as '?'. A
// name holding ESC [ 2 J, or the CSI of C1, then prints, and does not
// clear the screen.
std::string terminal_text(std::string_view text);

// After the last block: true when the text did not end inside a character.
bool utf8_ended_whole(const Utf8Text& text);

// Writes the UTF-8 bytes of the character `c` (at most U+10FFFF) at
// `out`, and returns their end.
inline char* utf8_bytes(char32_t c, char* out) {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
    return out;
  }
  if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | c >> 6);
  } else if (c < 0x10000) {
    *out++ = static_cast<char>(0xE0 | c >> 12);
    *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | c >> 18);
    *out++ = static_cast<char>(0x80 | (c >> 12 & 0x3F));
    *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
  }
  *out++ = static_cast<char>(0x80 | (c & 0x3F));
  return out;
}

#endif  // CZOLOWKI_LABELS_UTF8_H_
