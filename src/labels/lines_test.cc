#include "lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Line {
  std::string text;
  long number;
  bool operator==(const Line& o) const {
    return text == o.text && number == o.number;
  }
};

// The lines of `file` fed in blocks of `size` bytes, up to where `stop_at`
// (if any) makes take say stop.
std::vector<Line> lines_of(const std::string& file, std::size_t size,
                           const std::string& stop_at = "\x01") {
  std::vector<Line> seen;
  auto take = [&](std::string_view line, long number) {
    seen.push_back({std::string(line), number});
    return line != stop_at;
  };
  Lines lines;
  bool more = true;
  for (std::size_t at = 0; more && at < file.size(); at += size)
    more = split(lines, std::string_view(file).substr(at, size), take);
  if (more) take_last_line(lines, take);
  return seen;
}

TEST(Lines, LineEnds) {
  const std::string file = "a\r\nb\n\r\n\n\rc\r\rd\r\n\r\re";
  const std::vector<Line> expected = {{"a", 1}, {"b", 2},        {"", 3},
                                      {"", 4},  {"\rc\r\rd", 5}, {"\r\re", 6}};
  for (std::size_t size = 1; size <= file.size(); ++size)
    EXPECT_EQ(lines_of(file, size), expected) << "blocks of " << size;
}

TEST(Lines, LastLineWithoutLineEndAndNothingAfterTheLastLineEnd) {
  EXPECT_EQ(lines_of("x\ny", 4), (std::vector<Line>{{"x", 1}, {"y", 2}}));
  EXPECT_EQ(lines_of("x\ny\n", 4), (std::vector<Line>{{"x", 1}, {"y", 2}}));
  EXPECT_EQ(lines_of("", 4), std::vector<Line>{});
  // A lone CR at the very end is not a line end.
  EXPECT_EQ(lines_of("x\r", 1), (std::vector<Line>{{"x\r", 1}}));
}

TEST(Lines, LongLinesKeepTheirStartOnly) {
  const std::string start(kKeptOfLine, 's');
  const std::string file = start + std::string(100000, 'x') + "\r\nshort\r\n";
  for (std::size_t size : {std::size_t{1}, std::size_t{7}, std::size_t{64},
                           std::size_t{65}, std::size_t{4096}, file.size()}) {
    const std::vector<Line> seen = lines_of(file, size);
    ASSERT_EQ(seen.size(), 2u) << "blocks of " << size;
    EXPECT_EQ(seen[0].text.substr(0, kRecordLength),
              start.substr(0, kRecordLength))
        << "blocks of " << size;
    EXPECT_EQ(seen[1], (Line{"short", 2})) << "blocks of " << size;
  }
  // The CR of a line exactly as long as what is kept still ends it.
  const std::string exact(kKeptOfLine - 1, 'e');
  for (std::size_t size : {std::size_t{1}, std::size_t{3}, std::size_t{100}})
    EXPECT_EQ(lines_of(exact + "\r\n", size), (std::vector<Line>{{exact, 1}}))
        << "blocks of " << size;
}

// Lines of every length around the usual record line of 64 columns, with
// either line end, come out in order with their record columns, in one
// block (whole) and in many (where a line runs across blocks, its start).
TEST(Lines, LinesAroundTheUsualLength) {
  std::string file;
  std::vector<std::string> expected;
  for (std::size_t length = 60; length <= 70; ++length) {
    for (const char* ending : {"\r\n", "\n"}) {
      std::string line(length, 'x');
      line[length / 2] = '\r';  // a CR inside a line is part of it
      line[length - 1] = static_cast<char>('a' + length - 60);
      file += line + ending;
      expected.push_back(line);
    }
  }
  EXPECT_EQ(lines_of(file, file.size()).size(), expected.size());
  for (std::size_t size :
       {file.size(), std::size_t{66}, std::size_t{67}, std::size_t{130}}) {
    const std::vector<Line> seen = lines_of(file, size);
    ASSERT_EQ(seen.size(), expected.size()) << "blocks of " << size;
    for (std::size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].number, static_cast<long>(i + 1))
          << "blocks of " << size;
      EXPECT_EQ(seen[i].text.substr(0, kRecordLength),
                expected[i].substr(0, kRecordLength))
          << "line " << i + 1 << ", blocks of " << size;
      if (size == file.size()) {
        EXPECT_EQ(seen[i].text, expected[i]) << "line " << i + 1;
      }
    }
  }
}

// Usual record lines, with either line end, fed in blocks of every size
// up to two lines: wherever a block ends, inside the columns, at the CR or
// at the LF, each line comes out whole and nothing is read past the block.
TEST(Lines, UsualLinesWhereverABlockEnds) {
  std::string file;
  std::vector<Line> expected;
  for (long i = 1; i <= 12; ++i) {
    std::string line(kRecordLength, static_cast<char>('a' + i));
    file += line + (i % 3 == 0 ? "\n" : "\r\n");
    expected.push_back({line, i});
  }
  for (std::size_t size = 1; size <= 2 * (kRecordLength + 2); ++size)
    EXPECT_EQ(lines_of(file, size), expected) << "blocks of " << size;
}

TEST(Lines, OldTextRules) {
  const struct {
    const char* block;
    const char* text;
    bool ended;
  } kCases[] = {
      {"a\r\nb\r\n", "a\r\nb\r\n", false},
      {"a\r\n\x1A", "a\r\n", true},
      {"a\r\n\x1A\nb", "a\r\n", true},
      {"ab\x1A"
       "cd\n\x1A",
       "ab", true},
      {"\x1A", "", true},
  };
  for (const auto& c : kCases) {
    bool ended = false;
    EXPECT_EQ(before_end_of_text(c.block, ended), c.text) << c.block;
    EXPECT_EQ(ended, c.ended) << c.block;
  }
}

TEST(Lines, StopsWhereTakeSaysSo) {
  for (std::size_t size = 1; size <= 9; ++size)
    EXPECT_EQ(lines_of("a\nb\nc\nd", size, "b"),
              (std::vector<Line>{{"a", 1}, {"b", 2}}))
        << "blocks of " << size;
}

}  // namespace
