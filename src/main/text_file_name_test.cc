#include "text_file_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "utf8.h"
#include "utf8_forms.h"

namespace {

TEST(TextFileName, EndsInTxtInAnyLetterCase) {
  for (const char* name : {"a.txt", "DATA.TXT", "x.TxT", ".txt", "a b.txt"})
    EXPECT_TRUE(is_text_file_name(name)) << name;
  for (const char* name : {"txt", "a.txt.bak", "a.txtx", "atxt", "a.tx", ""})
    EXPECT_FALSE(is_text_file_name(name)) << name;
}

TEST(TextFileName, ListedInTheOrderOfTheWindowsSearch) {
  const std::vector<std::string> listed = {"0.txt",
                                           "a.txt",
                                           "A0.txt",
                                           "B.TXT",
                                           "b1.txt",
                                           "Z.txt",
                                           "[.txt",
                                           "_x.txt",
                                           "~.txt",
                                           "\xC5\x81"
                                           "a.txt"};
  std::vector<std::string> names(listed.rbegin(), listed.rend());
  sort_as_listed(names);
  EXPECT_EQ(names, listed);
  // Letters beyond ASCII by their upper case in UTF-16, as NTFS orders them.
  const std::vector<std::string> polish = {
      "lb.txt",      "Lc.txt",      "\u00e9a.txt", "\u00c9b.txt",
      "\u0142a.txt", "\u0141z.txt", "\u017a.txt",  "\u017b.txt"};
  names.assign(polish.rbegin(), polish.rend());
  sort_as_listed(names);
  EXPECT_EQ(names, polish);
  // Capitals with a title case of their own (DZ with caron, LJ, NJ, DZ)
  // are their own upper case, and the others upper-case to them.
  const std::vector<std::string> titled = {
      "\u01c4.txt", "\u01c5.txt", "\u01c6.txt", "\u01c7.txt",
      "\u01c8.txt", "\u01c9.txt", "\u01ca.txt", "\u01cb.txt",
      "\u01cc.txt", "\u01f1.txt", "\u01f2.txt", "\u01f3.txt"};
  names.assign(titled.rbegin(), titled.rend());
  sort_as_listed(names);
  EXPECT_EQ(names, titled);
  // Names equal but for the case of their letters: by their bytes, from
  // either order.
  const std::vector<std::string> cased = {"A.TXT", "A.txt", "a.TXT", "a.txt"};
  for (int turn = 0; turn < 2; ++turn) {
    names = cased;
    if (turn == 1) std::reverse(names.begin(), names.end());
    sort_as_listed(names);
    EXPECT_EQ(names, cased);
  }
}

TEST(TextFileName, OrderKeys) {
  const struct {
    const char* name;
    std::u16string key;
  } kCases[] = {
      {"a.txt", u"A.TXT"},
      {"\u0105\u00e9\u00ff", u"\u0104\u00c9\u0178"},  // simple mappings
      {"\u00df\u1f80", u"\u00df\u1f88"},  // no single upper case; its titlecase
      {"\U0001d400x", u"\U0001d400X"},    // beyond 16 bits: a surrogate pair
      {"a\xff\xc5", u"A\ufffd\ufffd"},    // bytes of no character
      {"\xc0\x80\xed\xa0\x80", u"\ufffd\ufffd\ufffd\ufffd\ufffd"},
  };
  for (const auto& c : kCases) EXPECT_EQ(order_key(c.name), c.key) << c.name;
  // Each byte of what is not UTF-8 U+FFFD, in every ill-formed form; no
  // other character is.
  for (const Utf8Form& f : kUtf8Forms) {
    std::size_t ill_formed = 0;
    for (std::string_view rest = f.bytes; !rest.empty();) {
      const Utf8Piece piece = utf8_piece(rest);
      if (!piece.well_formed) ill_formed += piece.size;
      rest.remove_prefix(piece.size);
    }
    const std::u16string key = order_key(f.bytes);
    EXPECT_EQ(
        static_cast<std::size_t>(std::count(key.begin(), key.end(), u'\ufffd')),
        ill_formed)
        << f.what;
    EXPECT_EQ(ill_formed == 0, f.well_formed) << f.what;
  }
}

}  // namespace
