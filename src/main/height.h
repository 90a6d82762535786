// Reading the text height as it is typed.

#ifndef CZOLOWKI_MAIN_HEIGHT_H_
#define CZOLOWKI_MAIN_HEIGHT_H_

#include <cstddef>
#include <streambuf>
#include <string>

// What one line of typed text gave for the text height.
struct TypedHeight {
  enum class Kind {
    height,  // one number and nothing but blanks after it: `a`
    wrong,   // anything else
    none,    // the input ended, or a 0x1A (Ctrl-Z) ended the text, first
  };
  Kind kind = Kind::none;
  double a = 0;
  std::string typed;  // what the line held, as far as it is kept
};

// The most bytes of a wrong line that TypedHeight keeps.
constexpr std::size_t kTypedShownMax = 40;

// Passes over white space, blank lines included (and where `start`, a UTF-8
// byte-order mark at the very start of the input), then reads the rest of
// the line it stops in, its line end included. That line is a height where
// it holds one number as zamiana reads a field (a sign, digits with at most
// one full stop, an exponent with its digits), followed by nothing but
// blanks; the number is read in full, whatever its length, in bounded
// memory. Otherwise it is wrong. Either way `typed` holds its first
// kTypedShownMax bytes from its first character that is not blank, cut
// where a UTF-8 character starts, with "..." where more followed.
TypedHeight read_height(std::streambuf& typed, bool start);

#endif  // CZOLOWKI_MAIN_HEIGHT_H_
