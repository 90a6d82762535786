#include "text_file_name.h"

#include <gtest/gtest.h>

namespace {

TEST(TextFileName, EndsInTxtInAnyLetterCase) {
  for (const char* name : {"a.txt", "DATA.TXT", "x.TxT", ".txt", "a b.txt"})
    EXPECT_TRUE(is_text_file_name(name)) << name;
  for (const char* name : {"txt", "a.txt.bak", "a.txtx", "atxt", "a.tx", ""})
    EXPECT_FALSE(is_text_file_name(name)) << name;
}

}  // namespace
