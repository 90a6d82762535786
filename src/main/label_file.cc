#include "label_file.h"

#include <cstdio>

bool may_replace(const EarlierLabelFile& earlier) {
  if (!earlier.found) return true;
  if (earlier.same_file) return false;  // writing it would destroy it
  return earlier.is_link || !earlier.is_file || earlier.writable;
}

std::string draft_name(std::uint64_t pid, std::uint64_t random) {
  char name[64];
  std::snprintf(name, sizeof name, "~czolowki-%llu-%016llx.tmp",
                static_cast<unsigned long long>(pid),
                static_cast<unsigned long long>(random));
  return name;
}
