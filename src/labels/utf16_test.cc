/*
 * Turns short texts into UTF-16 bytes, feeds them to the converter in blocks of chosen sizes and
 * compares the UTF-8 that comes out. One Utf16Text goes through all blocks of a text, since it
 * carries the bytes of a character that a block cuts in two. The order is that of a real reader:
 * the mark is recognised first, then the blocks, then the check that the text ended whole.
 */
#include "utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// `text` as UTF-16 with its byte-order mark, in either byte order.
std::string utf16(const std::u16string& text, bool big_endian) {
  std::string bytes;
  // Each code unit is written on its own, so half of a surrogate pair gets through unchanged for
  // the tests of broken text.
  for (char16_t u : u"\ufeff" + text) {
    const char high = static_cast<char>(u >> 8),
               low = static_cast<char>(u & 0xFF);
    bytes += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// The UTF-8 of `bytes` fed in blocks of `size`; false where they are not
// UTF-16 or stop in the middle of a character.
bool utf8_of(const std::string& bytes, std::size_t size, std::string& out) {
  Utf16Text text;
  if (!starts_utf16(bytes, text)) return false;
  // The blocks start at byte 0, mark included, because utf16_block itself drops the first U+FEFF.
  for (std::size_t at = 0; at < bytes.size(); at += size)
    if (!utf16_block(text, std::string_view(bytes).substr(at, size), out))
      return false;
  return utf16_ended_whole(text);
}

TEST(Utf16, TheSameTextInUtf8WhereverABlockEnds) {
  const std::u16string text =
      u"    100.00            200.00\r\n\u0141\u00f3d\u017a \u20ac \U0001d400"
      u"\x1a\r\n";
  // The literal is split before the d, which would otherwise be read as another hex digit of the
  // escape.
  const std::string expected =
      "    100.00            200.00\r\n\xc5\x81\xc3\xb3"
      "d\xc5\xba \xe2\x82\xac \xf0\x9d\x90\x80\x1a\r\n";
  for (bool big_endian : {false, true}) {
    const std::string bytes = utf16(text, big_endian);
    for (std::size_t size = 1; size <= bytes.size(); ++size) {
      std::string out;
      ASSERT_TRUE(utf8_of(bytes, size, out)) << big_endian << ' ' << size;
      EXPECT_EQ(out, expected) << big_endian << ", blocks of " << size;
    }
  }
}

TEST(Utf16, WhatIsNotUtf16) {
  const struct {
    const char* what;
    std::string bytes;
  } kCases[] = {
      {"an odd number of bytes", utf16(u"ab", false) + "c"},
      {"a high surrogate alone", utf16(u"a\xd835"
                                       "b",
                                       false)},
      {"a high surrogate at the end", utf16(u"a\xd835", true)},
      {"a low surrogate alone", utf16(u"a\xdc00", false)},
  };
  // The odd byte and the high surrogate at the end pass every block and fail only in
  // utf16_ended_whole; the other two fail in utf16_block.
  for (const auto& c : kCases) {
    for (std::size_t size : {std::size_t{1}, std::size_t{3}, c.bytes.size()}) {
      std::string out;
      EXPECT_FALSE(utf8_of(c.bytes, size, out))
          << c.what << ", blocks of " << size;
    }
  }
  Utf16Text text;
  EXPECT_FALSE(
      starts_utf16("\xef\xbb\xbf"
                   "a",
                   text));
  EXPECT_FALSE(starts_utf16("\xff", text));
  EXPECT_TRUE(starts_utf16("\xfe\xff", text));
  EXPECT_TRUE(text.big_endian);
}

// What is not UTF-16 stays so: a later block, UTF-16 as it may be, gives
// nothing more.
TEST(Utf16, WhatIsNotUtf16IsNotForgotten) {
  for (const std::u16string& broken :
       {std::u16string(u"a\xd835") + u"b", std::u16string(u"a\xdc00")}) {
    const std::string bytes = utf16(broken, false);
    Utf16Text text;
    ASSERT_TRUE(starts_utf16(bytes, text));
    std::string out;
    EXPECT_FALSE(utf16_block(text, bytes, out));
    const std::string before = out;
    // Well-formed by itself, so only the remembered break can refuse it. That early return also
    // comes before any byte is stored: after the lone high surrogate the four carried bytes are
    // already full.
    const std::string more = utf16(u"bcdefgh", false);
    EXPECT_FALSE(utf16_block(text, more, out));
    EXPECT_FALSE(utf16_block(text, more, out));
    EXPECT_EQ(out, before);
  }
}

}  // namespace
