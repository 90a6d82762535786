// Messages shown on a terminal or console, where a name in them could
// otherwise drive it.

#ifndef CZOLOWKI_MAIN_TERMINAL_TEXT_H_
#define CZOLOWKI_MAIN_TERMINAL_TEXT_H_

#include <string>
#include <string_view>

// `line` with each control character (below 0x20, and 0x7F) shown as '?',
// as ls shows names: a name holding ESC [ 2 J then prints, and does not
// clear the screen. Other bytes stay as they are.
std::string without_controls(std::string_view line);

// `text` as without_controls shows it, and each byte that is not part of a
// well-formed UTF-8 character shown as '?' too: typed text echoed back,
// which may be in any encoding.
std::string printable(std::string_view text);

#endif  // CZOLOWKI_MAIN_TERMINAL_TEXT_H_
