// The fast conversion against the straightforward one: the same values, bit
// for bit, and the same label bytes, over awkward fields and over hundreds of
// thousands of generated and mutated fields and records.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "arctan.h"
#include "batch.h"
#include "cp1250.h"
#include "encoding.h"
#include "fixed.h"
#include "height.h"
#include "helpers.h"
#include "label_line.h"
#include "labels.h"
#include "lines.h"
#include "number.h"
#include "oracle.h"
#include "page_data.h"
#include "utf8.h"
#include "written.h"

namespace {

bool same(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

const char* const kAwkward[] = {
    "",
    " ",
    "\t",
    "-",
    "+",
    ".",
    "-.",
    "+.e1",
    "0",
    "-0",
    "-0.0",
    "00000000.5",
    "5.",
    ".5",
    "1e",
    "1e+",
    "1e-",
    "1E5",
    "1e-5",
    "12.5e",
    "1.5e3x",
    "1,5",
    "12.5.3",
    "--5",
    "+-5",
    "- 5",
    " 5 6",
    "\v7",
    "\f8",
    "\r9",
    "1e999",
    "-1e999",
    "1e-999",
    "-1e-999",
    "2e-308",
    "4.9e-324",
    "2.4e-324",
    "1.7976931348623157e308",
    "1.8e308",
    "9007199254740993",
    "0.1",
    "0.30000000000000004",
    "123456789012345678901234567890",
    "99999999.99",
    "1234567.123",
    "12345678",
    "123456789",
    "1234567890",
    ".1234567",
    ".12345678",
    "5612345.67",
    "-7498765.4",
    "+000.0001",
    "inf",
    "nan",
    "0x10",
    "1_000",
    "\2005",  // the byte 0x80, then 5
    "5\x80",
    "e5",
};

TEST(Differential, AwkwardFields) {
  for (const char* field : kAwkward) {
    const double fast = zamiana(field);
    const double plain = zamiana_stream(field);
    EXPECT_TRUE(same(fast, plain))
        << '"' << field << "\": " << fast << " against " << plain;
  }
}

// A field of characters that numbers are made of, and a few that stop them.
std::string random_field(Dice& dice) {
  static const char kAlphabet[] = "0123456789000000000......  --++eE,x\t";
  std::string field;
  const int length = dice.below(13);
  for (int i = 0; i < length; ++i)
    field += kAlphabet[dice.below(sizeof kAlphabet - 1)];
  return field;
}

// A coordinate as the field computers write it, with two decimals.
std::string coordinate(Dice& dice) {
  char text[32];
  const long long hundredths = 540000000 + dice.below(220000000);
  std::snprintf(text, sizeof text, "%lld.%02lld", hundredths / 100,
                hundredths % 100);
  return text;
}

// `s` with one character changed, inserted or removed, now and then.
std::string mutated(Dice& dice, std::string s) {
  static const char kNoise[] = "0123456789. -+eE,\t\r\x01\xff";
  const int kind = dice.below(4);
  const std::size_t at = s.empty() ? 0 : dice.below(static_cast<int>(s.size()));
  const char c = kNoise[dice.below(sizeof kNoise - 1)];
  if (kind == 1 && !s.empty()) s[at] = c;
  if (kind == 2) s.insert(s.begin() + at, c);
  if (kind == 3 && !s.empty()) s.erase(at, 1);
  return s;
}

TEST(Differential, GeneratedFields) {
  Dice dice{1};
  for (int i = 0; i < 300000; ++i) {
    const std::string field =
        i % 2 == 0 ? random_field(dice) : mutated(dice, coordinate(dice));
    const double fast = zamiana(field);
    const double plain = zamiana_stream(field);
    ASSERT_TRUE(same(fast, plain))
        << '"' << field << "\": " << fast << " against " << plain;
  }
}

// A record line in columns, fields right- or left-aligned, sometimes
// mutated, sometimes cut short or run on past the columns.
std::string record_line(Dice& dice) {
  std::string line;
  for (int f = 0; f < 4; ++f) {
    std::string field = coordinate(dice);
    if (f % 2 == 1) field[0] = '7';  // Y like the 2000 grid: 7 400 000 on
    if (dice.below(8) == 0) field = mutated(dice, field);
    if (dice.below(50) == 0) field = random_field(dice);
    const std::string padding(field.size() < 10 ? 10 - field.size() : 0, ' ');
    line += dice.below(2) == 0 ? padding + field : field + padding;
    line.resize(10 + f * kFieldStep, ' ');
    if (f < 3)
      line += std::string(kFieldStep - kFieldWidth,
                          dice.below(20) == 0 ? '9' : ' ');
  }
  if (dice.below(10) == 0) line.resize(dice.below(70));
  if (dice.below(10) == 0) line += "  extra text";
  return line;
}

// A record line of a segment that runs nearly along an axis, as along a
// street: a long way one way, a few centimetres to metres the other, where
// the arctangent's argument is small and the angle lies next to 0, 90, 270
// or 360.
std::string near_axis_line(Dice& dice) {
  const long long x1 = 540000000 + dice.below(220000000);
  const long long y1 = 740000000 + dice.below(20000000);
  long long along = 50000 + dice.below(2000000);
  long long across = dice.below(2000);
  if (dice.below(2) == 0) along = -along;
  if (dice.below(2) == 0) across = -across;
  if (dice.below(2) == 0) std::swap(along, across);
  char line[80];
  std::snprintf(line, sizeof line,
                "%10.2f        %10.2f        %10.2f        %10.2f", x1 / 100.0,
                y1 / 100.0, (x1 + along) / 100.0, (y1 + across) / 100.0);
  return line;
}

TEST(Differential, GeneratedRecordsAndTheirLabelLines) {
  const double heights[] = {2.5, 1, -1.5, 0, 0.125, 3.3333, 1e-3};
  Dice dice{2};
  for (int i = 0; i < 200000; ++i) {
    std::string line = i % 4 == 1 ? near_axis_line(dice) : record_line(dice);
    if (i % 3 == 0 && line.size() >= 64) {  // a short segment
      line.replace(36, 10, line.substr(0, 10));
      if (line.size() > 63) line[63] = static_cast<char>('0' + dice.below(10));
    }
    Record fast, plain;
    const bool is_record = record(line, fast);
    std::string doubt;
    ASSERT_EQ(is_record, line_stream(line, plain, doubt).empty())
        << '"' << line << '"';
    if (!is_record) continue;
    ASSERT_TRUE(same(fast.X1, plain.X1) && same(fast.Y1, plain.Y1) &&
                same(fast.X2, plain.X2) && same(fast.Y2, plain.Y2))
        << '"' << line << '"';
    const double a = heights[dice.below(7)];
    std::string out;
    const std::string expected = label_stream(plain, a, label_offset(a));
    if (!label_line(out, fast, a)) {
      // Declined only where plain arithmetic runs out of finite numbers.
      ASSERT_FALSE(finite_text(expected)) << '"' << line << '"';
      continue;
    }
    ASSERT_TRUE(finite_text(out)) << '"' << line << '"';
    ASSERT_EQ(out, expected) << '"' << line << '"';
  }
}

// Every record made of coordinates at the edges: zero of either sign, a
// negative value that rounds to zero, realistic ones, differences beyond a
// float, squares beyond a double, the largest doubles. A label line is
// written exactly where the plain arithmetic gives only finite numbers,
// and then it is the plain one.
TEST(Differential, RecordsAtTheEdgesOfTheNumbers) {
  const double kEdges[] = {0, -0.0, -0.004, 0.004, 5600000.01, -7400000.5,
                           3.4e38, -3.5e38, 1e39, -1e39,
                           // the largest float, just above it, and the
                           // least that rounds to infinity
                           3.4028234663852886e38, 3.4028235e38, 0x1.ffffffp127,
                           1e200, 1.7e308, -1.7976931348623157e308};
  for (double X1 : kEdges) {
    for (double Y1 : kEdges) {
      for (double X2 : kEdges) {
        for (double Y2 : kEdges) {
          const Record r{X1, Y1, X2, Y2};
          std::string out;
          const std::string expected = label_stream(r, 2.5, 0.5);
          const bool written = label_line(out, r, 2.5);
          ASSERT_EQ(written, finite_text(expected))
              << X1 << ' ' << Y1 << ' ' << X2 << ' ' << Y2 << ": " << expected;
          if (written) {
            ASSERT_EQ(out, expected)
                << X1 << ' ' << Y1 << ' ' << X2 << ' ' << Y2;
          }
        }
      }
    }
  }
}

// Numbers on and beside the rounding ties of fixed-point notation, at every
// magnitude a label line can hold.
TEST(Differential, FixedPointNearTies) {
  Dice dice{3};
  for (int i = 0; i < 300000; ++i) {
    const int digits = dice.below(2) == 0 ? 2 : 4;
    const double scale = digits == 2 ? 100 : 10000;
    const double whole = static_cast<double>(dice.next() % 1000000000000u);
    double v;
    switch (dice.below(4)) {
      case 0:  // an exact binary tie, where the binary allows one
        v = (std::floor(whole / 1024) + 0.5) / 8;
        break;
      case 1:  // the decimal tie, as near as a double gets to it
        v = (whole + 0.5) / scale;
        break;
      case 2:  // just beside it
        v = std::nextafter((whole + 0.5) / scale, dice.below(2) ? 0.0 : 1e300);
        break;
      default:
        v = std::ldexp(whole, -dice.below(40));
    }
    if (dice.below(4) == 0) v = -v;
    char text[kFixedMax];
    const std::string fast(text, fixed(text, v, digits));
    std::ostringstream plain;
    plain << std::fixed << std::setprecision(digits) << v;
    ASSERT_EQ(fast, plain.str()) << std::hexfloat << v;
  }
}

// The batch paths this processor runs; those it does not are named once.
std::vector<const BatchPath*> batch_paths() {
  std::vector<const BatchPath*> paths;
  for (const BatchPath* path : kBatchPaths) {
    if (can_run(*path)) {
      paths.push_back(path);
    } else {
      static bool told = false;
      if (!told) std::printf("not run here: the %s batch\n", path->name);
      told = true;
    }
  }
  return paths;
}

// A record line of the usual shape whose fields are `fields`, each
// right-aligned in its columns, with CR LF.
std::string usual_line(const std::string (&fields)[4]) {
  std::string line;
  for (const std::string& field : fields) {
    line += std::string(field.size() < 10 ? 10 - field.size() : 0, ' ') + field;
    line += std::string(kFieldStep - kFieldWidth, ' ');
  }
  line.resize(kRecordLength);
  return line + "\r\n";
}

// Lines of every kind, mixed: generated records (mutated, cut short, run
// on), segments along an axis, coinciding points, ties of the insertion
// point's rounding, numbers beyond the usual range, in both line ends.
std::string mixed_file(Dice& dice, int lines) {
  std::string file;
  for (int i = 0; i < lines; ++i) {
    std::string line;
    switch (dice.below(8)) {
      case 0:
        line = near_axis_line(dice);
        break;
      case 1: {  // a point taken twice, or a segment of a few centimetres
        const std::string p = coordinate(dice);
        std::string q = p;
        q.back() = static_cast<char>('0' + dice.below(3));
        line = usual_line({p, "7" + p.substr(1), q, "7" + p.substr(1)});
        line.resize(line.size() - 2);
        break;
      }
      case 3: {  // a local grid around 0: negative values, and -0.00
        std::string fields[4];
        for (std::string& field : fields) {
          char text[16];
          std::snprintf(text, sizeof text, "%.2f",
                        (dice.below(2001) - 1000) / 100.0);
          field = text;
        }
        line = usual_line(fields).substr(0, kRecordLength);
        break;
      }
      case 2:  // insertion points on a half hundredth, and large numbers
        line = usual_line({
                              "100",
                              "200",
                              "100.25",
                              "200",
                          })
                   .substr(0, kRecordLength);
        if (dice.below(2) == 0) line.replace(36, 10, " 999999999");
        if (dice.below(4) == 0) line.replace(0, 10, "-21474836.");
        break;
      default:
        line = record_line(dice);
    }
    if (line.empty()) line = "x";  // an empty line would end the file here
    file += line + (dice.below(3) == 0 ? "\n" : "\r\n");
  }
  return file;
}

// The batch writes the same label lines and leaves out the same lines as
// the one-by-one way, and as the plain stream conversion, on every path,
// whatever the blocks a file is read in.
TEST(Batch, SameLinesAsOneByOneOnEveryPath) {
  Dice dice{4};
  const std::string file = mixed_file(dice, 20000);
  for (double a : {2.5, -1.5, 0.0, 3.3333}) {
    const Written expected =
        written(file, file.size(), Way::kOneByOne, nullptr, a);
    ASSERT_EQ(expected.text,
              written(file, file.size(), Way::kStreams, nullptr, a).text);
    for (const BatchPath* path : batch_paths()) {
      for (std::size_t size :
           {file.size(), std::size_t{65536}, std::size_t{4096},
            std::size_t{1000}, std::size_t{137}, std::size_t{70},
            std::size_t{66}}) {
        const Written got = written(file, size, Way::kBatches, path, a);
        ASSERT_EQ(got.text, expected.text)
            << path->name << ", blocks of " << size;
        if (size >= 4096) {  // most usual lines went through the batch
          EXPECT_GT(got.batched, 20000 / 2)
              << path->name << ", blocks of " << size;
        }
      }
    }
  }
}

// The Polish letters, and their bytes in code page 1250.
const struct {
  char32_t letter;
  char cp1250;
} kPolish[] = {
    {U'\u0105', '\xB9'}, {U'\u0107', '\xE6'}, {U'\u0119', '\xEA'},
    {U'\u0142', '\xB3'}, {U'\u0144', '\xF1'}, {U'\u00F3', '\xF3'},
    {U'\u015B', '\x9C'}, {U'\u017A', '\x9F'}, {U'\u017C', '\xBF'},
    {U'\u0104', '\xA5'}, {U'\u0106', '\xC6'}, {U'\u0118', '\xCA'},
    {U'\u0141', '\xA3'}, {U'\u0143', '\xD1'}, {U'\u00D3', '\xD3'},
    {U'\u015A', '\x8C'}, {U'\u0179', '\x8F'}, {U'\u017B', '\xAF'},
};

// `text`, ASCII and Polish letters, as an editor saves it: as ANSI (code
// page 1250), as UTF-8, as UTF-16 with its byte-order mark.
std::string as_cp1250(const std::u32string& text) {
  std::string bytes;
  for (char32_t c : text) {
    char byte = static_cast<char>(c);
    for (const auto& p : kPolish)
      if (p.letter == c) byte = p.cp1250;
    bytes += byte;
  }
  return bytes;
}
std::string as_utf8(const std::u32string& text) {
  std::string bytes;
  for (char32_t c : text) {
    if (c < 0x80) {
      bytes += static_cast<char>(c);
    } else {  // the letters are all below U+0800
      bytes += static_cast<char>(0xC0 | c >> 6);
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return bytes;
}
std::string as_utf16(const std::u32string& text, bool big_endian) {
  std::string bytes;
  for (char32_t c : U"\uFEFF" + text) {
    const char high = static_cast<char>(c >> 8), low = static_cast<char>(c);
    bytes += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// The lines of mixed_file with Polish letters in them: in the columns no
// field reads (a point code, a remark after the record), and now and then
// in a field, where it ends the number.
std::u32string lettered_file(Dice& dice, int lines) {
  const std::string ascii = mixed_file(dice, lines);
  std::u32string text;
  std::size_t at = 0;
  while (at < ascii.size()) {
    const std::size_t lf = ascii.find('\n', at);
    std::u32string line;
    for (std::size_t i = at; i < lf; ++i)  // its few bytes beyond ASCII too
      line += static_cast<unsigned char>(ascii[i]) < 0x80 ? ascii[i] : 'x';
    const bool cr = !line.empty() && line.back() == U'\r';
    if (cr) line.pop_back();
    for (int n = dice.below(4); n > 0 && line.size() > 10; --n) {
      std::size_t column = dice.below(static_cast<int>(line.size()));
      if (dice.below(10) != 0 && column % kFieldStep < kFieldWidth &&
          column < kRecordLength)
        column = column - column % kFieldStep + kFieldWidth;  // a gap
      if (column < line.size())
        line[column] = kPolish[dice.below(std::size(kPolish))].letter;
    }
    if (dice.below(20) == 0) line += U" uwagi: \u0142\u0105ka";
    text += line + (cr ? U"\r\n" : U"\n");
    at = lf + 1;
  }
  return text;
}

// Where `got` and `expected`, lines of text, first differ: that line of
// each; nothing where they are the same.
std::string first_difference(const std::string& got,
                             const std::string& expected) {
  if (got == expected) return "";
  std::size_t at = 0;
  while (at < got.size() && at < expected.size() && got[at] == expected[at])
    ++at;
  const std::size_t start = got.rfind('\n', at == 0 ? 0 : at - 1);
  const std::size_t from = start == std::string::npos ? 0 : start + 1;
  const auto line = [from](const std::string& text) {
    return text.substr(from, text.find('\n', from) - from);
  };
  return "line " +
         std::to_string(std::count(got.begin(), got.begin() + from, '\n') + 1) +
         ": \"" + line(got) + "\" against \"" + line(expected) + "\"";
}

// Every way the loop reads `file` (one by one and on each batch path, in
// blocks of many sizes) gives what the plain reading of the whole file
// gives. Returns that.
Written read_every_way(const std::string& file, const std::string& what) {
  const Written expected =
      written(file, file.size(), Way::kStreams, nullptr, 2.5);
  for (std::size_t size :
       {file.size(), std::size_t{65536}, std::size_t{4096}, std::size_t{137},
        std::size_t{66}, std::size_t{7}, std::size_t{2}}) {
    const Written one = written(file, size, Way::kOneByOne, nullptr, 2.5);
    EXPECT_EQ(one.end, expected.end) << what << ", blocks of " << size;
    if (expected.end == FileEnd::read) {
      EXPECT_EQ(first_difference(one.text, expected.text), "")
          << what << ", blocks of " << size;
    }
    for (const BatchPath* path : batch_paths()) {
      const Written got = written(file, size, Way::kBatches, path, 2.5);
      EXPECT_EQ(got.end, one.end) << what << ", " << path->name;
      EXPECT_EQ(first_difference(got.text, one.text), "")
          << what << ", " << path->name << ", blocks of " << size;
      EXPECT_TRUE(got.end != FileEnd::read || got.bytes == one.bytes)
          << what << ", " << path->name << ", blocks of " << size;
    }
  }
  return expected;
}

// The same text saved by every editor gives the same label lines, read
// each way the program reads it, as the plain reading gives them; a file
// with what is not UTF-8, a second byte-order mark or what is not UTF-16
// gives what the plain reading gives.
TEST(Differential, FilesAsEditorsSaveThem) {
  Dice dice{6};
  const std::u32string text = lettered_file(dice, 3000);
  const std::string utf8 = as_utf8(text);
  const Written ansi = read_every_way(as_cp1250(text), "ANSI");
  ASSERT_EQ(ansi.end, FileEnd::read);
  ASSERT_NE(ansi.text.find("-\"\r\n"), std::string::npos);
  const struct {
    const char* what;
    std::string file;
  } kSame[] = {
      {"UTF-8 without a mark", utf8},
      {"UTF-8 with a mark", "\xEF\xBB\xBF" + utf8},
      {"UTF-16 LE", as_utf16(text, false)},
      {"UTF-16 BE", as_utf16(text, true)},
  };
  for (const auto& c : kSame)
    EXPECT_EQ(first_difference(read_every_way(c.file, c.what).text, ansi.text),
              "")
        << c.what;

  // A byte that is not UTF-8 three quarters into the file: the whole of it
  // is read a byte a column. With a mark, each such piece is a column.
  std::string broken = utf8;
  broken.insert(broken.size() * 3 / 4, "\xB3");
  const Written bytes = read_every_way(broken, "UTF-8 broken late");
  EXPECT_NE(bytes.text.substr(0, 2000), ansi.text.substr(0, 2000));
  read_every_way("\xEF\xBB\xBF" + broken, "UTF-8 with a mark, broken late");
  std::string pieces = "\xEF\xBB\xBF" + utf8;
  for (std::size_t at = 100; at < pieces.size(); at += 997)
    pieces.insert(at, at % 3 == 0 ? "\xC5" : at % 3 == 1 ? "\xE2\x82" : "\xFF");
  read_every_way(pieces, "UTF-8 with a mark, with pieces that are not UTF-8");
  read_every_way("\xEF\xBB\xBF\xEF\xBB\xBF" + utf8, "two UTF-8 marks");
  std::string twice = as_utf16(text, false);
  twice.insert(2, "\xFF\xFE");
  read_every_way(twice, "two UTF-16 marks");

  // What is not UTF-16 in the first of many blocks.
  std::string half = as_utf16(text, false);
  half.insert(2 * 1001, std::string("\x00\xDC", 2));  // a low surrogate alone
  EXPECT_EQ(read_every_way(half, "UTF-16 broken early").end,
            FileEnd::not_utf16);
  EXPECT_EQ(read_every_way(half.substr(0, half.size() - 1), "UTF-16 cut").end,
            FileEnd::not_utf16);
}

// The record columns of a line of an ANSI file as the page shows them:
// each byte a letter of code page 1250, in UTF-8, without the blanks at
// their end.
std::string shown_columns(std::string line) {
  line = line.substr(0, kRecordLength);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  std::string shown;
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    char bytes[4];
    const char32_t letter = byte < 0x80 ? byte : cp1250_character(byte);
    shown.append(bytes, utf8_bytes(letter != 0 ? letter : 0xFFFD, bytes));
  }
  return shown;
}

// The page of an ANSI file is the same whichever way the loop reads it,
// and gives back what each line gave: its label line, its end points as
// the record's numbers, the record's text as it stands; and each line
// without a label, with its text.
void check_page(const std::string& file, const std::string& what) {
  const std::string page = preview_page(file, 65536, nullptr, 2.5);
  for (const BatchPath* path : batch_paths())
    for (std::size_t size : {std::size_t{65536}, std::size_t{4096},
                             std::size_t{137}, std::size_t{66}})
      ASSERT_EQ(preview_page(file, size, path, 2.5), page)
          << what << ", " << path->name << ", blocks of " << size;
  const PageData data = page_data(page);
  ASSERT_EQ(data.problems, "") << what;
  std::map<long, const PageLabel*> labels;
  for (const PageLabel& l : data.labels) labels[l.line] = &l;
  std::size_t skipped = 0, shown = 0;
  long number = 0, left_out = 0;
  for (std::size_t at = 0; at < file.size(); at = file.find('\n', at) + 1) {
    std::string line = file.substr(at, file.find('\n', at) - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) break;
    ++number;
    Record r;
    std::string out;
    const RecordRead read = read_record(line, r);
    if (read.kind != RecordRead::Kind::record || !label_line(out, r, 2.5)) {
      ASSERT_LT(skipped, data.skipped.size()) << what << ", line " << number;
      const PageSkipped& s = data.skipped[skipped++];
      EXPECT_EQ(s.line, number) << what;
      const char why = read.kind == RecordRead::Kind::incomplete     ? 'i'
                       : read.kind == RecordRead::Kind::not_a_number ? 'n'
                                                                     : 'b';
      EXPECT_EQ(s.why, why) << what << ", line " << number;
      if (why != 'b') {
        EXPECT_EQ(s.field, read.field + 1) << what;
      }
      if (s.has_text) {
        EXPECT_EQ(s.text, shown_columns(line)) << what;
      }
      continue;
    }
    const auto found = labels.find(number);
    if (found == labels.end()) {  // no room left on the page
      ++left_out;
      continue;
    }
    const PageLabel& l = *found->second;
    ++shown;
    EXPECT_EQ(page_label_line(data, l), out) << what << ", line " << number;
    static const char kDoubts[] = {0, 'n', 'z', 'p'};
    EXPECT_EQ(l.doubt, kDoubts[static_cast<int>(read.doubt)])
        << what << ", line " << number;
    if (read.doubt != Doubt::none) {
      EXPECT_EQ(l.doubt_field, read.field + 1) << what << ", line " << number;
    }
    const double values[4] = {r.X1, r.Y1, r.X2, r.Y2};
    for (int f = 0; f < 4; ++f) {
      const double end = std::strtod(l.ends[f].c_str(), nullptr);
      EXPECT_TRUE(same(end, values[f]) || (values[f] == 0 && end == 0))
          << what << ", line " << number << ", end point " << f + 1 << ": "
          << l.ends[f];
    }
    if (l.has_text) {
      EXPECT_EQ(l.text, shown_columns(line)) << what << ", line " << number;
    }
  }
  EXPECT_EQ(shown, data.labels.size()) << what;
  EXPECT_EQ(left_out, data.labels_left) << what;
  EXPECT_EQ(skipped, data.skipped.size()) << what;
}

TEST(Differential, ThePageOfEveryWay) {
  Dice dice{8};
  check_page(mixed_file(dice, 20000), "mixed lines");
  check_page(as_cp1250(lettered_file(dice, 3000)), "Polish letters in ANSI");
  // Each field at either end of its columns, or neither, each way.
  std::string aligned;
  for (int i = 0; i < 81 * 4; ++i) {
    std::string fields[4] = {"5600000.01", "7400000.2", "5600003.3",
                             "7400004.44"};
    std::string line;
    for (int f = 0, k = i; f < 4; ++f, k /= 3) {
      std::string field = fields[f].substr(0, 6 + (i + f) % 4);
      const std::size_t pad = 10 - field.size();
      field = k % 3 == 0   ? std::string(pad, ' ') + field
              : k % 3 == 1 ? field + std::string(pad, ' ')
                           : " " + field + std::string(pad - 1, ' ');
      line += field + (f < 3 ? std::string(8, ' ') : "");
    }
    aligned += line + "\r\n";
  }
  check_page(aligned, "fields at either end");
}

// Each path finds the first 0x1A or byte beyond ASCII where the plain way
// finds it, wherever it stands in a text of any length (in a run of many
// bytes at a time and in the bytes after the last one), whatever that
// byte is, and nothing in ASCII text.
TEST(Batch, FirstStopOnEveryPath) {
  Dice dice{7};
  std::string text(700, ' ');
  for (char& c : text) c = static_cast<char>(dice.below(0x80));
  for (char& c : text) c = c == '\x1A' ? 'x' : c;
  std::string stops = "\x1A";
  for (int b = 0x80; b <= 0xFF; ++b) stops += static_cast<char>(b);
  for (const BatchPath* path : batch_paths()) {
    for (std::size_t size = 0; size <= 600; size += 1 + size / 50) {
      for (std::size_t at = 0; at <= size; at += 1 + at / 7) {
        // Every stop near the end, where the last bytes are looked at
        // one by one; a few of them elsewhere.
        const bool near_end = at + 70 >= size;
        for (std::size_t k = 0; k < stops.size(); k += near_end ? 1 : 37) {
          std::string t = text.substr(0, size);
          if (at < size) t[at] = stops[k];
          if (at + 3 < size) t[at + 3] = '\xC5';  // another one after it
          const char* const end = t.data() + t.size();
          ASSERT_EQ(path->first_stop(t.data(), end) - t.data(),
                    first_stop(t.data(), end) - t.data())
              << path->name << ", " << size << " bytes, at " << at
              << ", the byte " << (stops[k] & 0xFF);
          ASSERT_EQ(first_stop(t.data(), end) - t.data(),
                    static_cast<long>(at));
        }
      }
    }
  }
}

// Which fields the batch reads itself and which it leaves to zamiana: a line
// with the field in each of the four places, between lines that give it
// room around, in one block.
TEST(Batch, UsualFieldsAndTheOthers) {
  struct Case {
    const char* field;
    bool usual;
  };
  const Case kCases[] = {
      {"5600000.01", true},
      {"-12.5", true},
      {"+7", true},
      {".5", true},
      {"5.", true},
      {"-0.00", true},
      {"-.5", true},
      {"0000012345", true},
      {"0", true},
      {"7400000.1", true},
      {"0.000000001", true},
      {"7400000.12  ", true},  // left-aligned (the line is cut at 10)
      {"1,5", false},
      {"1e3", false},
      {"12.5.3", false},
      {" 5 6", false},
      {"\t7", false},
      {"--5", false},
      {"-", false},
      {".", false},
      {"", false},
      {"5-", false},
      {"+-5", false},
      {"- 5", false},
      {"1.5e3", false},
      {"\xff"
       "5",
       false},
      {"5\v", false},
  };
  const std::string room =
      usual_line({"5600000.00", "7400000.00", "5600003.00", "7400004.00"});
  for (const Case& c : kCases) {
    for (int place = 0; place < 4; ++place) {
      std::string fields[4] = {"5600000.00", "7400000.00", "5600003.00",
                               "7400004.00"};
      fields[place] = c.field;
      std::string line = usual_line(fields);
      if (std::string(c.field).size() > 10) {  // left-aligned: as it stands
        line = room;
        line.replace(place * kFieldStep, 10,
                     std::string(c.field).substr(0, 10));
      }
      const std::string file = room + line + room;
      const Written expected =
          written(file, file.size(), Way::kOneByOne, nullptr, 2.5);
      for (const BatchPath* path : batch_paths()) {
        const Written got =
            written(file, file.size(), Way::kBatches, path, 2.5);
        EXPECT_EQ(got.text, expected.text)
            << '"' << c.field << "\" in field " << place + 1;
        // The first line has no room before it, the last none after it.
        EXPECT_EQ(got.batched, c.usual ? 1 : 0)
            << '"' << c.field << "\" in field " << place + 1 << ", "
            << path->name;
      }
    }
  }
}

// What the grammar of numbers (number.h) says a typed height must be: one
// number alone on its line, white space around it aside.
bool height_by_the_grammar(const std::string& typed) {
  const std::size_t first = typed.find_first_not_of(" \t\r\v\f");
  if (first == std::string::npos) return false;
  const std::string number =
      typed.substr(first, typed.find_last_not_of(" \t\r\v\f") + 1 - first);
  return number_length(number) == number.size();
}

// The texts of fields of every form: the awkward ones, generated ones and
// realistic ones mutated.
std::vector<std::string> grammar_texts() {
  std::vector<std::string> texts(std::begin(kAwkward), std::end(kAwkward));
  for (const char* more : {"5-", "1-2", "1.2.", "..5", "+", "5.e", "5.e+1",
                           "1.e5", "-1.5E-2", "1e+05", "0e0", " 5 ", "5 *"})
    texts.push_back(more);
  Dice dice{9};
  for (int i = 0; i < 20000; ++i)
    texts.push_back(i % 2 == 0 ? random_field(dice)
                               : mutated(dice, coordinate(dice)));
  return texts;
}

// One grammar of a number: the typed height is a number exactly where the
// grammar says the line is one, and then the number zamiana gives; the
// batch takes a field only where the grammar says it is a number alone,
// and no line whose numbers the plain way would doubt.
TEST(Differential, OneGrammarOfANumber) {
  const std::string room =
      usual_line({"5600000.00", "7400000.00", "5600003.00", "7400004.00"});
  for (const std::string& text : grammar_texts()) {
    if (text.find('\n') != std::string::npos) continue;
    std::stringbuf typed("\n" + text + "\n");
    const TypedHeight h = read_height(typed, true);
    const bool expected = height_by_the_grammar(text);
    ASSERT_EQ(h.kind == TypedHeight::Kind::height, expected)
        << '"' << text << '"';
    if (expected) {
      ASSERT_TRUE(same(h.a, zamiana(text))) << '"' << text << '"';
    }
    if (text.size() > kFieldWidth) continue;
    for (int place = 0; place < 4; ++place) {
      std::string fields[4] = {"5600000.00", "7400000.00", "5600003.00",
                               "7400004.00"};
      fields[place] = text;
      const std::string line = usual_line(fields);
      const std::string file = room + line + room;
      Record r;
      const RecordRead read = read_record(line.substr(0, line.size() - 2), r);
      const bool number_alone =
          read.kind == RecordRead::Kind::record && read.doubt == Doubt::none;
      for (const BatchPath* path : batch_paths()) {
        const Written got =
            written(file, file.size(), Way::kBatches, path, 2.5);
        // (The first line has no room before it, the last none after it.)
        ASSERT_TRUE(got.batched == 0 || number_alone)
            << path->name << " takes \"" << text << "\" in field " << place + 1;
      }
    }
  }
}

// Every float whose double estimate lies so near a midpoint that it alone
// would round it wrong.
const float kEstimateAloneWrong[] = {
    0x1.71374p-12f,  0x1.713742p-12f, 0x1.713744p-12f, 0x1.4f7476p-11f,
    0x1.8db9cep-11f, 0x1.e3cf4cp-11f, 0x1.695ba4p-10f, 0x1.ac6ff4p-10f,
    0x1.0de61p-9f,   0x1.3905ccp-9f,  0x1.5ab878p-9f,  0x1.cff82ep-9f,
    0x1.d4ca5p-9f,   0x1.e958dcp-9f,  0x1.f1f3ecp-9f,  0x1.f83792p-9f,
    0x1.7b0cdp-8f,   0x1.c08c3ap-8f,  0x1.d046f6p-8f,  0x1.41a6acp-7f,
    0x1.7434cp-7f,   0x1.a7d992p-7f,  0x1.d0abc4p-7f,  0x1.81c8ecp-6f,
    0x1.f20cep-5f,   0x1.69bac4p-4f,  0x1.76d58ep-4f,  0x1.26d5e4p-3f,
    0x1.4846c2p-3f,  0x1.159ab2p-2f,  0x1.c0db62p-2f,  0x1.6afe3ap+1f};

// True when the batch's arctangent `got` of q is arctan()'s, bit for bit.
bool as_arctan(float got, float q) {
  const float want = arctan(q);
  return std::memcmp(&got, &want, sizeof want) == 0 ||
         (std::isnan(got) && std::isnan(want));
}

// The batch's arctangent on every path is arctan(), bit for bit, over
// arguments around the places where either could go wrong and a million
// others. (czolowki_arctan_check goes through every float.)
TEST(Batch, ArctangentsAsArctan) {
  std::vector<float> q = {
      0.0f,        -0.0f,           0x1p-13f,        0x1.fffffep-14f,
      0x1p-149f,   0x1.800002p-12f, 0x1.a5d2f6p-11f, 0.41421354f,
      0.41421357f, 2.4142134f,      2.4142137f,      1.0f,
      1e30f,       3.4028235e38f};
  q.insert(q.end(), std::begin(kEstimateAloneWrong),
           std::end(kEstimateAloneWrong));
  for (float edge : std::vector<float>(q)) q.push_back(-edge);
  q.push_back(std::numeric_limits<float>::infinity());
  q.push_back(-std::numeric_limits<float>::infinity());
  q.push_back(std::numeric_limits<float>::quiet_NaN());
  Dice dice{5};
  while (q.size() < 1000000) {
    const auto bits = static_cast<std::uint32_t>(dice.next());
    float f;
    std::memcpy(&f, &bits, sizeof f);
    q.push_back(f);
  }
  std::vector<float> a(q.size());
  for (const BatchPath* path : batch_paths()) {
    path->arctangents(q.data(), a.data(), static_cast<int>(q.size()));
    for (std::size_t i = 0; i < q.size(); ++i)
      ASSERT_TRUE(as_arctan(a[i], q[i]))
          << path->name << ": " << std::hexfloat << q[i];
  }
}

// An arctangent the estimate can't settle is settled in whichever lane it
// stands, also where it is the only one of its step.
TEST(Batch, ArctangentSettledAloneInAnyLane) {
  constexpr int kSteps = 16;  // more lanes than any path has
  for (const BatchPath* path : batch_paths()) {
    for (float unsure : kEstimateAloneWrong) {
      for (int lane = 0; lane < kSteps; ++lane) {
        float q[kSteps], a[kSteps];
        std::fill(q, q + kSteps, 0.5f);  // settled by the estimate
        q[lane] = unsure;
        path->arctangents(q, a, kSteps);
        ASSERT_TRUE(as_arctan(a[lane], unsure))
            << path->name << ": " << std::hexfloat << unsure << " in lane "
            << lane;
      }
    }
  }
}

}  // namespace
