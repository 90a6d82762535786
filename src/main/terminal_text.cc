#include "terminal_text.h"

std::string without_controls(std::string_view line) {
  std::string shown(line);
  for (char& c : shown) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) c = '?';
  }
  return shown;
}
