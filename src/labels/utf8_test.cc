#include "utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "cp1250.h"
#include "utf8_forms.h"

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

// Each character one column and each piece that is not UTF-8 one column,
// as an editor shows them.
TEST(Utf8, ColumnsWhereverABlockEnds) {
  for (const Utf8Form& c : kUtf8Forms) {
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
  for (const Utf8Form& c : kUtf8Forms) {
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

// What a terminal is given: each character as it is, each control
// character and each piece that is not UTF-8 as '?'; the pieces are those
// of the columns, one for each.
TEST(Utf8, WhatATerminalIsGiven) {
  for (const Utf8Form& c : kUtf8Forms) {
    EXPECT_EQ(terminal_text(c.bytes), c.terminal) << c.what;
    std::string pieces;
    for (std::string_view rest = c.bytes; !rest.empty();) {
      const Utf8Piece piece = utf8_piece(rest);
      pieces += piece.well_formed ? "c" : "?";
      rest.remove_prefix(piece.size);
    }
    EXPECT_EQ(pieces.size(), c.columns.size()) << c.what;
    EXPECT_EQ(pieces.find('?') == std::string::npos, c.well_formed) << c.what;
  }
  // The typed height or option, in whatever encoding it came.
  EXPECT_EQ(terminal_text(std::string_view("\xff\xfe"
                                           "2\0.\0",
                                           6)),
            "??2?.?");
  EXPECT_EQ(terminal_text("\xb9\xe6"), "??");  // code page 1250
}

}  // namespace
