/*
 * Runs read_arguments over a table of command lines and compares the request and folder it returns
 * with those in the row.
 */
#include "arguments.h"

#include <gtest/gtest.h>

namespace {

TEST(Arguments, WhatTheCommandLineAsks) {
  const struct {
    std::vector<std::string> words;
    const char* marks;
    Request request;
    const char* folder;
  } kCases[] = {
      {{}, "-", Request::convert, ""},
      {{"praca"}, "-", Request::convert, "praca"},
      {{"/home/geodeta/Działka 12"},
       "-",
       Request::convert,
       "/home/geodeta/Działka 12"},
      {{"C:\\Pomiary\\Łódź"}, "-/", Request::convert, "C:\\Pomiary\\Łódź"},
      {{"--help"}, "-", Request::help, ""},
      {{"-h"}, "-/", Request::help, ""},
      {{"/?"}, "-/", Request::help, ""},
      {{"/?"}, "-", Request::convert, "/?"},  // a folder where / is no mark
      {{"--version"}, "-", Request::version, ""},
      {{"-x"}, "-", Request::wrong, ""},
      {{"--versions"}, "-", Request::wrong, ""},
      {{"/x"}, "-/", Request::wrong, ""},
      {{""}, "-", Request::wrong, ""},
      {{"a", "b"}, "-", Request::too_many, ""},
  };
  for (const auto& c : kCases) {
    const Arguments arguments = read_arguments(c.words, c.marks);
    // The first row has no words, so words[0] may be read only after the empty() check.
    const std::string shown = c.words.empty() ? "(none)" : c.words[0];
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the shown word
    // tells which row failed.
    EXPECT_EQ(arguments.request, c.request) << shown;
    EXPECT_EQ(arguments.folder, c.folder) << shown;
  }
}

}  // namespace
