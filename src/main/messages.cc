/*
 * Turns message templates into the text a run shows. filled() locates capital words through
 * word_at() and swaps in their values; reason_text() picks a template by failure and sends it
 * through filled(), and reason_line() wraps the result the same way. counted() builds its phrase
 * alone. Nothing is kept between calls.
 */
#include "messages.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

bool capital(char c) { return c >= 'A' && c <= 'Z'; }

// Where the word `word` stands in `text` as a word of its own (no capital
// letter right before or after it), or npos.
std::size_t word_at(const std::string& text, const char* word) {
  const std::size_t size = std::strlen(word);
  for (std::size_t at = text.find(word); at != std::string::npos;
       at = text.find(word, at + 1)) {
    const bool starts = at == 0 || !capital(text[at - 1]);
    const bool ends = at + size == text.size() || !capital(text[at + size]);
    if (starts && ends) return at;
  }
  return std::string::npos;
}

}  // namespace

std::string filled(
    const char* text,
    const std::vector<std::pair<const char*, std::string>>& values) {
  std::string out(text);
  // From the end, so that what is put in is never looked at again.
  std::vector<
      std::pair<std::size_t, const std::pair<const char*, std::string>*>>
      places;
  for (const auto& value : values) {
    // Looked up before any replacement, so offsets agree whatever the order of `values`; an absent
    // word is skipped.
    const std::size_t at = word_at(out, value.first);
    if (at != std::string::npos) places.emplace_back(at, &value);
  }
  std::sort(places.begin(), places.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [at, value] : places)
    out.replace(at, std::strlen(value->first), value->second);
  return out;
}

std::string counted(long n, const message::Forms& noun) {
  const long tens = n % 100, units = n % 10;
  const char* form = noun.many;
  // 22 has units 2 and takes few; 112 has tens 12 and stays many, as does 21.
  if (n == 1) {
    form = noun.one;
  } else if (units >= 2 && units <= 4 && !(tens >= 12 && tens <= 14)) {
    form = noun.few;
  }
  return std::to_string(n) + " " + form;
}

std::string reason_text(const Why& why) {
  const auto kind = static_cast<std::size_t>(why.failure);
  // The table's text for none is empty and a kind past its end can't be indexed, so both get
  // kBecauseOther.
  const char* const text =
      why.failure != Failure::none && kind < std::size(message::kReasons)
          ? message::kReasons[kind]
          : message::kBecauseOther;
  return filled(text, {{"N", std::to_string(why.code)}});
}

std::string reason_line(const Why& why) {
  return filled(message::kReason, {{"TEXT", reason_text(why)}});
}

std::vector<const char*> message::listed_messages() {
  std::vector<const char*> all(std::begin(kListed), std::end(kListed));
  // Starts at 1 to leave out the empty text of none.
  all.insert(all.end(), std::begin(kReasons) + 1, std::end(kReasons));
  return all;
}
