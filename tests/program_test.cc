// The program from its command line on, over the platform double: what it
// asks, in what order, and what it says.

#include "program.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "messages.h"

namespace {

const std::string kRecord =
    "    100.00            200.00            103.00            204.00\r\n";

// The program run with the command line `words` (after its name) on what
// `typed` types; `said` is what it said, `left` what it left unread of
// `typed`.
int run_program(std::vector<std::string> words, const std::string& typed,
                std::string& said, std::string* left = nullptr) {
  std::stringbuf out, in(typed);
  std::streambuf* const was_out = std::cout.rdbuf(&out);
  std::streambuf* const was_in = std::cin.rdbuf(&in);
  std::vector<char*> argv = {const_cast<char*>("czolowki")};
  for (std::string& word : words) argv.push_back(word.data());
  const int status =
      program(static_cast<int>(argv.size()), argv.data(), "1.0.0");
  std::cout.rdbuf(was_out);
  std::cin.rdbuf(was_in);
  said = out.str();
  if (left != nullptr) *left = in.str().substr(typed.size() - in.in_avail());
  return status;
}

// A missing folder is said right after the banner: no height is asked
// for, nothing typed is read, and where the window is the program's own,
// it still waits for ENTER.
TEST(Program, FoldersBeforeTheHeight) {
  const struct {
    const char* what;
    bool has_in, has_out;
    bool listing_fails;
    const char* said;
  } kCases[] = {
      {"no in", false, true, false,
       "Blad wyszukiwania katalogu\nnie ma folderu in w /praca\n"
       "  podaj (albo upusc na program) folder, w ktorym sa foldery in i out\n"},
      {"no out", true, false, false, "Nie ma folderu out w /praca\n"},
      {"in not listed", true, true, true,
       "Blad wyszukiwania katalogu\nnie mozna przejrzec folderu /praca/in\n"
       "  powod: blad odczytu dysku\n"},
  };
  for (const auto& c : kCases) {
    for (bool own_window : {false, true}) {
      reset_fake_folder();
      fake_folder().in = {{"a.txt", kRecord}};
      fake_folder().has_in = c.has_in;
      fake_folder().has_out = c.has_out;
      fake_folder().own_window = own_window;
      if (c.listing_fails) {
        fake_folder().failing = Call::list;
        fake_folder().fails_at = 1;
      }
      std::string said, left;
      EXPECT_EQ(run_program({}, "2.5\n\n", said, &left), -1) << c.what;
      const std::size_t banner_end = said.find(message::kContact);
      ASSERT_NE(banner_end, std::string::npos) << c.what;
      const std::string after = said.substr(said.find("\n\n", banner_end) + 2);
      EXPECT_EQ(
          after,
          std::string(c.said) +
              (own_window ? std::string("\n") + message::kCloseWindow : ""))
          << c.what;
      EXPECT_EQ(said.find(message::kPrompt), std::string::npos) << c.what;
      EXPECT_TRUE(fake_folder().out.empty()) << c.what;
      EXPECT_EQ(left, own_window ? "\n" : "2.5\n\n") << c.what;
    }
  }
}

// The height is asked for once the folders are known to be there, and
// the run converts at that height.
TEST(Program, TheHeightThenTheRun) {
  reset_fake_folder();
  fake_folder().in = {{"a.txt", kRecord}};
  std::string said;
  EXPECT_EQ(run_program({}, "x\n2.5\n", said), 0);
  const std::string asked = std::string(message::kPrompt) + "\n";
  const std::size_t first = said.find(asked);
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(said.substr(first),
            asked +
                "Bledna wysokosc tekstu: x (separator dziesietny to "
                "kropka, np. 2.5)\n" +
                asked);
  EXPECT_EQ(fake_folder().out.at("a.txt"),
            "101.90\t201.70\t2.50\t323.1301\t\"-5.00-\"\r\n");
}

// Typed at a terminal, said to a file: the question and each refusal are
// shown on the terminal too, and in the file each message starts a line.
TEST(Program, TypedAtATerminalSaidToAFile) {
  reset_fake_folder();
  fake_folder().in = {{"a.txt", kRecord}};
  fake_folder().terminal_input = true;
  std::string said;
  EXPECT_EQ(run_program({}, "2,5\n2.5\n", said), 0);
  const std::string prompt = message::kPrompt;
  const std::string refusal =
      "Bledna wysokosc tekstu: 2,5 (separator dziesietny to kropka, np. "
      "2.5)\n";
  EXPECT_EQ(fake_folder().on_terminal, prompt + refusal + prompt);
  EXPECT_EQ(said.substr(said.find(prompt)),
            prompt + "\n" + refusal + prompt + "\n");

  // The input ended there: the terminal's line is ended too.
  reset_fake_folder();
  fake_folder().in = {{"a.txt", kRecord}};
  fake_folder().terminal_input = true;
  EXPECT_EQ(run_program({}, "", said), 1);
  EXPECT_EQ(fake_folder().on_terminal, prompt + "\n");
}

// The window waits for an ENTER typed once its question shows: what was
// typed ahead is dropped before the question, never after it.
TEST(Program, TheEnterAfterTheQuestionCounts) {
  reset_fake_folder();
  fake_folder().in = {{"a.txt", kRecord}};
  fake_folder().own_window = true;
  std::string said, left;
  EXPECT_EQ(run_program({}, "2.5\n\nrest", said, &left), 0);
  ASSERT_EQ(fake_folder().said_when_discarding.size(), 1u);
  EXPECT_EQ(fake_folder().said_when_discarding[0].find(message::kCloseWindow),
            std::string::npos);
  EXPECT_NE(said.find(message::kCloseWindow), std::string::npos);
  EXPECT_EQ(left, "rest");
}

// An option the program does not know is named in what a terminal may
// show, whatever it holds; an empty word is no option to name. Either way
// the usage text follows, and nothing is converted.
TEST(Program, WordsItDoesNotKnow) {
  const struct {
    std::string word;
    std::string said;
  } kCases[] = {
      {"-x", "Nieznana opcja: -x\n\n"},
      {"--\x1b[2J\xc2\x9b\xc0\xaf", "Nieznana opcja: --?[2J???\n\n"},
      {"", ""},
  };
  for (const auto& c : kCases) {
    reset_fake_folder();
    fake_folder().in = {{"a.txt", kRecord}};
    std::string said;
    EXPECT_EQ(run_program({c.word}, "2.5\n", said), 2) << c.word;
    EXPECT_EQ(said.substr(0, said.find("czolowki 1.0.0")), c.said) << c.word;
    EXPECT_TRUE(fake_folder().out.empty()) << c.word;
  }
}

}  // namespace
