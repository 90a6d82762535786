#include "height.h"

#include <string>

#include "number.h"
#include "record.h"

namespace {

// More significant digits than it takes to round any decimal to the nearest
// double: digits after these can only tip the rounding by not being all 0.
constexpr std::size_t kKeptDigits = 800;

// Where an exponent stops growing: far beyond the range of a double.
constexpr long long kExponentLimit = 1000000000000LL;

constexpr int kEndOfText = 0x1A;

}  // namespace

TypedHeight read_height(std::streambuf& typed, bool start) {
  using traits = std::streambuf::traits_type;
  TypedHeight result;
  bool cut = false;  // more of a wrong line than is kept
  // `c` is the character being looked at, not yet taken.
  int c = typed.sgetc();
  const auto next = [&] {
    if (result.typed.size() < kTypedShownMax + 4)  // room to cut it well
      result.typed.push_back(static_cast<char>(c));
    else
      cut = true;
    typed.sbumpc();
    return typed.sgetc();
  };
  // What was typed, from its first character that is not blank, as far as
  // it is kept: its blanks at the end left out, and cut where a character
  // starts.
  const auto keep_typed = [&] {
    std::string& text = result.typed;
    while (!text.empty() && is_space(text.back())) text.pop_back();
    if (text.size() > kTypedShownMax) {
      std::size_t size = kTypedShownMax;
      while (size > 0 &&
             (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80)
        --size;  // not inside a character
      text.resize(size);
      cut = true;
    }
    if (cut) text += "...";
  };
  // The rest of a wrong line, kept as far as it is shown.
  const auto wrong = [&] {
    while (c != traits::eof() && c != '\n') c = next();
    if (c == '\n') typed.sbumpc();
    keep_typed();
    result.kind = TypedHeight::Kind::wrong;
    return result;
  };
  // A UTF-8 byte-order mark at the very start (a file saved by Notepad) is
  // not text; the start of one is.
  if (start && c == 0xEF) {
    typed.sbumpc();
    c = typed.sgetc();
    for (const int mark : {0xBB, 0xBF}) {
      if (c != mark) {
        result.typed = "\xEF";
        return wrong();
      }
      typed.sbumpc();
      c = typed.sgetc();
    }
  }
  while (c != traits::eof() && is_space(static_cast<char>(c))) {
    typed.sbumpc();
    c = typed.sgetc();
  }
  // 0x1A (Ctrl-Z) ends the text, as it does in the old text mode.
  if (c == traits::eof() || c == kEndOfText) return result;

  // The number as 0.digits times ten to the power `point`, its significant
  // digits cut short after kKeptDigits and a 1 standing for the rest when
  // any of it is not 0. Which characters make it, the grammar of numbers
  // says (number.h). What `next` keeps of it is shown where the line is
  // wrong.
  NumberScan scan;
  bool negative = false, full_stop = false, cut_nonzero = false;
  bool in_exponent = false, exponent_negative = false;
  std::string digits;
  long long point = 0, exponent = 0;
  for (; c != traits::eof() && number_step(scan, static_cast<char>(c));
       c = next()) {
    if (c == '-' || c == '+') {
      (in_exponent ? exponent_negative : negative) = c == '-';
    } else if (c == 'e' || c == 'E') {
      in_exponent = true;
    } else if (c == '.') {
      full_stop = true;
    } else if (in_exponent) {
      if (exponent < kExponentLimit) exponent = exponent * 10 + (c - '0');
    } else if (digits.empty() && c == '0') {
      if (full_stop) --point;  // a 0 before the first significant digit
    } else {
      if (!full_stop) ++point;
      if (digits.size() < kKeptDigits) {
        digits.push_back(static_cast<char>(c));
      } else if (c != '0') {
        cut_nonzero = true;
      }
    }
  }
  // Nothing, a lone sign or full stop, an exponent without digits.
  if (!number_whole(scan)) return wrong();
  if (exponent_negative) exponent = -exponent;
  // Nothing but blanks up to the line end, the end of the input or a 0x1A.
  while (c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f')
    c = next();
  if (c != '\n' && c != traits::eof() && c != kEndOfText) return wrong();
  if (c == '\n') typed.sbumpc();
  keep_typed();
  result.kind = TypedHeight::Kind::height;
  if (digits.empty()) {
    result.a = negative ? -0.0 : 0.0;
  } else {
    if (cut_nonzero) digits.push_back('1');
    result.a = zamiana((negative ? "-0." : "0.") + digits + "e" +
                       std::to_string(point + exponent));
  }
  return result;
}
