// A measurement file's label lines, made each of the ways the tests hold
// against each other.

#ifndef CZOLOWKI_TESTS_WRITTEN_H_
#define CZOLOWKI_TESTS_WRITTEN_H_

#include <cstddef>
#include <string>

#include "batch.h"
#include "receiver.h"

// What a measurement file gives: the label lines as the receiver gets
// them one by one, with a line "incomplete N" or "bad N" in the place of
// each line that gives none; the label bytes as they are handed on in
// blocks, which are the label lines alone; what was wrong with the parts
// handed on (recorder.h); and how the reading ended.
struct Written {
  std::string text;
  std::string bytes;
  std::string problems;
  FileEnd end = FileEnd::read;
  long batched = 0;  // label lines a batch made
};

// How a file's lines become label lines: through the record loop, every
// line on its own or in batches on a batch path, or the plainest way, the
// whole file at once with stream conversions (oracle.h).
enum class Way { kOneByOne, kBatches, kStreams };

// The file fed in blocks of `size` bytes, each in a buffer of its own, with
// text height `a`. `path` counts for kBatches only.
Written written(const std::string& file, std::size_t size, Way way,
                const BatchPath* path, double a);

// True when a label line holds no "nan" or "inf".
bool finite_text(const std::string& line);

#endif  // CZOLOWKI_TESTS_WRITTEN_H_
