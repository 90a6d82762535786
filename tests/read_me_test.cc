// The read-me's table of messages against the program's own texts: every
// message the program lists is in the table as it stands there, and the
// table holds no message the program does not have.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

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
  for (const char* text : message::kListed) program.insert(as_listed(text));
  const std::set<std::string> table =
      table_messages(CZOLOWKI_SOURCE_DIR "/README.md", "## Messages");
  for (const std::string& text : program)
    EXPECT_EQ(table.count(text), 1u) << "not in README.md: " << text;
  for (const std::string& text : table)
    EXPECT_EQ(program.count(text), 1u) << "not the program's: " << text;
}

}  // namespace
