#include "text_file_name.h"

bool is_text_file_name(std::string_view name) {
  if (name.size() < 4) return false;
  const std::string_view end = name.substr(name.size() - 4);
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  return end[0] == '.' && lower(end[1]) == 't' && lower(end[2]) == 'x' &&
         lower(end[3]) == 't';
}
