/*
 * Reads numbers with a small state machine and sorts record fields by what it finds. number_step
 * moves the state on by one character, number_whole says whether the text could end there, and
 * number_length runs both over a text to find its longest number. read_field then judges the field
 * by what surrounds that number.
 */
#include "number.h"

bool number_step(NumberScan& n, char c) {
  using State = NumberScan::State;
  const bool digit = is_digit(c);
  const bool sign = c == '+' || c == '-';
  State next;
  switch (n.state) {
    case State::start:
      if (sign) {
        next = State::sign;
      } else if (digit) {
        next = State::whole;
      } else if (c == '.') {
        next = State::point;
      } else {
        return false;
      }
      break;
    case State::sign:
      if (digit) {
        next = State::whole;
      } else if (c == '.') {
        next = State::point;
      } else {
        return false;
      }
      break;
    case State::whole:
      if (digit) {
        next = State::whole;
      } else if (c == '.') {
        // After a digit the full stop leads straight to fraction, so 5. is already whole, while a
        // leading full stop waits in point for a digit.
        next = State::fraction;
      } else if (c == 'e' || c == 'E') {
        next = State::e;
      } else {
        return false;
      }
      break;
    case State::point:
      if (!digit) return false;
      next = State::fraction;
      break;
    case State::fraction:
      if (digit) {
        next = State::fraction;
      } else if (c == 'e' || c == 'E') {
        next = State::e;
      } else {
        return false;
      }
      break;
    case State::e:
      if (sign) {
        next = State::e_sign;
      } else if (digit) {
        next = State::exponent;
      } else {
        return false;
      }
      break;
    case State::e_sign:
    case State::exponent:
      if (!digit) return false;
      next = State::exponent;
      break;
    default:
      return false;
  }
  // Stored only once the character is accepted, so a refused one leaves the scan as it was.
  n.state = next;
  return true;
}

bool number_whole(const NumberScan& n) {
  using State = NumberScan::State;
  return n.state == State::whole || n.state == State::fraction ||
         n.state == State::exponent;
}

std::size_t number_length(std::string_view text) {
  NumberScan n;
  // The last length at which the number was whole: for 1e+ the scan takes three characters but the
  // answer stays 1.
  std::size_t whole = 0;
  for (std::size_t i = 0; i < text.size() && number_step(n, text[i]); ++i)
    if (number_whole(n)) whole = i + 1;
  return whole;
}

FieldRead read_field(std::string_view field) {
  const std::size_t size = field.size();
  std::size_t i = 0;
  while (i < size && field[i] == ' ') ++i;
  // Fits the byte only because a field is at most a few columns wide.
  const auto first = static_cast<std::uint8_t>(i);
  bool only_space = true;
  for (std::size_t k = i; k < size && only_space; ++k)
    only_space = is_space(field[k]);
  if (only_space) return {FieldKind::blank, first, 0, false};
  const std::size_t n = number_length(field.substr(i));
  if (n == 0) return {FieldKind::other, first, 0, false};
  const auto length = static_cast<std::uint8_t>(n);
  const bool in_digits =
      field.substr(i, n).find_first_of("eE") == std::string_view::npos;
  i += n;
  if (i == size) return {FieldKind::number, first, length, in_digits};
  // Catches what touches the number: 12,5 stops at the comma after 12, and 1e at the e after 1.
  if (field[i] != ' ') return {FieldKind::other, first, length, in_digits};
  while (i < size && field[i] == ' ') ++i;
  if (i == size) return {FieldKind::number, first, length, in_digits};
  const char c = field[i];
  // After a blank, these could be more of a number, so 12 5 is other while 12 * is noted.
  if (is_digit(c) || c == '+' || c == '-' || c == '.' || c == ',' ||
      is_space(c))
    return {FieldKind::other, first, length, in_digits};
  return {FieldKind::noted, first, length, in_digits};
}
