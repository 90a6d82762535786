// Choosing the batch computation for the processor at hand.

#include "batch.h"

#include <iterator>

#include "processor.h"

bool can_run(const BatchPath& path) { return has_features(path.needs); }

const BatchPath& fastest_batch_path() {
  for (const BatchPath* path : kBatchPaths)
    if (can_run(*path)) return *path;
  return *kBatchPaths[std::size(kBatchPaths) - 1];  // runs everywhere
}
