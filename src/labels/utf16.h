// Measurement files saved as UTF-16 ("Unicode" in Notepad), read as the
// bytes of the same text in UTF-8, block by block.

#ifndef CZOLOWKI_LABELS_UTF16_H_
#define CZOLOWKI_LABELS_UTF16_H_

#include <cstddef>
#include <string>
#include <string_view>

// A UTF-16 text being turned into UTF-8: its byte order, and what of it the
// last block left unfinished.
struct Utf16Text {
  bool big_endian = false;
  bool started = false;  // the byte-order mark is behind us
  bool broken = false;   // what was read so far is not UTF-16
  unsigned char carried[4];
  std::size_t carried_size = 0;
};

// The byte order of a text whose first bytes are `start`: true, with
// `text` made ready, when they are a UTF-16 byte-order mark (FF FE or
// FE FF); false for any other text.
bool starts_utf16(std::string_view start, Utf16Text& text);

// Appends to `out` the UTF-8 of the next `block` of the text, the
// byte-order mark left out, up to what is not UTF-16 (half of a surrogate
// pair alone). False from there on: once for the block that holds it and
// for every block after it.
bool utf16_block(Utf16Text& text, std::string_view block, std::string& out);

// At the end of the text: false when it stopped in the middle of a
// character.
bool utf16_ended_whole(const Utf16Text& text);

#endif  // CZOLOWKI_LABELS_UTF16_H_
