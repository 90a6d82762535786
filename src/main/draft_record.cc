#include "draft_record.h"

#include <atomic>
#include <cstring>

namespace {

// No allocation and no lock: a handler reads it at any moment. The flag is
// cleared while the path is copied, so the path it shows is never half one
// and half another.
char draft_path[4096];
std::atomic<bool> recorded{false};
static_assert(std::atomic<bool>::is_always_lock_free,
              "a handler may not wait for a lock");

}  // namespace

void record_draft(const std::string& path) {
  recorded.store(false);
  if (path.size() >= sizeof draft_path) return;
  std::memcpy(draft_path, path.c_str(), path.size() + 1);
  recorded.store(true);
}

void forget_draft() { recorded.store(false); }

const char* recorded_draft() { return recorded.load() ? draft_path : nullptr; }
