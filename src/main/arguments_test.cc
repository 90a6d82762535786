/*
 * Runs read_arguments over a table of command lines, each with the option marks it is read under,
 * and compares the request, folder, preview flag and unknown word with those expected.
 */
#include "arguments.h"

#include <gtest/gtest.h>

namespace {

TEST(Arguments, WhatTheCommandLineAsks) {
  const struct {
    std::vector<std::string> words;
    // The same word can change meaning with these: "/?" is help under "-/" but a folder under "-".
    const char* marks;
    Request request;
    const char* folder;
    // Expected even with too_many, as in --podglad a b: the preview word is taken out before the
    // rest are counted.
    bool preview;
  } kCases[] = {
      {{}, "-", Request::convert, "", false},
      {{"praca"}, "-", Request::convert, "praca", false},
      {{"/home/geodeta/Działka 12"},
       "-",
       Request::convert,
       "/home/geodeta/Działka 12",
       false},
      {{"C:\\Pomiary\\Łódź"},
       "-/",
       Request::convert,
       "C:\\Pomiary\\Łódź",
       false},
      {{"--help"}, "-", Request::help, "", false},
      {{"-h"}, "-/", Request::help, "", false},
      {{"/?"}, "-/", Request::help, "", false},
      {{"/?"},
       "-",
       Request::convert,
       "/?",
       false},  // a folder where / is no mark
      {{"--version"}, "-", Request::version, "", false},
      {{"-x"}, "-", Request::wrong, "", false},
      {{"--versions"}, "-", Request::wrong, "", false},
      {{"/x"}, "-/", Request::wrong, "", false},
      {{""}, "-", Request::wrong, "", false},
      {{"a", "b"}, "-", Request::too_many, "", false},
      {{"--podglad"}, "-", Request::convert, "", true},
      {{"--podglad", "praca"}, "-", Request::convert, "praca", true},
      {{"praca", "--podglad"}, "-", Request::convert, "praca", true},
      {{"/podglad", "C:\\praca"}, "-/", Request::convert, "C:\\praca", true},
      {{"/podglad"}, "-", Request::convert, "/podglad", false},
      {{"--podglad", "a", "b"}, "-", Request::too_many, "", true},
      {{"--Podglad"}, "-", Request::wrong, "", false},
  };
  for (const auto& c : kCases) {
    const Arguments arguments = read_arguments(c.words, c.marks);
    // Names the failing case by its first word; the empty command line has no words[0] to read.
    const std::string shown = c.words.empty() ? "(none)" : c.words[0];
    EXPECT_EQ(arguments.request, c.request) << shown;
    EXPECT_EQ(arguments.folder, c.folder) << shown;
    EXPECT_EQ(arguments.preview, c.preview) << shown;
    // Each wrong case here is a single word, so words[0] is the one not understood; for other
    // requests unknown stays empty.
    EXPECT_EQ(arguments.unknown,
              c.request == Request::wrong ? c.words[0] : std::string())
        << shown;
  }
}

}  // namespace
