/*
 * Drains whole inputs through TypedText to compare the UTF-8 or untouched bytes that come out,
 * then lets read_height take one line and looks at where the source was left.
 */
#include "typed_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "height.h"

namespace {

// What the dialogue reads of `bytes`, all of it.
std::string read_all(const std::string& bytes) {
  std::stringbuf source(bytes);
  TypedText text(source);
  std::string got;
  // An int, so that the byte 0xFF, which one case starts with, differs from the end.
  for (int c = text.sbumpc(); c != std::streambuf::traits_type::eof();
       c = text.sbumpc())
    got.push_back(static_cast<char>(c));
  return got;
}

TEST(TypedText, UnicodeAsNotepadSavesIt) {
  const struct {
    const char* what;
    // Bytes holding zeros need their length given, or they would end at the first zero; literals
    // are split where a digit would run on into the escape before it.
    std::string bytes, read;
  } kCases[] = {
      {"bytes as they come", "2.5\r\n", "2.5\r\n"},
      {"UTF-16 little-endian", std::string("\xFF\xFE" "2\0.\0" "5\0\r\0\n\0", 12),
       "2.5\r\n"},
      {"UTF-16 big-endian", std::string("\xFE\xFF\0" "2\0.\0" "5", 8), "2.5"},
      {"a letter beyond ASCII", std::string("\xFF\xFE\x42\x01", 4), "\xC5\x82"},
      {"one byte of a mark alone", "\xFF" "2.5", "\xFF" "2.5"},
      {"a mark's bytes the other way", "\xFE" "x", "\xFE" "x"},
      {"half of a pair, then no UTF-16", std::string("\xFF\xFE" "1\0\x00\xDC" "2\0", 8),
       "1"},
      {"a last byte alone", std::string("\xFF\xFE" "7\0" "8", 5), "7"},
      {"nothing", "", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(read_all(c.bytes), c.read) << c.what;
}

// The dialogue reads no more than the line of the height: the rest stays
// for whoever reads next.
TEST(TypedText, ReadsNoFurtherThanTheLine) {
  std::stringbuf source("2.5\nrest");
  {
    TypedText text(source);
    const TypedHeight height = read_height(text, true);
    EXPECT_EQ(height.kind, TypedHeight::Kind::height);
    EXPECT_EQ(height.a, 2.5);
  }
  // The read position is now 4, just past the line feed of the height's line.
  EXPECT_EQ(source.str().substr(static_cast<std::size_t>(
                source.pubseekoff(0, std::ios::cur, std::ios::in))),
            "rest");
}

}  // namespace
