#include "written.h"

#include <memory>
#include <string_view>

#include "memory_source.h"
#include "oracle.h"
#include "record_loop.h"

namespace {

// What the record loop hands on, written down.
struct Recorder {
  Written& w;

  bool label_bytes(const char* data, std::size_t size) {
    w.bytes.append(data, size);
    return true;
  }
  void label_line(const LabelLine& made) {
    w.text += made.label;
    w.batched += made.record == nullptr;
  }
  void skipped(long number, std::string_view, Skip why) {
    w.text += (why == Skip::incomplete ? "incomplete " : "bad ") +
              std::to_string(number) + "\n";
  }
};

}  // namespace

bool finite_text(const std::string& line) {
  return line.find("nan") == std::string::npos &&
         line.find("inf") == std::string::npos;
}

Written written(const std::string& file, std::size_t size, Way way,
                const BatchPath* path, double a) {
  Written w;
  if (way == Way::kStreams) {
    w.text = file_stream(file, a, w.end);
    return w;
  }
  const auto loop = std::make_unique<RecordLoop>();
  start_loop(*loop, a, way == Way::kBatches ? path : nullptr);
  MemorySource in{file, size};
  Recorder to{w};
  w.end = read_records(*loop, in, to);
  return w;
}
