/*
 * Tells a file's encoding from its byte-order mark, and finds where plain ASCII text stops.
 */
#include "encoding.h"

Encoding marked_encoding(std::string_view start, Utf16Text& utf16,
                         std::size_t& mark) {
  mark = 0;
  if (starts_utf16(start, utf16)) return Encoding::utf16;
  // A start under three bytes compares unequal, so it stays undecided.
  if (start.substr(0, 3) == "\xEF\xBB\xBF") {
    mark = 3;
    return Encoding::utf8;
  }
  return Encoding::undecided;
}

const char* first_stop(const char* p, const char* end) {
  for (; p < end; ++p) {
    // Where char is signed, bytes beyond ASCII would be negative and fail the 0x80 test.
    const auto byte = static_cast<unsigned char>(*p);
    if (byte == 0x1A || byte >= 0x80) break;
  }
  return p;
}
