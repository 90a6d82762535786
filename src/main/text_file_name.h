// Which names the search for measurement files takes.

#ifndef CZOLOWKI_MAIN_TEXT_FILE_NAME_H_
#define CZOLOWKI_MAIN_TEXT_FILE_NAME_H_

#include <string_view>

// True when `name` ends in .txt in any letter case (".txt" itself included).
bool is_text_file_name(std::string_view name);

#endif  // CZOLOWKI_MAIN_TEXT_FILE_NAME_H_
