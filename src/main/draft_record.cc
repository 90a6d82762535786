#include "draft_record.h"

#include <atomic>
#include <cstring>

namespace {

// No allocation and no lock: a handler reads them at any moment. A flag is
// cleared while its path is copied, so the path it shows is never half one
// and half another.
char draft_path[kDraftRecords][4096];
std::atomic<bool> recorded[kDraftRecords];
static_assert(std::atomic<bool>::is_always_lock_free,
              "a handler may not wait for a lock");

}  // namespace

void record_draft(int which, const std::string& path) {
  recorded[which].store(false);
  if (path.size() >= sizeof draft_path[which]) return;
  std::memcpy(draft_path[which], path.c_str(), path.size() + 1);
  recorded[which].store(true);
}

void forget_draft(int which) { recorded[which].store(false); }

const char* recorded_draft(int which) {
  return recorded[which].load() ? draft_path[which] : nullptr;
}
