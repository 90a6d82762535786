#include "record_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch.h"
#include "label_line.h"
#include "memory_source.h"
#include "oracle.h"
#include "recorder.h"
#include "utf8_forms.h"

namespace {

// What `file` gives through the loop in blocks of `size`, one by one and on
// the fastest batch path, which must agree; `end` is how it ended.
std::string seen(const std::string& file, std::size_t size,
                 FileEnd* end = nullptr) {
  std::string first;
  for (const BatchPath* path :
       {static_cast<const BatchPath*>(nullptr), &fastest_batch_path()}) {
    const Loop loop = make_loop(2.5, path);
    MemorySource in(file, size);
    Recorder to;
    const FileEnd how = read_records(*loop, in, {&to});
    EXPECT_EQ(to.problems, "");
    if (end != nullptr) *end = how;
    if (path == nullptr) {
      first = to.text;
    } else {
      EXPECT_EQ(to.text, first) << "on the " << path->name << " path";
    }
  }
  return first;
}

// What the line `line` (ASCII, the first of its file) gives, read the
// plainest way (oracle.h): its label line, or why it gives none.
std::string label_of(const std::string& line) {
  FileEnd end;
  return file_stream(line, 2.5, end);
}

// `record` with `piece` in the place of its column `column`.
std::string with_piece(const std::string& record, std::size_t column,
                       const std::string& piece) {
  return record.substr(0, column) + piece + record.substr(column + 1);
}

const std::string kMark = "\xEF\xBB\xBF";

// The surveyor's record with a point code in the columns between the first
// two fields, in ANSI, UTF-8 and UTF-8 with a mark: the same label line.
TEST(RecordLoop, APointCodeWithAPolishLetter) {
  const std::string label =
      "5612349.01\t7498769.05\t2.50\t323.1301\t\"-9.80-\"\r\n";
  for (const std::string& file :
       {std::string("5612345.67  s\xB3up  7498765.43        5612351.55  "
                    "      7498773.27\r\n"),
        std::string("5612345.67  s\xC5\x82up  7498765.43        5612351.55  "
                    "      7498773.27\r\n"),
        kMark + "5612345.67  s\xC5\x82up  7498765.43        5612351.55  "
                "      7498773.27\r\n"}) {
    for (std::size_t size = 1; size <= file.size(); ++size)
      ASSERT_EQ(seen(file, size), label) << file << ", blocks of " << size;
  }
}

// `text` with each byte beyond ASCII as '?', which no field reads as part
// of a number, as a byte of the columns beyond ASCII reads.
std::string ascii_only(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (static_cast<unsigned char>(c) >= 0x80) c = '?';
  return out;
}

// Each form of UTF-8 and each Polish letter in ANSI, in each column
// between the first two fields, where it moves the fields after it by as
// many columns as it takes, and the number of the first field beside it
// may go on into it: with a mark, the columns an editor shows it in (one
// for a character, one for each maximal part of what is not UTF-8);
// without one, a column a byte where the file is not UTF-8, and one column
// a character where it is.
TEST(RecordLoop, PiecesInTheColumnsOfAField) {
  std::vector<Utf8Form> forms;
  for (const Utf8Form& f : kUtf8Forms)
    if (f.bytes.find_first_of("\r\n\x1a") == std::string::npos)
      forms.push_back(f);
  for (const char* ansi :
       {"\xB9", "\xE6", "\xEA", "\xB3", "\xF1", "\xF3", "\x9C", "\x9F", "\xBF",
        "\xA5", "\xC6", "\xCA", "\xA3", "\xD1", "\xD3", "\x8C", "\x8F", "\xAF"})
    forms.push_back({"a letter in ANSI", ansi, "\x81", "?", false});
  // Every field fills its columns: a field moved by a column loses a digit.
  const std::string record =
      "5612345.67        7498765.43        5612351.55        7498773.27";
  for (const Utf8Form& p : forms) {
    for (std::size_t column = 10; column < 18; ++column) {
      const std::string line = with_piece(record, column, p.bytes);
      const std::string as_shown =
          label_of(with_piece(record, column, ascii_only(p.columns)));
      const std::string a_byte_each =
          label_of(with_piece(record, column, ascii_only(p.bytes)));
      // With the line split wherever a block may end in it.
      for (std::size_t size :
           {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{19},
            std::size_t{20}, std::size_t{21}, std::size_t{1000}}) {
        EXPECT_EQ(seen(kMark + line + "\r\n", size), as_shown)
            << p.what << " in column " << column << ", with a mark, blocks of "
            << size;
        EXPECT_EQ(seen(line + "\r\n", size),
                  p.well_formed ? as_shown : a_byte_each)
            << p.what << " in column " << column << ", blocks of " << size;
      }
    }
  }
}

// The whole text decides, as an editor decides when it opens the file: a
// letter in UTF-8 early on and a byte that is not UTF-8 much later, and
// the file is read a byte a column from its first line on; the same file
// without that byte is UTF-8 throughout.
TEST(RecordLoop, TheWholeTextDecides) {
  const std::string ascii =
      "    100.00            200.00            103.00            204.00";
  const std::string record =
      "5612345.67  s\xC5\x82up  7498765.43        5612351.55        7498773.27";
  const std::string plain =  // the same, one column a byte
      "5612345.67  sXXup  7498765.43        5612351.55        7498773.27";
  std::string utf8, broken, a_byte_each, one_column;
  for (int line = 1; line <= 6000; ++line) {
    const bool lettered = line == 3;
    utf8 += (lettered ? record : ascii) + "\r\n";
    broken +=
        (lettered ? record : ascii) + (line == 5000 ? "\xB3" : "") + "\r\n";
    a_byte_each +=
        (lettered ? plain : ascii) + (line == 5000 ? "X" : "") + "\r\n";
    one_column += (lettered ? with_piece(plain, 13, "") : ascii) + "\r\n";
  }
  ASSERT_NE(seen(a_byte_each, 1 << 16), seen(one_column, 1 << 16));
  for (std::size_t size : {std::size_t{1 << 16}, std::size_t{4096},
                           std::size_t{100}, broken.size()}) {
    EXPECT_EQ(seen(broken, size), seen(a_byte_each, size))
        << "blocks of " << size;
    EXPECT_EQ(seen(utf8, size), seen(one_column, size)) << "blocks of " << size;
  }
  // What comes after a 0x1A is not text, and does not decide.
  EXPECT_EQ(seen(utf8 + "\x1A\xB3", 4096), seen(one_column, 4096));
}

// A second byte-order mark is a character of the text, one column; a
// UTF-16 text takes only its first one as a mark.
TEST(RecordLoop, OnlyTheFirstMarkIsAMark) {
  const std::string line =
      "    100.00            200.00            103.00            204.00\r\n";
  const std::string shifted = "?" + line.substr(1);
  for (std::size_t size = 1; size <= 8; ++size) {
    EXPECT_EQ(seen(kMark + line, size), label_of(line));
    EXPECT_EQ(seen(kMark + kMark + line.substr(1), size),
              label_of(shifted.substr(0, shifted.size() - 2)))
        << "blocks of " << size;
  }
  std::string utf16 = "\xFF\xFE\xFF\xFE";
  for (char c : line.substr(1)) utf16 += std::string{c, '\0'};
  EXPECT_EQ(seen(utf16, 5), label_of(shifted.substr(0, shifted.size() - 2)));
}

// The start of a mark is no mark: "\xEF\xBB" and another byte are text,
// a column each.
TEST(RecordLoop, TheStartOfAMarkIsText) {
  const std::string record =
      "   100.00            200.00            103.00            204.00";
  for (const std::string start : {"\xEF\xBB ",
                                  "\xEF\xBB"
                                  "5",
                                  "\xEF "}) {
    const std::string line = start + record.substr(start.size());
    for (std::size_t size = 1; size <= 8; ++size)
      EXPECT_EQ(seen(line + "\r\n", size),
                label_of(std::string(start.size(), '?') +
                         record.substr(start.size())))
          << "blocks of " << size;
  }
}

// What decides whether a file is UTF-8 is its text: up to a 0x1A in the
// block of its first letter too, and to its end, where it must not end
// inside a character.
TEST(RecordLoop, TheTextDecidesToItsEnd) {
  // The second field moves by a column where the letter takes two.
  const std::string utf8 =
      "5612345.67 s\xC5\x82up 7498765.43        5612351.55        7498773.27";
  const std::string one_column =
      "5612345.67 sXup 7498765.43        5612351.55        7498773.27";
  const std::string two_columns =
      "5612345.67 sXXup 7498765.43        5612351.55        7498773.27";
  ASSERT_NE(seen(one_column + "\r\n", 4096), seen(two_columns + "\r\n", 4096));
  for (std::size_t size : {std::size_t{5}, std::size_t{4096}}) {
    EXPECT_EQ(seen(utf8 + "\r\n\x1A\xB3\xB3", size),
              seen(one_column + "\r\n", size))
        << "ANSI after a 0x1A, blocks of " << size;
    EXPECT_EQ(seen(utf8 + "\r\n\x1A\xC5", size),
              seen(one_column + "\r\n", size))
        << "a character cut short after a 0x1A, blocks of " << size;
    EXPECT_EQ(seen(utf8 + "\r\nx\xC5", size),
              seen(two_columns + "\r\nxX", size))
        << "a text that ends inside a character, blocks of " << size;
    EXPECT_EQ(seen(utf8 + "\r\nx\xC5\x1A", size),
              seen(two_columns + "\r\nxX", size))
        << "a text that ends inside a character at a 0x1A, blocks of " << size;
  }
}

// What is not UTF-16 in a block, and every block after it: the file is
// not read on. Where its text has ended before, it is no matter.
TEST(RecordLoop, WhatIsNotUtf16) {
  std::string utf16 = "\xFF\xFE";
  const std::string line =
      "    100.00            200.00            103.00            204.00\r\n";
  for (int i = 0; i < 2000; ++i)
    for (char c : line) utf16 += std::string{c, '\0'};
  std::string broken = utf16;
  broken.insert(2 + 2 * 100, std::string("\x00\xDC", 2));
  // A line that gives no label, far after the break.
  std::string late = broken;
  for (char c : std::string("late\r\n")) late += std::string{c, '\0'};
  for (std::size_t size : {std::size_t{7}, std::size_t{4096},
                           std::size_t{1 << 16}, broken.size()}) {
    FileEnd end;
    seen(broken, size, &end);
    EXPECT_EQ(end, FileEnd::not_utf16) << "blocks of " << size;
    // Nothing after the block of the break is handed on, nor read.
    const Loop loop = make_loop(2.5, nullptr);
    MemorySource in(late, size);
    Recorder to;
    EXPECT_EQ(read_records(*loop, in, {&to}), FileEnd::not_utf16);
    EXPECT_EQ(to.text.find("incomplete"), std::string::npos)
        << "blocks of " << size;
    if (size < late.size() / 2) {
      EXPECT_LE(in.at, (2 + 2 * 100) / size * size + 2 * size)
          << "blocks of " << size;
    }
    seen(utf16 + "\x1A", size, &end);
    EXPECT_EQ(end, FileEnd::not_utf16) << "an odd byte, blocks of " << size;
    seen(utf16 + std::string("\x1A\0\x00\xDC", 4), size, &end);
    EXPECT_EQ(end, FileEnd::read) << "after the text, blocks of " << size;
  }
}

// Label bytes go on in whole blocks of kLabelBlock; once the receiver
// takes no more, nothing more is handed on, and nothing more is read.
TEST(RecordLoop, NothingMoreOnceTheReceiverTakesNoMore) {
  const std::string line =
      "    100.00            200.00            103.00            204.00\r\n";
  std::string file;
  for (int i = 0; i < 20000; ++i) file += line;
  const std::string label = label_of(line);
  for (const BatchPath* path :
       {static_cast<const BatchPath*>(nullptr), &fastest_batch_path()}) {
    const Loop loop = make_loop(2.5, path);
    MemorySource in(file, 4096);
    Recorder to;
    EXPECT_EQ(read_records(*loop, in, {&to}), FileEnd::read);
    EXPECT_EQ(to.bytes, to.text);
    EXPECT_EQ(to.text.size(), 20000 * label.size());

    MemorySource again(file, 4096);
    Recorder refusing;
    refusing.take = false;
    EXPECT_EQ(read_records(*loop, again, {&refusing}), FileEnd::refused);
    EXPECT_EQ(refusing.bytes.size(), kLabelBlock);
    EXPECT_LT(again.blocks, static_cast<long>(file.size() / 4096));
  }
}

}  // namespace
