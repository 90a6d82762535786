/*
 * Runs counted() over numbers around the changes of form: 21 and 101 end in 1 yet take the many
 * form, and 112 goes with 12, not with 102.
 */
#include "polish.h"

#include <gtest/gtest.h>

namespace {

TEST(Polish, CountedFiles) {
  const struct {
    long n;
    const char* said;
  } kCases[] = {
      {0, "0 plikow"},     {1, "1 plik"},      {2, "2 pliki"},
      {4, "4 pliki"},      {5, "5 plikow"},    {11, "11 plikow"},
      {12, "12 plikow"},   {14, "14 plikow"},  {21, "21 plikow"},
      {22, "22 pliki"},    {24, "24 pliki"},   {25, "25 plikow"},
      {101, "101 plikow"}, {102, "102 pliki"}, {112, "112 plikow"},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(counted(c.n, "plik", "pliki", "plikow"), c.said) << c.n;
}

}  // namespace
