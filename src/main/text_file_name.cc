#include "text_file_name.h"

#include <algorithm>

namespace {

unsigned char upper(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

}  // namespace

bool is_text_file_name(std::string_view name) {
  if (name.size() < 4) return false;
  const std::string_view end = name.substr(name.size() - 4);
  return end[0] == '.' && upper(end[1]) == 'T' && upper(end[2]) == 'X' &&
         upper(end[3]) == 'T';
}

bool listed_before(std::string_view a, std::string_view b) {
  const bool less = std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [](char x, char y) { return upper(x) < upper(y); });
  if (less) return true;
  const bool greater = std::lexicographical_compare(
      b.begin(), b.end(), a.begin(), a.end(),
      [](char x, char y) { return upper(x) < upper(y); });
  return !greater && a < b;
}
