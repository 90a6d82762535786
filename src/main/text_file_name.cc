/*
 * Tells .txt names by their last four bytes and sorts names by a UTF-16 key. sort_as_listed() has
 * order_key() make one key for each name; order_key() takes the name apart with character() and
 * upper-cases units through a table.
 */
#include "text_file_name.h"

#include <algorithm>
#include <cstdint>
#include <utility>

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

// The length of the well-formed UTF-8 character at the start of `s`, and
// its code point in `point`; 0 where none stands there.
std::size_t character(std::string_view s, char32_t& point) {
  const auto byte = [&](std::size_t i) {
    return static_cast<unsigned char>(s[i]);
  };
  // Reads the first byte unchecked, so `s` must not be empty.
  const unsigned char first = byte(0);
  std::size_t size;
  char32_t least;
  if (first < 0x80) {
    point = first;
    return 1;
  } else if (first >= 0xC2 && first <= 0xDF) {
    size = 2, least = 0x80, point = first & 0x1F;
  } else if (first >= 0xE0 && first <= 0xEF) {
    size = 3, least = 0x800, point = first & 0x0F;
  } else if (first >= 0xF0 && first <= 0xF4) {
    size = 4, least = 0x10000, point = first & 0x07;
  } else {
    return 0;
  }
  if (s.size() < size) return 0;
  for (std::size_t i = 1; i < size; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    point = point << 6 | (byte(i) & 0x3F);
  }
  const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
  // `least` turns away overlong forms: E0 80 80 decodes to 0, below the 0x800 that three bytes
  // start at.
  return point < least || point > 0x10FFFF || surrogate ? 0 : size;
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
  // Enough for the whole key: one to three bytes give one unit, and four give two.
  key.reserve(name.size());
  while (!name.empty()) {
    char32_t point = 0;
    std::size_t size = character(name, point);
    if (size == 0) {
      point = 0xFFFD;
      // A bad byte is passed over alone, so each one adds its own U+FFFD.
      size = 1;
    }
    if (point < 0x10000) {
      key.push_back(upper_case(static_cast<char16_t>(point)));
    } else {  // a surrogate pair, whose halves have no case
      // U+1D400 leaves 0xD400, whose top bits 0x35 give D835 and whose low ten bits, 0, give DC00.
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
