/*
 * Decides whether an earlier label file may be replaced and opens the temporary file that will
 * take its place. A caller gets one DraftNames from draft_names and passes it to each
 * start_label_file, whose count in it keeps rising, so names don't repeat from one label file to
 * the next.
 */
#include "label_file.h"

#include <cstdio>

bool may_replace(const EarlierLabelFile& earlier) {
  if (!earlier.found) return true;
  if (earlier.same_file) return false;  // writing it would destroy it
  // Reached only once same_file is ruled out, so a link to the measurement file is still refused,
  // while a link to a protected file passes.
  return earlier.is_link || !earlier.is_file || earlier.writable;
}

std::string_view draft_name(char (&out)[kDraftNameMax], std::uint64_t pid,
                            std::uint64_t random) {
  const int size =
      std::snprintf(out, kDraftNameMax, "~czolowki-%llu-%016llx.tmp",
                    static_cast<unsigned long long>(pid),
                    static_cast<unsigned long long>(random));
  // The longest name takes 10 + 20 + 1 + 16 + 4 = 51 characters, so nothing is cut and `size` is
  // the length written. The view points into `out` and changes with it.
  return std::string_view(out, static_cast<std::size_t>(size));
}

DraftNames draft_names() {
  DraftNames names;
  names.pid = process_number();
  names.secret = random_number();
  return names;
}

bool start_label_file(LabelFile& file, DraftNames& names,
                      const std::string& folder, std::string_view name,
                      const MeasurementFile& source) {
  set_path(file.target, folder, name);
  file.why = {};
  file.earlier = look_at_label_file(file.target, source);
  if (!may_replace(file.earlier)) {
    file.why = {file.earlier.same_file ? Failure::measurement_file
                                       : Failure::read_only,
                0};
    return false;
  }
  // The count rises before each use, so a name already taken is never tried again.
  return create_under_new_name(
      folder, names.pid,
      [&] { return draft_number(names.secret, ++names.count); },
      [&](const std::string&) { return create_draft(file); }, file.record,
      file.draft);
}

std::uint64_t draft_number(std::uint64_t secret, std::uint64_t count) {
  // Distinct counts give distinct sums (the factor is odd), and the steps
  // after it, each undone by its inverse, keep them distinct.
  std::uint64_t z = secret + count * 0x9e3779b97f4a7c15u;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  return z ^ (z >> 31);
}
