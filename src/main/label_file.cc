#include "label_file.h"

#include <cstdio>

bool may_replace(const EarlierLabelFile& earlier) {
  if (!earlier.found) return true;
  if (earlier.same_file) return false;  // writing it would destroy it
  return earlier.is_link || !earlier.is_file || earlier.writable;
}

std::string_view draft_name(char (&out)[kDraftNameMax], std::uint64_t pid,
                            std::uint64_t random) {
  const int size =
      std::snprintf(out, kDraftNameMax, "~czolowki-%llu-%016llx.tmp",
                    static_cast<unsigned long long>(pid),
                    static_cast<unsigned long long>(random));
  return std::string_view(out, static_cast<std::size_t>(size));
}
