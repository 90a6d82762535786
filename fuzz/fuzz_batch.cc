// Arbitrary bytes through the batch, on every path this processor runs,
// against the one-by-one way: as a measurement file themselves, and made
// into record lines of nearly the usual shape (a realistic record with a
// few of its characters changed, its line cut or run on), since arbitrary
// bytes alone seldom make a line the batch takes.
//
// The first byte chooses the block size the files are read in and the
// text height. Checked: the same label lines and the same lines left out,
// in the same order, whichever way they are made, and the same preview
// page.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "batch.h"
#include "page_data.h"
#include "written.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz_batch: %s\n", what);
    std::abort();
  }
}

// Record lines made from `bytes`, five bytes a line: which character of a
// realistic record to change, into what, a second change, and how the line
// ends.
std::string usual_lines(const std::uint8_t* bytes, std::size_t size) {
  static const std::string kRecord =
      std::string("5600000.01") + "        7400000.02" + "        5600003.03" +
      "        7400004.04";
  static const char kCharacters[] = "0123456789.-+ eE,\t\r\x01\xff";
  std::string file;
  for (std::size_t at = 0; at + 5 <= size; at += 5) {
    const std::uint8_t* b = bytes + at;
    std::string line = kRecord + "  ";
    line[b[0] % line.size()] = kCharacters[b[1] % (sizeof kCharacters - 1)];
    if (b[2] & 1)
      line[b[2] / 2 % line.size()] =
          kCharacters[b[3] % (sizeof kCharacters - 1)];
    switch (b[4] % 8) {
      case 0:
        line.resize(b[3] % 70);
        break;
      case 1:
        line += "  and more";
        break;
      default:
        break;
    }
    if (line.empty()) line = "x";  // an empty line would end the file
    file += line + (b[4] & 8 ? "\n" : "\r\n");
  }
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const std::size_t block =
      data[0] < 128 ? 1 + std::size_t{data[0]} : 64 * std::size_t{data[0]};
  const double heights[] = {2.5, -1.5, 0, 1e300};
  const double a = heights[data[0] % 4];
  const std::string files[] = {
      std::string(reinterpret_cast<const char*>(data) + 1, size - 1),
      usual_lines(data + 1, size - 1)};
  for (const std::string& file : files) {
    const std::string expected =
        written(file, block, Way::kOneByOne, nullptr, a).text;
    const std::string page = preview_page(file, block, nullptr, a);
    for (const BatchPath* path : kBatchPaths) {
      if (!can_run(*path)) continue;
      check(written(file, block, Way::kBatches, path, a).text == expected,
            "the batch's label lines are not the one-by-one way's");
      check(preview_page(file, block, path, a) == page,
            "the page of the batch's lines is not the one-by-one way's");
    }
  }
  return 0;
}
