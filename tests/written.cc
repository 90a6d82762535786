/*
 * Runs a file through the stream conversions or through the record loop into a Recorder, and
 * gathers the outcome in one Written.
 */
#include "written.h"

#include <string_view>

#include "memory_source.h"
#include "oracle.h"
#include "record_loop.h"
#include "recorder.h"

bool finite_text(const std::string& line) {
  return line.find("nan") == std::string::npos &&
         line.find("inf") == std::string::npos;
}

Written written(const std::string& file, std::size_t size, Way way,
                const BatchPath* path, double a) {
  Written w;
  if (way == Way::kStreams) {
    // Only text and end are set this way; bytes, problems and batched keep their defaults.
    w.text = file_stream(file, a, w.end);
    return w;
  }
  const Loop loop = make_loop(a, way == Way::kBatches ? path : nullptr);
  MemorySource in(file, size);
  Recorder to;
  w.end = read_records(*loop, in, {&to});
  w.text = to.text;
  w.bytes = to.bytes;
  w.problems = to.problems;
  // Counted after the run: 10 lines handed on, 4 of them singly, give 6.
  w.batched = to.label_lines_handed - lines_one_by_one(*loop);
  return w;
}
