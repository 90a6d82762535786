/*
 * Puts '?' in place of bytes unfit to show: printable() deals with broken UTF-8 first, then hands
 * the result to without_controls().
 */
#include "terminal_text.h"

#include <cstddef>

std::string without_controls(std::string_view line) {
  std::string shown(line);
  for (char& c : shown) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) c = '?';
  }
  return shown;
}

std::string printable(std::string_view text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t size = lead < 0x80                    ? 1
                             : lead >= 0xC2 && lead <= 0xDF ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
    // "\xe2\x82" asks for 3 bytes and has 2, so it is not whole.
    bool whole = size > 0 && i + size <= text.size();
    for (std::size_t k = 1; whole && k < size; ++k)
      whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (!whole) {
      shown.push_back('?');
      // One byte only, so that a good character right after a bad lead byte is still found.
      ++i;
      continue;
    }
    shown.append(text.substr(i, size));
    i += size;
  }
  return without_controls(shown);
}
