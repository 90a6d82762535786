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
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "arctan.h"
#include "batch.h"
#include "fixed.h"
#include "helpers.h"
#include "label_line.h"
#include "labels.h"
#include "lines.h"
#include "oracle.h"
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
    ASSERT_EQ(is_record, record_stream(line, plain)) << '"' << line << '"';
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
