// What is typed for the program, read as measurement files are read: a text
// saved as UTF-16 ("Unicode" in Notepad) and put to standard input comes
// to the dialogue as the same text in UTF-8.

#ifndef CZOLOWKI_MAIN_TYPED_TEXT_H_
#define CZOLOWKI_MAIN_TYPED_TEXT_H_

#include <streambuf>
#include <string>

#include "utf16.h"

// The bytes of `source` as they come, or where its first two are a UTF-16
// byte-order mark, the UTF-8 of the text after it; a text that is not
// UTF-16 after all ends where it stops being so. Takes from `source` no
// more than it is asked for, byte by byte: a terminal is never read ahead.
class TypedText : public std::streambuf {
 public:
  explicit TypedText(std::streambuf& source) : source_(source) {}

 protected:
  int_type underflow() override;

 private:
  std::streambuf& source_;
  bool looked_ = false;  // at its first two bytes
  bool utf16_ = false;
  Utf16Text text_;
  std::string ready_;  // handed out from here
};

#endif  // CZOLOWKI_MAIN_TYPED_TEXT_H_
