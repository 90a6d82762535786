#include "height.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "helpers.h"
#include "labels.h"

namespace {

TypedHeight first_line(const std::string& typed) {
  std::stringbuf in(typed);
  return read_height(in, true);
}

// One line as typed, and what it gives: a height, or a line refused.
struct Case {
  const char* typed;
  bool height;
  double a;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << '"' << c.typed << '"';
}

TEST(Height, OneNumberAloneOnItsLine) {
  const Case kCases[] = {
      {"2.5\n", true, 2.5},
      {"  -1.5 \t\r\n", true, -1.5},
      {"+7", true, 7},
      {"0", true, 0},
      {".5\n", true, 0.5},
      {"5.\n", true, 5},
      {"1e3\r\n", true, 1000},
      {"1E+3", true, 1000},
      {"2.5\x1A", true, 2.5},       // a Ctrl-Z ends the text
      {"\n\r\n   \n3\n", true, 3},  // after blank lines
      // a decimal comma, text, what is left of a number
      {"2,5\n", false, 0},
      {"2,\n", false, 0},  // a comma after it is no blank
      {"2.5 ,", false, 0},
      {"abc\n", false, 0},
      {"2.5e\n", false, 0},
      {"1e+", false, 0},
      {"12.5.3", false, 0},
      {".", false, 0},
      {"-", false, 0},
      {"e3", false, 0},
      {"2.5 m\n", false, 0},
      {"2.5 2.5\n", false, 0},
      // as a text editor saves it: a byte-order mark at the start is not
      // text, the start of one is, and so is one after the number
      {"\xEF\xBB\xBF"
       "2.5\r\n",
       true, 2.5},
      {"\xEF\xBB\xBF\r\n  -1.5", true, -1.5},
      {"\xEF\xBB"
       "2.5",
       false, 0},
      {" 2.5\xEF\xBB\xBF", false, 0},
      // Notepad's "Unicode"
      {"\xFF\xFE"
       "2",
       false, 0},
  };
  for (const Case& c : kCases) {
    const TypedHeight h = first_line(c.typed);
    EXPECT_EQ(h.kind,
              c.height ? TypedHeight::Kind::height : TypedHeight::Kind::wrong)
        << c;
    if (c.height) {
      EXPECT_EQ(h.a, c.a) << c;
    }
  }
}

// A field that is one number alone gives the height zamiana gives it; any
// other line with something on it is refused.
TEST(Height, NumbersAsAFieldIsRead) {
  for (const Conversion& c : kConversions) {
    const std::string line = c.field;
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    const TypedHeight h = first_line("\n   \r\n" + line + "\r\n");
    EXPECT_EQ(h.kind,
              c.alone ? TypedHeight::Kind::height : TypedHeight::Kind::wrong)
        << '"' << c.field << '"';
    if (c.alone) {
      EXPECT_EQ(h.a, c.value) << '"' << c.field << '"';
    }
  }
}

TEST(Height, NothingTypedIsNoHeight) {
  for (const char* typed : {"", "\n", " \t\r\n\v\f\n  ", "\x1A\r\n2.5\r\n",
                            "\r\n \x1A", "\xEF\xBB\xBF", "\xEF\xBB\xBF\n\x1A"})
    EXPECT_EQ(first_line(typed).kind, TypedHeight::Kind::none)
        << '"' << typed << '"';
}

TEST(Height, NegativeZeroKeepsItsSign) {
  const TypedHeight h = first_line("-0.000");
  ASSERT_EQ(h.kind, TypedHeight::Kind::height);
  EXPECT_EQ(h.a, 0.0);
  EXPECT_TRUE(std::signbit(h.a));
}

// Numbers far longer than what is kept give what zamiana gives for the whole
// text, including where only a digit far out decides the rounding.
TEST(Height, LongNumbersKeepTheirValue) {
  // 1 + 2^-53 lies halfway between two doubles: the digits after it decide.
  const std::string tie =
      "1.00000000000000011102230246251565404236316680908203125";
  const std::string cases[] = {
      tie,
      tie + std::string(5000, '0'),
      tie + std::string(5000, '0') + "1",
      std::string(3000, '0') + tie + std::string(3000, '0') + "1e0",
      "0." + std::string(5000, '0') + "25e5002",
      "0." + std::string(50000, '0') + "25e50002",
      std::string(2000, '9') + "e-1990",
      std::string(100000, '7'),
  };
  for (const std::string& text : cases) {
    const TypedHeight h = first_line(text + "  \n");
    ASSERT_EQ(h.kind, TypedHeight::Kind::height) << text.size();
    EXPECT_EQ(h.a, zamiana(text))
        << text.substr(0, 60) << "... (" << text.size() << " characters)";
  }
  EXPECT_GT(first_line(tie + std::string(5000, '0') + "1").a, 1.0);
  EXPECT_EQ(first_line(tie + std::string(5000, '0')).a, 1.0);
}

// Each call reads one line, its line end included, and a refused line is
// kept to be shown: from its first character that is not blank, its first
// bytes, cut where a character starts.
TEST(Height, ALineAtATime) {
  std::stringbuf in("  2,5 and more  \r\n\n 2.5 \nnext");
  TypedHeight h = read_height(in, true);
  EXPECT_EQ(h.kind, TypedHeight::Kind::wrong);
  EXPECT_EQ(h.typed, "2,5 and more");
  h = read_height(in, false);
  EXPECT_EQ(h.kind, TypedHeight::Kind::height);
  EXPECT_EQ(h.a, 2.5);
  EXPECT_EQ(in.str().substr(static_cast<std::size_t>(
                in.pubseekoff(0, std::ios::cur, std::ios::in))),
            "next");

  // A byte-order mark is passed over at the very start of the input only:
  // on a later line it is text.
  std::stringbuf marked(
      "x\n\xEF\xBB\xBF"
      "2.5\n");
  EXPECT_EQ(read_height(marked, true).kind, TypedHeight::Kind::wrong);
  EXPECT_EQ(read_height(marked, false).kind, TypedHeight::Kind::wrong);

  EXPECT_EQ(first_line(std::string(100, 'x')).typed,
            std::string(kTypedShownMax, 'x') + "...");
  std::string letters;
  for (int i = 0; i < 30; ++i) letters += "\xC4\x85";  // a, with ogonek
  EXPECT_EQ(first_line("2" + letters).typed,
            "2" + letters.substr(0, 38) + "...");
  EXPECT_EQ(first_line(std::string(kTypedShownMax, 'y')).typed,
            std::string(kTypedShownMax, 'y'));
}

}  // namespace
