// The label line of a record, as the program writes it, for tests that
// compare it as text.

#ifndef CZOLOWKI_TESTS_LABEL_LINE_H_
#define CZOLOWKI_TESTS_LABEL_LINE_H_

#include <string>

#include "label.h"

// Appends the label line of `r` at text height `a` to `out`; false,
// appending nothing, where label() declines it.
inline bool label_line(std::string& out, const Record& r, double a) {
  char line[kLabelLineMax];
  const char* end = label(line, r, label_constants(a));
  if (end == nullptr) return false;
  out.append(line, static_cast<std::size_t>(end - line));
  return true;
}

#endif  // CZOLOWKI_TESTS_LABEL_LINE_H_
