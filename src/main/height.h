// Reading the text height as it is typed.

#ifndef CZOLOWKI_MAIN_HEIGHT_H_
#define CZOLOWKI_MAIN_HEIGHT_H_

#include <optional>
#include <streambuf>

// Passes over a UTF-8 byte-order mark at the start and white space, line
// ends included, then reads the number that begins there as zamiana reads a
// field: 0 for text that does not begin a number. The rest of that line,
// from the character that ends the number on, is left unread, and only a
// few hundred bytes of the number are kept,
// whatever its length, without changing its value. Returns nothing when the
// input ends, or a 0x1A (Ctrl-Z) ends the text, before anything but white
// space.
std::optional<double> read_height(std::streambuf& typed);

#endif  // CZOLOWKI_MAIN_HEIGHT_H_
