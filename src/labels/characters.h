// The columns of text that an editor saved with a byte-order mark: one
// column for each character, as the editor aligns them.

#ifndef CZOLOWKI_LABELS_CHARACTERS_H_
#define CZOLOWKI_LABELS_CHARACTERS_H_

#include <string>
#include <string_view>

// Appends `utf8` to `out` with one byte for each character: a character
// beyond ASCII becomes one '?', which no field reads as part of a number,
// and ASCII stays as it is. Each byte is taken on its own (the start of a
// character, or a byte that goes on one), so a block may end inside a
// character.
void one_byte_a_character(std::string_view utf8, std::string& out);

#endif  // CZOLOWKI_LABELS_CHARACTERS_H_
