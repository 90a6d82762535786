/*
 * Passes the words on in order; one that holds a quote is cut there, and its remainder split at
 * blanks.
 */
#include "command_line.h"

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

void add_as_meant(const std::string& word, std::vector<std::string>& out) {
  const std::size_t quote = word.find('"');
  if (quote == std::string::npos) {
    out.push_back(word);
    return;
  }
  out.push_back(word.substr(0, quote) + '\\');
  // What followed the quote, which was meant to end the word.
  std::size_t at = quote + 1;
  while (at < word.size()) {
    while (at < word.size() && blank(word[at])) ++at;
    std::size_t end = at;
    while (end < word.size() && !blank(word[end])) ++end;
    // A piece may hold a quote of its own, so it is cut in turn: D:\b" becomes D:\b\. Each piece
    // is shorter than its word, which ends the recursion.
    if (end > at) add_as_meant(word.substr(at, end - at), out);
    at = end;
  }
}

}  // namespace

std::vector<std::string> words_as_meant(const std::vector<std::string>& words) {
  std::vector<std::string> out;
  for (const std::string& word : words) add_as_meant(word, out);
  return out;
}
