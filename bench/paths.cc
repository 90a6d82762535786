// The record path alone, without files or start-up: a measurement file
// held in memory and handed to the record loop in blocks of 64 KiB as the
// program reads it, made into label lines one by one and in batches on
// each batch path this processor runs. Prints, for each way, the median
// of five runs in seconds and nanoseconds a line, and which path the
// program takes here; checks that every way writes the same bytes. With
// --path, prints only the name of the path the program takes here.
//
//   czolowki_paths FILE | --path

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "batch.h"
#include "memory_source.h"
#include "record_loop.h"
#include "recorder.h"

namespace {

constexpr std::size_t kBlock = 65536;

// Makes the label bytes of `file` through the record loop, one by one
// (`path` null) or in batches on `path`: into `reference` where that is
// empty, else compared with it. Returns whether they were the same;
// `seconds` is the time it took.
bool labels_of(const std::string& file, const BatchPath* path,
               std::string& reference, double& seconds) {
  const Loop loop = make_loop(2.5, path);
  Recorder to(false);
  to.bytes.reserve(reference.size());
  MemorySource in(file, kBlock);
  const auto start = std::chrono::steady_clock::now();
  const FileEnd end = read_records(*loop, in, {&to});
  seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  if (reference.empty()) reference = to.bytes;
  return end == FileEnd::read && to.bytes == reference;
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
  const auto measure = [&](const char* name, const BatchPath* path) {
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) {
      double seconds;
      if (!labels_of(file, path, reference, seconds)) {
        std::printf("%-10s writes other bytes\n", name);
        std::exit(1);
      }
      runs.push_back(seconds);
    }
    std::sort(runs.begin(), runs.end());
    std::printf("%-10s %8.3f s %8.1f ns a line\n", name, runs[2],
                runs[2] * 1e9 / static_cast<double>(lines));
  };
  measure("one by one", nullptr);
  for (const BatchPath* path : kBatchPaths)
    if (can_run(*path)) measure(path->name, path);
  return 0;
}
