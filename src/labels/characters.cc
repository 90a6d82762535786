#include "characters.h"

void one_byte_a_character(std::string_view utf8, std::string& out) {
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out.push_back(c);
    } else if (byte >= 0xC0) {  // the start of a character beyond ASCII
      out.push_back('?');
    }  // the bytes that go on a character take no column of their own
  }
}
