/*
 * Feeds a file's bytes block by block to a line splitter and gathers the result as text. The
 * splitter hands its finds to two callbacks: one converts a single line, put writes an entry of a
 * batch. Both append to the same Written, so the text keeps the order of their calls, while lines
 * carries the splitter's state between blocks.
 */
#include "written.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "labels.h"
#include "lines.h"
#include "oracle.h"

bool finite_text(const std::string& line) {
  return line.find("nan") == std::string::npos &&
         line.find("inf") == std::string::npos;
}

Written written(const std::string& file, std::size_t size, Way way,
                const BatchPath* path, double a) {
  const LabelConstants k = label_constants(a);
  Written w;
  const auto one = [&](std::string_view line, long number) {
    if (line.empty()) return false;
    Record r;
    const bool is_record = way == Way::kStreams
                               ? record_stream(std::string(line), r)
                               : record(line, r);
    if (!is_record) {
      w.text += "incomplete " + std::to_string(number) + "\n";
      return true;
    }
    // label_stream has no null result for a value that isn't finite, so its finished text is
    // searched instead.
    if (way == Way::kStreams) {
      const std::string text = label_stream(r, a, label_offset(a));
      w.text +=
          finite_text(text) ? text : "bad " + std::to_string(number) + "\n";
      return true;
    }
    char out[kLabelLineMax];
    const char* const end = label(out, r, k);
    if (end == nullptr) {
      w.text += "bad " + std::to_string(number) + "\n";
      return true;
    }
    w.text.append(out, static_cast<std::size_t>(end - out));
    return true;
  };
  const auto put = [&](const Batch& b, int i) {
    char out[kLabelLineMax];
    w.text.append(out,
                  static_cast<std::size_t>(batch_label(out, b, i, k) - out));
    ++w.batched;
    return true;
  };
  Lines lines;
  const auto batch = std::make_unique<Batch>();
  bool more = true;
  // size must be above 0, or at would not advance. With size 4, a file of 10 bytes comes in blocks
  // of 4, 4 and 2.
  for (std::size_t at = 0; more && at < file.size(); at += size) {
    const std::size_t n = std::min(size, file.size() - at);
    const std::unique_ptr<char[]> block(new char[n]);
    std::memcpy(block.get(), file.data() + at, n);
    const std::string_view bytes(block.get(), n);
    more = way == Way::kBatches
               ? split_in_batches(lines, bytes, *batch, *path, k.a1, one, put)
               : split(lines, bytes, one);
  }
  // Handles a last line without a line ending, unless reading has already stopped at an empty
  // line.
  if (more) take_last_line(lines, one);
  return w;
}
