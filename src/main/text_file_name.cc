#include "text_file_name.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "utf8.h"

namespace {

unsigned char ascii_upper(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

struct UpperCase {
  char16_t unit, upper;
};

constexpr UpperCase kUpperCase[] = {
#include "upcase_table.inc"
};

// The binary search needs the table sorted by `unit`; a unit that has no entry is its own upper
// case.
char16_t upper_case(char16_t unit) {
  const UpperCase* const end = std::end(kUpperCase);
  const UpperCase* found = std::lower_bound(
      std::begin(kUpperCase), end, unit,
      [](const UpperCase& pair, char16_t u) { return pair.unit < u; });
  return found != end && found->unit == unit ? found->upper : unit;
}

}  // namespace

bool is_text_file_name(std::string_view name) {
  if (name.size() < 4) return false;
  const std::string_view end = name.substr(name.size() - 4);
  return end[0] == '.' && ascii_upper(end[1]) == 'T' &&
         ascii_upper(end[2]) == 'X' && ascii_upper(end[3]) == 'T';
}

std::u16string order_key(std::string_view name) {
  std::u16string key;
  key.reserve(name.size());
  while (!name.empty()) {
    const Utf8Piece piece = utf8_piece(name);
    // What is not UTF-8 counts as U+FFFD, a byte each.
    const std::size_t size = piece.well_formed ? piece.size : 1;
    char32_t point = piece.point;
    if (point < 0x10000) {
      key.push_back(upper_case(static_cast<char16_t>(point)));
    } else {  // a surrogate pair, whose halves have no case
      point -= 0x10000;
      key.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
      key.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
    }
    name.remove_prefix(size);
  }
  return key;
}

void sort_as_listed(std::vector<std::string>& names) {
  // Each name's order key made once, not at every comparison; the pair's
  // order goes on to the name's bytes where the keys are equal.
  std::vector<std::pair<std::u16string, std::string>> keyed;
  keyed.reserve(names.size());
  // std::move is only a cast here: the key is made before emplace_back builds the pair and takes
  // the string.
  for (std::string& name : names)
    keyed.emplace_back(order_key(name), std::move(name));
  std::sort(keyed.begin(), keyed.end());
  for (std::size_t i = 0; i < keyed.size(); ++i)
    names[i] = std::move(keyed[i].second);
}
