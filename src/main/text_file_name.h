// Which names the search for measurement files takes, and in what order.

#ifndef CZOLOWKI_MAIN_TEXT_FILE_NAME_H_
#define CZOLOWKI_MAIN_TEXT_FILE_NAME_H_

#include <string>
#include <string_view>
#include <vector>

// True when `name` ends in .txt in any letter case (".txt" itself included).
bool is_text_file_name(std::string_view name);

// What names are ordered by, as NTFS orders them: the UTF-16 code units of
// the name (UTF-8; a byte that is not part of a well-formed character
// counts as U+FFFD), each upper-cased by Unicode's simple mapping.
std::u16string order_key(std::string_view name);

// Puts `names` in the order the Windows search gives on NTFS: by their order
// keys, and names with equal keys by their bytes.
void sort_as_listed(std::vector<std::string>& names);

#endif  // CZOLOWKI_MAIN_TEXT_FILE_NAME_H_
