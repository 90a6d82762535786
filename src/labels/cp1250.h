// Code page 1250, Windows' ANSI code page for Polish. A text's columns
// beyond ASCII are kept as bytes of it, as in a file saved as ANSI: no field
// reads one as part of a number or as a blank, and the letters show again
// where the text is shown.

#ifndef CZOLOWKI_LABELS_CP1250_H_
#define CZOLOWKI_LABELS_CP1250_H_

#include <string>
#include <string_view>

// The byte that stands in a column for a character code page 1250 lacks,
// and for a piece of text that is not UTF-8: one the code page leaves
// unused.
constexpr unsigned char kNoCp1250Byte = 0x81;

// The character the byte `b` (0x80 or more) stands for, or 0 where the code
// page leaves it unused.
char32_t cp1250_character(unsigned char b);

// The byte that stands for the character `c` (beyond ASCII), or
// kNoCp1250Byte where the code page has none.
unsigned char cp1250_byte(char32_t c);

// The UTF-8 text of `columns`, one byte a column as a text's columns hold
// them: ASCII as it is, a byte beyond it as its letter, and one that stands
// for none (kNoCp1250Byte among them) as the replacement character U+FFFD.
std::string cp1250_text(std::string_view columns);

#endif  // CZOLOWKI_LABELS_CP1250_H_
