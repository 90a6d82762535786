#include "typed_text.h"

TypedText::int_type TypedText::underflow() {
  using traits = traits_type;
  if (!looked_) {
    // The first byte, and only where it may start a byte-order mark the
    // second: a terminal gives both with the line they are in.
    looked_ = true;
    const int_type first = source_.sbumpc();
    if (first == traits::eof()) return first;
    ready_.assign(1, traits::to_char_type(first));
    if (first == 0xFF || first == 0xFE) {
      const int_type second = source_.sgetc();
      if (second != traits::eof() &&
          starts_utf16(ready_ + traits::to_char_type(second), text_)) {
        source_.sbumpc();
        utf16_ = true;
        ready_.clear();
      }
    }
  } else {
    ready_.clear();
  }
  // Through UTF-16 two bytes at a time, until a character is whole.
  while (utf16_ && ready_.empty()) {
    char unit[2];
    if (source_.sgetn(unit, 2) != 2 ||
        !utf16_block(text_, std::string_view(unit, 2), ready_))
      return traits::eof();
  }
  if (ready_.empty()) {
    const int_type c = source_.sbumpc();
    if (c == traits::eof()) return c;
    ready_.assign(1, traits::to_char_type(c));
  }
  char* const start = &ready_[0];
  setg(start, start, start + ready_.size());
  return traits::to_int_type(*start);
}
