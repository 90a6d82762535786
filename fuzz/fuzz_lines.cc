// Arbitrary bytes as a measurement file, through the record loop and the
// label path: lines, fields, conversion, geometry, formatting.
//
// The first byte chooses the block size the file is read in and the text
// height. Checked: the lines come out the same whatever the block size; each
// record is read as the stream-based conversion reads it; each label line
// is five fields, four TABs and CR LF, with no "nan" or "inf" in it, and
// byte for byte the plain conversion's line; a line is declined only where
// the plain one has a value that is not finite.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "label_line.h"
#include "labels.h"
#include "lines.h"
#include "oracle.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz_lines: %s\n", what);
    std::abort();
  }
}

// The lines of `file` by the rules, cut in the plainest way, each cut to
// what a record can use.
std::vector<std::string> plain_lines(const std::string& file) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < file.size()) {
    const std::size_t lf = file.find('\n', at);
    std::string line = file.substr(at, lf == std::string::npos ? lf : lf - at);
    if (lf != std::string::npos && !line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(line.substr(0, kRecordLength));
    if (lf == std::string::npos) break;
    at = lf + 1;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const std::size_t block = 1 + data[0] % 101;
  const double heights[] = {2.5, -1.5, 0, 1e300};
  const double a = heights[data[0] / 101 % 4];
  const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);

  std::vector<std::string> seen;
  long expected_number = 0;
  auto take = [&](std::string_view line, long number) {
    check(number == ++expected_number, "lines numbered out of order");
    check(line.find('\n') == std::string_view::npos, "LF inside a line");
    seen.emplace_back(line.substr(0, kRecordLength));
    Record fast, plain;
    const bool is_record = record(line, fast);
    check(is_record == record_stream(std::string(line), plain),
          "record and stream reading disagree on a line");
    if (is_record) {
      check(std::memcmp(&fast, &plain, sizeof fast) == 0,
            "record and stream reading disagree on a value");
      std::string out;
      const std::string expected = label_stream(plain, a, label_offset(a));
      const bool finite = expected.find("nan") == std::string::npos &&
                          expected.find("inf") == std::string::npos;
      if (label_line(out, fast, a)) {
        check(out == expected, "the label line is not the plain one");
        std::size_t tabs = 0;
        for (char c : out) tabs += c == '\t';
        check(tabs == 4, "a label line without four TABs");
        check(out.size() > 2 && out.compare(out.size() - 2, 2, "\r\n") == 0 &&
                  out.find('\n') == out.size() - 1,
              "a label line not ended by CR LF alone");
        check(out.find("nan") == std::string::npos &&
                  out.find("inf") == std::string::npos,
              "a label line with a value that is not finite");
      } else {
        check(out.empty(), "a declined label line left bytes behind");
        check(!finite, "a label line declined that has finite values");
      }
    }
    return true;
  };
  Lines lines;
  for (std::size_t at = 0; at < file.size(); at += block)
    split(lines, std::string_view(file).substr(at, block), take);
  take_last_line(lines, take);
  check(seen == plain_lines(file), "the lines depend on the block size");
  return 0;
}
