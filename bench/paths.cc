// The record path alone, without files or start-up: the lines of a
// measurement file, held in memory and handed over in blocks of 64 KiB as
// the program reads them, made into label lines one by one and in batches
// on each batch path this processor runs. Prints, for each way, the median
// of five runs in seconds and nanoseconds a line, and which path the
// program takes here; checks that every way writes the same bytes. With
// --path, prints only the name of the path the program takes here.
//
//   czolowki_paths FILE | --path

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "batch.h"
#include "labels.h"
#include "lines.h"

namespace {

constexpr std::size_t kBlock = 65536;

// Makes the label bytes of `file` one by one (`batched` false) or in
// batches on `path`: appends them to `reference` where that is empty, and
// compares them with it otherwise. Returns whether they were the same;
// `seconds` is the time it took.
bool labels_of(const std::string& file, bool batched, const BatchPath* path,
               std::string& reference, double& seconds) {
  const LabelConstants k = label_constants(2.5);
  const bool first = reference.empty();
  bool same = true;
  std::size_t done = 0;  // bytes written so far
  std::vector<char> buffer(kBlock + kLabelLineMax);
  std::size_t size = 0;
  const auto flush = [&] {
    if (first) {
      reference.append(buffer.data(), size);
    } else {
      same = same && done + size <= reference.size() &&
             std::equal(buffer.data(), buffer.data() + size,
                        reference.data() + done);
    }
    done += size;
    size = 0;
  };
  const auto one = [&](std::string_view line, long) {
    if (line.empty()) return false;
    Record r;
    if (record(line, r)) {
      char* const end = label(buffer.data() + size, r, k);
      if (end != nullptr) size = end - buffer.data();
    }
    if (size >= kBlock) flush();
    return true;
  };
  const auto put = [&](const Batch& b, int i) {
    size = batch_label(buffer.data() + size, b, i, k) - buffer.data();
    if (size >= kBlock) flush();
    return true;
  };
  const auto batch = std::make_unique<Batch>();
  std::vector<char> block(kBlock);
  Lines lines;
  const auto start = std::chrono::steady_clock::now();
  bool more = true;
  for (std::size_t at = 0; more && at < file.size(); at += kBlock) {
    const std::size_t n = std::min(kBlock, file.size() - at);
    std::copy(file.data() + at, file.data() + at + n, block.data());
    const std::string_view bytes(block.data(), n);
    more = batched
               ? split_in_batches(lines, bytes, *batch, *path, k.a1, one, put)
               : split(lines, bytes, one);
  }
  if (more) take_last_line(lines, one);
  flush();
  seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  return same && done == reference.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: czolowki_paths FILE | --path\n");
    return 2;
  }
  if (std::string(argv[1]) == "--path") {
    std::printf("%s\n", fastest_batch_path().name);
    return 0;
  }
  std::string file;
  if (std::FILE* f = std::fopen(argv[1], "rb")) {
    char block[kBlock];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, f)) > 0)
      file.append(block, got);
    std::fclose(f);
  }
  const long lines =
      static_cast<long>(std::count(file.begin(), file.end(), '\n'));
  std::printf("the program's path here: %s\n", fastest_batch_path().name);
  std::string reference;
  const auto measure = [&](const char* name, bool batched,
                           const BatchPath* path) {
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) {
      double seconds;
      if (!labels_of(file, batched, path, reference, seconds)) {
        std::printf("%-10s writes other bytes\n", name);
        std::exit(1);
      }
      runs.push_back(seconds);
    }
    std::sort(runs.begin(), runs.end());
    std::printf("%-10s %8.3f s %8.1f ns a line\n", name, runs[2],
                runs[2] * 1e9 / static_cast<double>(lines));
  };
  measure("one by one", false, nullptr);
  for (const BatchPath* path : kBatchPaths)
    if (can_run(*path)) measure(path->name, true, path);
  return 0;
}
