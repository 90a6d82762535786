// What a number is, as a field of a measurement record or the typed text
// height writes one: an optional sign (+ or -), digits with at most one
// full stop among them and at least one digit (5. .5 +7 are numbers, a
// lone full stop is not), then optionally an exponent: e or E, an optional
// sign and at least one digit (1e3 1.e5 -1.5E-2). The one grammar of the
// program: records, the preview page and the height all ask it.

#ifndef CZOLOWKI_LABELS_NUMBER_H_
#define CZOLOWKI_LABELS_NUMBER_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

// A decimal digit; white space as the classic locale knows it.
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
inline bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

// A number being read a character at a time (from a stream, where it may
// be longer than any field).
struct NumberScan {
  enum class State : std::uint8_t {
    start,     // nothing yet
    sign,      // a sign
    whole,     // digits, before a full stop or without one
    point,     // a full stop without a digit before it
    fraction,  // digits and a full stop, a digit among them
    e,         // an e or E after the digits
    e_sign,    // and its sign
    exponent,  // and its digits
  };
  State state = State::start;
};

// Takes `c` into the number; false, changing nothing, where `c` can't go
// on with it.
bool number_step(NumberScan& n, char c);

// True where what the number has taken so far is a whole number.
bool number_whole(const NumberScan& n);

// How many characters at the start of `text` make the longest whole
// number there; 0 where none starts there.
std::size_t number_length(std::string_view text);

// What a field of a record holds.
enum class FieldKind {
  number,  // blanks (spaces), one number, blanks
  noted,   // blanks, a number, at least one blank, then a note: text that
           // begins with something other than a digit, a sign, a full stop
           // or a comma (a flag such as *, a point code)
  blank,   // nothing, or white space alone
  other,   // anything else: a decimal comma, 12.5.3, 1e, a lone sign, a
           // blank inside a number, a letter or a TAB beside it
};

// A field as it was read: what it holds, and where its number stands in
// it (as FieldPlace of record.h: its first column and how many columns it
// takes; none where it holds no number).
struct FieldRead {
  FieldKind kind;
  std::uint8_t first, size;
  bool in_digits;  // the number has no exponent
};

// What `field` (at most a field's columns, cut short where its line ends)
// holds.
FieldRead read_field(std::string_view field);

#endif  // CZOLOWKI_LABELS_NUMBER_H_
