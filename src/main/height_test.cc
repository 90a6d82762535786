#include "height.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "helpers.h"
#include "labels.h"

namespace {

std::optional<double> height_of(const std::string& typed) {
  std::stringbuf in(typed);
  return read_height(in);
}

// As a text editor saves it: a byte-order mark at the start is not text,
// the start of one is no number, and 0x1A after the number changes nothing.
TEST(Height, OldTextRules) {
  const struct {
    const char* typed;
    double height;
  } kCases[] = {
      {"\xEF\xBB\xBF"
       "2.5\r\n",
       2.5},
      {"\xEF\xBB\xBF\r\n  -1.5", -1.5},
      {"\xEF\xBB"
       "2.5",
       0},
      {"\xEF"
       "2.5",
       0},
      {"2.5\x1A", 2.5},
      {" 2.5\xEF\xBB\xBF", 2.5},
  };
  for (const auto& c : kCases) {
    const std::optional<double> height = height_of(c.typed);
    ASSERT_TRUE(height.has_value()) << c.typed;
    EXPECT_EQ(*height, c.height) << c.typed;
  }
}

// Typed after blank lines and followed by more text, every field gives
// what zamiana gives it.
TEST(Height, ReadAsAFieldIsRead) {
  for (const Conversion& c : kConversions) {
    if (std::string(c.field).find_first_not_of(" \t") == std::string::npos)
      continue;  // nothing typed: see below
    const std::string typed = "\n   \r\n" + std::string(c.field) + "\r\n7 more";
    const std::optional<double> height = height_of(typed);
    ASSERT_TRUE(height.has_value()) << '"' << c.field << '"';
    EXPECT_EQ(*height, c.value) << '"' << c.field << '"';
  }
}

TEST(Height, NothingTypedIsNoHeight) {
  for (const char* typed : {"", "\n", " \t\r\n\v\f\n  ", "\x1A\r\n2.5\r\n",
                            "\r\n \x1A", "\xEF\xBB\xBF", "\xEF\xBB\xBF\n\x1A"})
    EXPECT_FALSE(height_of(typed).has_value()) << '"' << typed << '"';
}

TEST(Height, NegativeZeroKeepsItsSign) {
  const std::optional<double> height = height_of("-0.000");
  ASSERT_TRUE(height.has_value());
  EXPECT_EQ(*height, 0.0);
  EXPECT_TRUE(std::signbit(*height));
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
    const std::optional<double> height = height_of(text + " rest\n");
    ASSERT_TRUE(height.has_value()) << text.size();
    EXPECT_EQ(*height, zamiana(text))
        << text.substr(0, 60) << "... (" << text.size() << " characters)";
  }
  EXPECT_GT(*height_of(tie + std::string(5000, '0') + "1"), 1.0);
  EXPECT_EQ(*height_of(tie + std::string(5000, '0')), 1.0);
}

TEST(Height, TheRestOfTheLineIsLeftUnread) {
  std::stringbuf in("2.5 and more\nnext");
  ASSERT_EQ(read_height(in), 2.5);
  EXPECT_EQ(in.str().substr(static_cast<std::size_t>(
                in.pubseekoff(0, std::ios::cur, std::ios::in))),
            " and more\nnext");
}

}  // namespace
