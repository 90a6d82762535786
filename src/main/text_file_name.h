// Which names the search for measurement files takes, and in what order.

#ifndef CZOLOWKI_MAIN_TEXT_FILE_NAME_H_
#define CZOLOWKI_MAIN_TEXT_FILE_NAME_H_

#include <string>
#include <string_view>

// True when `name` ends in .txt in any letter case (".txt" itself included).
bool is_text_file_name(std::string_view name);

// What names are ordered by, as NTFS orders them: the UTF-16 code units of
// the name (UTF-8; a byte that is not part of a well-formed character
// counts as U+FFFD), each upper-cased by Unicode's simple mapping.
std::u16string order_key(std::string_view name);

// True when `a` comes before `b` in the order the Windows search gives on
// NTFS: by their order keys, and names with equal keys by their bytes.
bool listed_before(std::string_view a, std::string_view b);

#endif  // CZOLOWKI_MAIN_TEXT_FILE_NAME_H_
