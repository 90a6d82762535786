#include "text_file_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) {
              return listed_before(a, b);
            });
  EXPECT_EQ(names, listed);
  // Names equal but for the case of their letters: by their bytes.
  EXPECT_TRUE(listed_before("A.TXT", "a.txt"));
  EXPECT_FALSE(listed_before("a.txt", "A.TXT"));
  EXPECT_FALSE(listed_before("a.txt", "a.txt"));
}

}  // namespace
