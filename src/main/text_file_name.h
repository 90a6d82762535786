// Which names the search for measurement files takes, and in what order.

#ifndef CZOLOWKI_MAIN_TEXT_FILE_NAME_H_
#define CZOLOWKI_MAIN_TEXT_FILE_NAME_H_

#include <string_view>

// True when `name` ends in .txt in any letter case (".txt" itself included).
bool is_text_file_name(std::string_view name);

// True when `a` comes before `b` in the order the Windows search gives on
// NTFS: ASCII letters compared as upper case, and names that are equal that
// way by their bytes.
bool listed_before(std::string_view a, std::string_view b);

#endif  // CZOLOWKI_MAIN_TEXT_FILE_NAME_H_
