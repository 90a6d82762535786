// Writing a label file so that it is either the whole new file or the
// earlier one: the new file is written under a temporary name, every write
// and the close are checked, and only then does it take the place of the
// label file, in one step. On any failure the temporary file is removed and
// the earlier label file stays as it was.
//
// The steps work on any file type for which finish_draft, close_file,
// put_in_place and remove_draft are declared as in platform.h; the program
// uses the platform's label file, tests use files that fail on purpose.

#ifndef CZOLOWKI_MAIN_LABEL_FILE_H_
#define CZOLOWKI_MAIN_LABEL_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "draft_record.h"
#include "paths.h"
#include "platform.h"

// False where the earlier label file must be kept as it is: it is the
// measurement file itself, or a file the runner could not have written in
// place (somebody protected it). A link is replaced, whatever it leads to.
bool may_replace(const EarlierLabelFile& earlier);

// The name of a temporary label file of the run with process number `pid`:
// "~czolowki-PID-RANDOM.tmp", RANDOM in hexadecimal digits, written at
// `out`. It never ends in .txt, so that no search for measurement files
// takes it.
constexpr std::size_t kDraftNameMax = 64;
std::string_view draft_name(char (&out)[kDraftNameMax], std::uint64_t pid,
                            std::uint64_t random);

// The RANDOM of the count-th temporary name of a run whose random number,
// drawn once, is `secret`: the two mixed by a one-to-one function, so that
// no two names of a run are alike and none tells another without the
// secret.
std::uint64_t draft_number(std::uint64_t secret, std::uint64_t count);

// How many names are tried before a temporary file is given up: far more
// than stale files left by killed runs could take.
constexpr long kDraftTries = 100000;

// What the temporary names of a run are made from: its process number, a
// random number drawn once, and how many names it has made.
struct DraftNames {
  std::uint64_t pid = 0;
  std::uint64_t secret = 0;
  std::uint64_t count = 0;
};

// The names of this run, from the system's process number and random
// source.
DraftNames draft_names();

// Creates a temporary file in `folder` through create(path), trying a new
// name made with random() each time the name is taken, up to kDraftTries
// names. True with its path in `path`, recorded for a stopped run to remove
// in record `which` (draft_record.h) from before the file exists; false,
// with nothing recorded, when create failed for another reason, or no name
// was free.
template <typename Random, typename Create>
bool create_under_new_name(const std::string& folder, std::uint64_t pid,
                           Random&& random, Create&& create, int which,
                           std::string& path) {
  char name[kDraftNameMax];
  for (long attempt = 0; attempt < kDraftTries; ++attempt) {
    set_path(path, folder, draft_name(name, pid, random()));
    // A run stopped between the creation and a record made after it would
    // leave the file behind. Removing a name that is not made yet does no
    // harm, and no other run that is alive makes names with this process
    // number.
    record_draft(which, path);
    const Creation made = create(path);
    if (made == Creation::created) return true;
    forget_draft(which);
    if (made == Creation::failed) return false;
  }
  return false;
}

// Looks at the label file `name` in `folder` (file.target) and, where it
// may be replaced, creates the temporary file that is to take its place
// (file.draft), named from `names`. False, creating nothing, where it is to
// be kept, or no temporary file could be created; `file.why` says why.
bool start_label_file(LabelFile& file, DraftNames& names,
                      const std::string& folder, std::string_view name,
                      const MeasurementFile& source);

// Gives the temporary file, which holds every byte of the label file, what
// the earlier label file had, closes it and puts it in place of the label
// file. True when the new label file is in place; otherwise the temporary
// file is gone and the earlier label file untouched.
template <typename File>
bool replace_label_file(File& file) {
  finish_draft(file);
  const bool closed = close_file(file);
  if (closed && put_in_place(file)) {
    forget_draft(file.record);
    return true;
  }
  remove_draft(file);
  forget_draft(file.record);
  return false;
}

// Closes and removes the temporary file, leaving the earlier label file as
// it was.
template <typename File>
void abandon_label_file(File& file) {
  close_file(file);
  remove_draft(file);
  forget_draft(file.record);
}

#endif  // CZOLOWKI_MAIN_LABEL_FILE_H_
