// Arbitrary bytes as a measurement file, through the record loop and the
// label path: marks and encodings, lines, fields, conversion, geometry,
// formatting.
//
// The first byte chooses the block size the file is read in and the text
// height. Checked against the plainest reading of the whole file (oracle.h):
// the same label lines and the same lines left out, in the same order, and
// the same end; each label line is five fields, four TABs and CR LF, with
// no "nan" or "inf" in it; the label bytes handed on in blocks are the
// label lines; lines are numbered in order. The same lines go on a
// preview page too, whose data never holds a '<'.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "memory_source.h"
#include "oracle.h"
#include "preview.h"
#include "record_loop.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz_lines: %s\n", what);
    std::abort();
  }
}

// What the loop hands on, checked as it comes.
struct Checked {
  std::string text;   // label lines, and "incomplete N" or "bad N"
  std::string bytes;  // the label bytes, as handed on
  std::string lines;  // the label lines alone
  long number = 0;    // of the last line handed on

  bool label_bytes(const char* data, std::size_t size) {
    bytes.append(data, size);
    return true;
  }
  void numbered(long n) {
    check(n > number, "lines numbered out of order");
    number = n;
  }
  void label_line(const LabelLine& made) {
    numbered(made.number);
    const std::string_view line = made.line, label = made.label;
    check(line.find('\n') == std::string_view::npos, "LF inside a line");
    std::size_t tabs = 0;
    for (char c : label) tabs += c == '\t';
    check(tabs == 4, "a label line without four TABs");
    check(label.size() > 2 && label.substr(label.size() - 2) == "\r\n" &&
              label.find('\n') == label.size() - 1,
          "a label line not ended by CR LF alone");
    check(label.find("nan") == std::string_view::npos &&
              label.find("inf") == std::string_view::npos,
          "a label line with a value that is not finite");
    text += label;
    lines += label;
  }
  void skipped(long n, std::string_view, Skip why) {
    numbered(n);
    text += (why == Skip::incomplete ? "incomplete " : "bad ") +
            std::to_string(n) + "\n";
  }
};

bool append(void* to, const char* data, std::size_t size) {
  static_cast<std::string*>(to)->append(data, size);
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

  static const std::unique_ptr<RecordLoop> loop =
      std::make_unique<RecordLoop>();
  start_loop(*loop, a, nullptr);
  MemorySource in{file, block};
  Checked to;
  static const std::unique_ptr<Preview> preview = std::make_unique<Preview>();
  std::string page;
  start_preview(*preview, loop->k, PageSink{append, &page});
  preview_file(*preview, file.substr(0, 40));
  WithPreview<Checked> both{to, *preview};
  const FileEnd end = read_records(*loop, in, both);
  preview_file_end(*preview, FileResult::converted, "");
  end_preview(*preview);
  const std::size_t data_at = page.find("id=\"dane\">");
  check(page.find('<', data_at) == page.find("</script>", data_at),
        "a '<' in the preview's data");
  FileEnd plain_end;
  const std::string plain = file_stream(file, a, plain_end);
  check(end == plain_end, "the loop and the plain reading end otherwise");
  if (end == FileEnd::read) {
    check(to.text == plain, "the loop's lines are not the plain reading's");
    check(to.bytes == to.lines, "the label bytes are not the label lines");
  }
  return 0;
}
