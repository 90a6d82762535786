#include "height.h"

#include <string>

#include "labels.h"

namespace {

// More significant digits than it takes to round any decimal to the nearest
// double: digits after these can only tip the rounding by not being all 0.
constexpr std::size_t kKeptDigits = 800;

// Where an exponent stops growing: far beyond the range of a double.
constexpr long long kExponentLimit = 1000000000000LL;

bool is_space(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

bool is_digit(int c) { return c >= '0' && c <= '9'; }

constexpr int kEndOfText = 0x1A;

}  // namespace

std::optional<double> read_height(std::streambuf& typed) {
  using traits = std::streambuf::traits_type;
  // `c` is the character being looked at, not yet taken: the one that ends
  // the number stays for what reads on.
  int c = typed.sgetc();
  const auto next = [&] {
    typed.sbumpc();
    return typed.sgetc();
  };
  // A UTF-8 byte-order mark at the very start (a file saved by Notepad) is
  // not text; the start of one is, and no number.
  if (c == 0xEF) {
    for (const int mark : {0xBB, 0xBF}) {
      if (next() != mark) return 0.0;
    }
    c = next();
  }
  while (is_space(c)) c = next();
  // 0x1A (Ctrl-Z) ends the text, as it does in the old text mode.
  if (c == traits::eof() || c == kEndOfText) return std::nullopt;

  // The number as 0.digits times ten to the power `point`, its significant
  // digits cut short after kKeptDigits and a 1 standing for the rest when
  // any of it is not 0.
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    c = next();
  }
  std::string digits;
  bool any_digit = false, full_stop = false, cut_nonzero = false;
  long long point = 0;
  for (;; c = next()) {
    if (c == '.' && !full_stop) {
      full_stop = true;
    } else if (is_digit(c)) {
      any_digit = true;
      if (digits.empty() && c == '0') {
        if (full_stop) --point;  // a 0 before the first significant digit
      } else {
        if (!full_stop) ++point;
        if (digits.size() < kKeptDigits) {
          digits.push_back(static_cast<char>(c));
        } else if (c != '0') {
          cut_nonzero = true;
        }
      }
    } else {
      break;
    }
  }
  if (!any_digit) return 0.0;  // nothing, a lone sign or a lone full stop
  long long exponent = 0;
  if (c == 'e' || c == 'E') {
    c = next();
    bool exponent_negative = false;
    if (c == '+' || c == '-') {
      exponent_negative = c == '-';
      c = next();
    }
    if (!is_digit(c)) return 0.0;  // e or E without digits after it
    for (; is_digit(c); c = next())
      if (exponent < kExponentLimit) exponent = exponent * 10 + (c - '0');
    if (exponent_negative) exponent = -exponent;
  }
  if (digits.empty()) return negative ? -0.0 : 0.0;
  if (cut_nonzero) digits.push_back('1');
  return zamiana((negative ? "-0." : "0.") + digits + "e" +
                 std::to_string(point + exponent));
}
