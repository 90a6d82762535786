#include "utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "cp1250.h"

namespace {

// The columns of `block`, the next block of `text`, appended to `out`.
void columns(Utf8Text& text, std::string_view block, std::string& out) {
  std::string room(block.size() + 1, '\0');
  char* const end = utf8_columns(text, block, room.data());
  out.append(room.data(), static_cast<std::size_t>(end - room.data()));
}

// The column of a character the text ended inside, appended to `out`.
void ended(Utf8Text& text, std::string& out) {
  char room[1];
  out.append(room, static_cast<std::size_t>(utf8_end(text, room) - room));
}

struct Case {
  const char* what;
  std::string bytes, columns;
  bool well_formed;
};

// Each character one column and each piece that is not UTF-8 one column,
// as an editor shows them: a character as its byte in code page 1250, and
// one that code page lacks, or a piece, as \x81.
const Case kCases[] = {
    {"ASCII", "  100.05  \r\n\t\x1a", "  100.05  \r\n\t\x1a", true},
    {"two bytes", "p\xc5\x82ot", "p\xb3ot", true},
    {"three bytes", "\xe2\x82\xac 5", "\x80 5", true},
    {"four bytes", "\xf0\x9f\x93\x8f|", "\x81|", true},
    {"a second byte-order mark is text",
     "\xef\xbb\xbf"
     "1",
     "\x81"
     "1",
     true},
    {"the highest character", "\xf4\x8f\xbf\xbf", "\x81", true},
    {"a stray continuation byte",
     "2\xb5"
     "00.00",
     "2\x81"
     "00.00",
     false},
    {"two stray continuation bytes", "\x80\xbf", "\x81\x81", false},
    {"a lead byte cut short by ASCII",
     "\xe2\x82"
     "5",
     "\x81"
     "5",
     false},
    {"a lead byte of four cut short",
     "\xf0\x9f\x93"
     "5",
     "\x81"
     "5",
     false},
    {"a lead byte followed by another", "\xc5\xc5\x82", "\x81\xb3", false},
    {"an overlong slash", "\xc0\xaf", "\x81\x81", false},
    {"an overlong form of three", "\xe0\x80\xaf", "\x81\x81\x81", false},
    {"an overlong form of four", "\xf0\x8f\xbf\xbf", "\x81\x81\x81\x81", false},
    {"a surrogate", "\xed\xa0\x80", "\x81\x81\x81", false},
    {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\x81\x81\x81\x81", false},
    {"F5", "\xf5\x80", "\x81\x81", false},
    {"FF",
     "1\xff"
     "2",
     "1\x81"
     "2",
     false},
    {"a character cut short at the end", "5\xe2\x82", "5\x81", false},
    {"a lead byte alone at the end", "5\xc5", "5\x81", false},
};

TEST(Utf8, ColumnsWhereverABlockEnds) {
  for (const Case& c : kCases) {
    // Alone, and between runs of ASCII long enough to be read many bytes
    // at a time.
    for (const std::string& ascii : {std::string(), std::string(37, 'x')}) {
      const std::string bytes = ascii + c.bytes + ascii;
      for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        Utf8Text text;
        std::string out;
        columns(text, std::string_view(bytes).substr(0, cut), out);
        columns(text, std::string_view(bytes).substr(cut), out);
        ended(text, out);
        EXPECT_EQ(out, ascii + c.columns + ascii)
            << c.what << ", cut at " << cut;
      }
    }
  }
}

// The letters of Polish: each its byte in code page 1250, as in a file
// saved as ANSI.
TEST(Utf8, PolishLettersAreTheirAnsiBytes) {
  const std::string ansi =
      "\xa5\xc6\xca\xa3\xd1\xd3\x8c\x8f\xaf"
      "\xb9\xe6\xea\xb3\xf1\xf3\x9c\x9f\xbf";
  const std::string utf8 =
      "\u0104\u0106\u0118\u0141\u0143\u00d3\u015a\u0179\u017b"
      "\u0105\u0107\u0119\u0142\u0144\u00f3\u015b\u017a\u017c";
  Utf8Text text;
  std::string out;
  columns(text, utf8, out);
  ended(text, out);
  EXPECT_EQ(out, ansi);
  for (const char letter : ansi) {
    const auto b = static_cast<unsigned char>(letter);
    EXPECT_EQ(cp1250_byte(cp1250_character(b)), b) << static_cast<int>(b);
  }
  EXPECT_EQ(cp1250_character(0x81), 0u);  // no character
}

TEST(Utf8, WellFormedWhereverABlockEnds) {
  for (const Case& c : kCases) {
    // Long enough for the checks of many bytes at once.
    const std::string bytes = std::string(40, 'x') + c.bytes + "y";
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
      Utf8Text text;
      const bool well_formed =
          utf8_well_formed(text, std::string_view(bytes).substr(0, cut)) &&
          utf8_well_formed(text, std::string_view(bytes).substr(cut)) &&
          utf8_ended_whole(text);
      EXPECT_EQ(well_formed, c.well_formed) << c.what << ", cut at " << cut;
    }
  }
  Utf8Text text;
  EXPECT_TRUE(utf8_well_formed(text, "a\xc5"));
  EXPECT_FALSE(utf8_ended_whole(text));  // it ends inside a character
}

}  // namespace
