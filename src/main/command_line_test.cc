#include "command_line.h"

#include <gtest/gtest.h>

namespace {

// The words as the Windows rules give them, and as they were meant.
TEST(CommandLine, WordsAsMeant) {
  const struct {
    std::vector<std::string> given, meant;
  } kCases[] = {
      {{"C:\\praca", "2.5"}, {"C:\\praca", "2.5"}},
      // "C:\Moje pomiary\"
      {{"C:\\Moje pomiary\""}, {"C:\\Moje pomiary\\"}},
      // "C:\Moje pomiary\" <typed, where cmd took the redirection away
      {{"C:\\Moje pomiary\" "}, {"C:\\Moje pomiary\\"}},
      // "C:\praca\" 2.5
      {{"C:\\praca\" 2.5"}, {"C:\\praca\\", "2.5"}},
      // "C:\praca\" --podglad 2.5
      {{"C:\\praca\" --podglad\t 2.5"}, {"C:\\praca\\", "--podglad", "2.5"}},
      // "C:\a\" "D:\b\"
      {{"C:\\a\" D:\\b\""}, {"C:\\a\\", "D:\\b\\"}},
      {{"/podglad", "C:\\praca\""}, {"/podglad", "C:\\praca\\"}},
      {{""}, {""}},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(words_as_meant(c.given), c.meant) << c.given[0];
}

}  // namespace
