// The read-mes against the program's own texts: README.md's table of
// messages holds every message the program lists and no other, and the
// read-mes that go with the program quote every one of them; and the
// latter fit an 80-column window. The preview page, too, knows every
// reason the run gives, to show it with its Polish letters.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "messages.h"

namespace {

// The first cells, between backquotes, of the table rows of the section
// `heading` of the read-me at `path`.
std::set<std::string> table_messages(const std::string& path,
                                     const std::string& heading) {
  std::ifstream file(path);
  EXPECT_TRUE(file.good()) << path;
  std::set<std::string> found;
  bool inside = false;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("#", 0) == 0) inside = line == heading;
    if (!inside || line.rfind("| `", 0) != 0) continue;
    const std::size_t end = line.find("` |");
    if (end != std::string::npos) found.insert(line.substr(3, end - 3));
  }
  return found;
}

// A message as a table shows it: its first line, and " ..." where more
// lines follow.
std::string as_listed(const std::string& text) {
  const std::size_t end = text.find('\n');
  return end == std::string::npos ? text : text.substr(0, end) + " ...";
}

TEST(ReadMe, TheTableOfMessagesIsTheProgramsOwn) {
  std::set<std::string> program;
  for (const char* text : message::listed_messages())
    program.insert(as_listed(text));
  const std::set<std::string> table =
      table_messages(CZOLOWKI_SOURCE_DIR "/README.md", "## Messages");
  for (const std::string& text : program)
    EXPECT_EQ(table.count(text), 1u) << "not in README.md: " << text;
  for (const std::string& text : table)
    EXPECT_EQ(program.count(text), 1u) << "not the program's: " << text;
}

// The lines of the file at `path`, without their line ends and the blanks
// around them (and the byte-order mark before the first).
std::vector<std::string> trimmed_lines(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file.good()) << path;
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (lines.empty() && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    const std::size_t start = line.find_first_not_of(" \t\r");
    const std::size_t end = line.find_last_not_of(" \t\r");
    lines.push_back(
        start == std::string::npos ? "" : line.substr(start, end - start + 1));
  }
  return lines;
}

// `text` with its words in capitals as CZYTAJ.txt spells them.
std::string in_polish(std::string text) {
  for (const auto& [english, polish] :
       {std::pair<std::string, std::string>{"NAME", "NAZWA"},
        {"TEXT", "TEKST"},
        {"PATH", "SCIEZKA"}}) {
    for (std::size_t at; (at = text.find(english)) != std::string::npos;)
      text.replace(at, english.size(), polish);
  }
  return text;
}

// The read-mes that go with the program, as each system's package holds
// them.
const struct ReadMe {
  const char* path;
  bool polish;
  bool windows;
} kReadMes[] = {{CZOLOWKI_READ_ME_DIR "/windows/CZYTAJ.txt", true, true},
                {CZOLOWKI_READ_ME_DIR "/windows/README.txt", false, true},
                {CZOLOWKI_READ_ME_DIR "/linux/CZYTAJ.txt", true, false},
                {CZOLOWKI_READ_ME_DIR "/linux/README.txt", false, false}};

TEST(ReadMe, TheUsersReadMesQuoteEveryMessage) {
  for (const auto& read_me : kReadMes) {
    const std::vector<std::string> lines = trimmed_lines(read_me.path);
    const std::set<std::string> quoted(lines.begin(), lines.end());
    for (const char* text : message::listed_messages()) {
      // (The reason's line is named in a sentence, before the reasons.)
      if (std::string(text) == message::kReason) continue;
      std::istringstream message_lines(read_me.polish ? in_polish(text)
                                                      : std::string(text));
      for (std::string line; std::getline(message_lines, line);) {
        line.erase(0, line.find_first_not_of(' '));
        EXPECT_EQ(quoted.count(line), 1u)
            << read_me.path << " does not quote: " << line;
      }
    }
  }
}

// The number of characters of the UTF-8 `line`.
std::size_t characters(const std::string& line) {
  std::size_t n = 0;
  for (const unsigned char c : line) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(ReadMe, TheUsersReadMesFitEightyColumns) {
  for (const ReadMe& read_me : kReadMes) {
    const char* const path = read_me.path;
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file.good()) << path;
    int number = 0;
    for (std::string line; std::getline(file, line);) {
      ++number;
      if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      EXPECT_LE(characters(line), 80u) << path << ":" << number << ": " << line;
    }
  }
}

// The lines of the section of `lines` that starts with the heading
// `heading`, up to the next heading (a line of dashes under a line).
std::vector<std::string> section(const std::vector<std::string>& lines,
                                 const std::string& heading) {
  std::vector<std::string> found;
  bool inside = false;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const bool is_heading =
        !lines[i + 1].empty() && lines[i + 1].find_first_not_of('-') ==
                                     std::string::npos;
    if (is_heading) inside = lines[i] == heading;
    if (inside) found.push_back(lines[i]);
  }
  return found;
}

// Each system's read-me says how to run the program there: Linux's by
// ./czolowki and without a word of Windows in its running section,
// Windows' by czolowki.exe, with Explorer's unpacking and no ./czolowki.
TEST(ReadMe, EachSystemsReadMeRunsItsProgram) {
  for (const ReadMe& read_me : kReadMes) {
    const std::vector<std::string> running = section(
        trimmed_lines(read_me.path),
        read_me.polish ? "Jak go używać" : "Running it");
    ASSERT_FALSE(running.empty()) << read_me.path;
    std::string text;
    for (const std::string& line : running) text += line + "\n";
    const auto has = [&text](const char* word) {
      return text.find(word) != std::string::npos;
    };
    if (read_me.windows) {
      EXPECT_TRUE(has("czolowki.exe")) << read_me.path;
      EXPECT_TRUE(has("C:\\Programy\\czolowki-")) << read_me.path;
      EXPECT_FALSE(has("./czolowki")) << read_me.path;
      EXPECT_FALSE(has("tar xf")) << read_me.path;
    } else {
      EXPECT_TRUE(has("./czolowki")) << read_me.path;
      EXPECT_TRUE(has("tar xf czolowki-")) << read_me.path;
      EXPECT_TRUE(has(".local/bin")) << read_me.path;
      for (const char* windows : {"czolowki.exe", "C:\\", ".bat", "Eksplorator",
                                  "Explorer", ".zip"})
        EXPECT_FALSE(has(windows)) << read_me.path << " names " << windows;
    }
  }
}

// A reason the page does not know is shown as the run writes it, without
// its Polish letters.
TEST(ReadMe, ThePageKnowsEveryReason) {
  std::ifstream file(CZOLOWKI_SOURCE_DIR "/src/preview/page_words.js");
  ASSERT_TRUE(file.good());
  std::stringstream script;
  script << file.rdbuf();
  for (int f = static_cast<int>(Failure::none) + 1;
       f < static_cast<int>(Failure::kinds); ++f) {
    std::string text = reason_text(Why{static_cast<Failure>(f), 7});
    if (text.size() > 2 && text.compare(text.size() - 2, 2, " 7") == 0)
      text.back() = 'N';
    EXPECT_NE(script.str().find("\n  '" + text + "':"), std::string::npos)
        << "page_words.js has no Polish for: " << text;
  }
}

}  // namespace
