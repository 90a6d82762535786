#include "characters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One byte for each character, whatever its length in UTF-8, and wherever
// a block ends inside it.
TEST(Characters, OneByteACharacter) {
  const struct {
    std::string utf8, columns;
  } kCases[] = {
      {"  100.05  ", "  100.05  "}, {"p\xc5\x82ot", "p?ot"},  // ł, two bytes
      {"\xe2\x82\xac 5", "? 5"},     // €, three bytes
      {"\xf0\x9f\x93\x8f|", "?|"},   // a ruler, four bytes
      {"\r\n\t\x1a", "\r\n\t\x1a"},  // line ends and Ctrl-Z stay
  };
  for (const auto& c : kCases) {
    for (std::size_t cut = 0; cut <= c.utf8.size(); ++cut) {
      std::string out;
      one_byte_a_character(std::string_view(c.utf8).substr(0, cut), out);
      one_byte_a_character(std::string_view(c.utf8).substr(cut), out);
      EXPECT_EQ(out, c.columns) << c.utf8 << ", cut at " << cut;
    }
  }
}

}  // namespace
