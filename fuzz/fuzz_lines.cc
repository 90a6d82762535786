// Arbitrary bytes as a measurement file, through the record loop and the
// label path: marks and encodings, lines, fields, conversion, geometry,
// formatting.
//
// The first byte chooses the block size the file is read in and the text
// height. Checked against the plainest reading of the whole file (oracle.h):
// the same label lines and the same lines left out, in the same order, and
// the same end; each label line is five fields, four TABs and CR LF, with
// no "nan" or "inf" in it, and its parts are where it says; the label
// bytes handed on in blocks are the label lines; lines are numbered in
// order. The same lines go on a preview page too, whose data never holds
// a '<'.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "memory_source.h"
#include "oracle.h"
#include "preview.h"
#include "record_loop.h"
#include "recorder.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz_lines: %s\n", what);
    std::abort();
  }
}

bool append(void* to, const char* data, std::size_t size) {
  if (size > 0) static_cast<std::string*>(to)->append(data, size);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const std::size_t block = 1 + data[0] % 101;
  const double heights[] = {2.5, -1.5, 0, 1e300};
  const double a = heights[data[0] / 101 % 4];
  const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);

  const Loop loop = make_loop(a, nullptr);
  MemorySource in(file, block);
  Recorder to;
  static const std::unique_ptr<Preview> preview = std::make_unique<Preview>();
  std::string page;
  start_preview(*preview, loop_constants(*loop), PageSink{append, &page});
  preview->file_started(file.substr(0, 40));
  const FileEnd end = read_records(*loop, in, {&to, preview.get()});
  preview->file_ended(FileResult::converted, "");
  end_preview(*preview);
  if (!to.problems.empty()) {
    std::fprintf(stderr, "fuzz_lines: %s", to.problems.c_str());
    std::abort();
  }
  const std::size_t data_at = page.find("id=\"dane\">");
  check(page.find('<', data_at) == page.find("</script>", data_at),
        "a '<' in the preview's data");
  FileEnd plain_end;
  const std::string plain = file_stream(file, a, plain_end);
  check(end == plain_end, "the loop and the plain reading end otherwise");
  if (end == FileEnd::read) {
    check(to.text == plain, "the loop's lines are not the plain reading's");
    std::string lines;  // the label lines alone
    for (std::size_t at = 0; at < to.text.size();) {
      const std::size_t lf = to.text.find('\n', at) + 1;
      if (to.text[lf - 2] == '\r') lines += to.text.substr(at, lf - at);
      at = lf;
    }
    check(to.bytes == lines, "the label bytes are not the label lines");
  }
  return 0;
}
