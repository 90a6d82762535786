#include "terminal_text.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalText, ControlCharactersShowAsQuestionMarks) {
  const struct {
    std::string_view line, shown;
  } kCases[] = {
      {"a.txt", "a.txt"},
      {"\x1b[2Jx.txt", "?[2Jx.txt"},
      {"tab\t.txt", "tab?.txt"},
      {std::string_view("nul\0.txt", 8), "nul?.txt"},
      {"\x1f\x20\x7e", "? ~"},
      {"del\x7f.txt", "del?.txt"},
      // UTF-8 letters, and C1 bytes within them, are not controls here.
      {"\xc5\x82\xc2\x85.txt", "\xc5\x82\xc2\x85.txt"},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(without_controls(c.line), c.shown) << c.line;
}

// Typed text shown back: what is not UTF-8 (a height file saved as UTF-16,
// a code page's letters) shows as '?', a byte each.
TEST(TerminalText, TypedTextPrintable) {
  const struct {
    std::string_view typed, shown;
  } kCases[] = {
      {"2,5", "2,5"},
      {"2\xc5\x82", "2\xc5\x82"},
      {std::string_view("\xff\xfe"
                        "2\0.\0",
                        6),
       "??2?.?"},
      {"\xb9\xe6", "??"},  // code page 1250
      {"\xe2\x82", "??"},  // the start of a character alone
      {"\xc0\xaf", "??"},  // an overlong form
  };
  for (const auto& c : kCases)
    EXPECT_EQ(printable(c.typed), c.shown) << c.typed;
}

}  // namespace
