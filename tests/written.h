// A measurement file's label lines, made each of the ways the tests hold
// against each other.

#ifndef CZOLOWKI_TESTS_WRITTEN_H_
#define CZOLOWKI_TESTS_WRITTEN_H_

#include <cstddef>
#include <string>

#include "batch.h"

// What a measurement file gives, written as the program writes it: the label
// lines, and a line of its own for each line the label file leaves out.
struct Written {
  std::string text;
  int batched = 0;  // label lines the batch wrote
};

// How a file's lines become label lines: one by one through record() and
// label(), in batches on a batch path, or by the plain stream conversion.
enum class Way { kOneByOne, kBatches, kStreams };

// The file fed in blocks of `size` bytes, each in a buffer of its own (so
// that reading past a block is caught by the address sanitizer), up to the
// first empty line, with text height `a`. `path` (null for the other ways)
// counts for kBatches only.
Written written(const std::string& file, std::size_t size, Way way,
                const BatchPath* path, double a);

// True when a label line holds no "nan" or "inf".
bool finite_text(const std::string& line);

#endif  // CZOLOWKI_TESTS_WRITTEN_H_
