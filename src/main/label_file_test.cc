#include "label_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "text_file_name.h"

namespace {

// A label file in memory: the earlier label file, the temporary file beside
// it, which holds the new label bytes, and failures to order at each step.
struct FakeFile {
  bool close_fails = false;
  bool rename_fails = false;
  std::string earlier = "earlier label file";
  std::string draft = "new label file";
  bool draft_exists = true;
  bool closed = false;
  bool finished = false;  // given what the earlier file had, while open
  int record = kPageDraft;
};

void finish_draft(FakeFile& f) { f.finished = !f.closed; }
bool close_file(FakeFile& f) {
  f.closed = true;
  return !f.close_fails;
}
bool put_in_place(FakeFile& f) {
  if (f.rename_fails) return false;
  f.earlier = f.draft;
  f.draft_exists = false;
  return true;
}
void remove_draft(FakeFile& f) { f.draft_exists = false; }

struct Case {
  const char* what;
  bool close_fails, rename_fails;
  bool abandoned;  // the measurement file could not be read, or the label
                   // bytes not written
  bool replaced;
};

const Case kCases[] = {
    {"everything works", false, false, false, true},
    {"the close fails", true, false, false, false},
    {"the rename fails", false, true, false, false},
    {"abandoned", false, false, true, false},
};

TEST(LabelFile, ReplacedWholeOrNotAtAll) {
  for (const Case& c : kCases) {
    FakeFile file;
    file.close_fails = c.close_fails;
    file.rename_fails = c.rename_fails;
    record_draft(kPageDraft, "out/~draft.tmp");
    if (c.abandoned) {
      abandon_label_file(file);
    } else {
      EXPECT_EQ(replace_label_file(file), c.replaced) << c.what;
    }
    EXPECT_EQ(recorded_draft(kPageDraft), nullptr) << c.what;
    EXPECT_TRUE(file.closed) << c.what;
    // Only a whole file takes the earlier one's rights, and before it is
    // closed.
    EXPECT_EQ(file.finished, !c.abandoned) << c.what;
    EXPECT_FALSE(file.draft_exists) << c.what;
    EXPECT_EQ(file.earlier,
              c.replaced ? "new label file" : "earlier label file")
        << c.what;
  }
}

TEST(LabelFile, TemporaryNamesAreNeverMeasurementFileNames) {
  char a[kDraftNameMax], b[kDraftNameMax];
  const std::string_view name = draft_name(a, 1, 0x00ab'cdef'0123'4567u);
  EXPECT_EQ(name, "~czolowki-1-00abcdef01234567.tmp");
  EXPECT_FALSE(is_text_file_name(name));
  EXPECT_NE(draft_name(a, 1, 1), draft_name(b, 1, 2));
  EXPECT_NE(draft_name(a, 1, 1), draft_name(b, 2, 1));
  EXPECT_EQ(draft_name(a, ~0ull, ~0ull).size(), 51u);  // the longest fits
}

// Names tried until one is free, each of them new, for as long as the name
// being taken is what stops the creation; another failure stops at once.
TEST(LabelFile, TemporaryNamesDoNotRunOut) {
  const struct {
    const char* what;
    long taken;     // how many names are taken before a free one
    long fails_at;  // the attempt that fails otherwise, or -1
    bool created;
    long attempts;
  } kCases[] = {
      {"the first name is free", 0, -1, true, 1},
      {"stale files of killed runs", 1000, -1, true, 1001},
      {"the folder can't be written", 0, 0, false, 1},
      {"a failure after collisions", 5, 5, false, 6},
      {"no name is ever free", kDraftTries + 10, -1, false, kDraftTries},
  };
  for (const auto& c : kCases) {
    std::uint64_t next = 7;
    auto random = [&] { return next += 0x9e3779b97f4a7c15u; };
    std::set<std::string> tried;
    long attempts = 0;
    auto create = [&](const std::string& path) {
      // A run stopped while the file is made still finds it recorded.
      EXPECT_STREQ(recorded_draft(kLabelFileDraft), path.c_str()) << c.what;
      tried.insert(path);
      const long attempt = attempts++;
      if (attempt == c.fails_at) return Creation::failed;
      return attempt < c.taken ? Creation::name_taken : Creation::created;
    };
    std::string path;
    EXPECT_EQ(
        create_under_new_name("out", 42, random, create, kLabelFileDraft, path),
        c.created)
        << c.what;
    EXPECT_EQ(attempts, c.attempts) << c.what;
    EXPECT_EQ(static_cast<long>(tried.size()), attempts) << c.what;
    if (c.created) {
      EXPECT_EQ(path.rfind("out/~czolowki-42-", 0), 0u) << path;
      EXPECT_STREQ(recorded_draft(kLabelFileDraft), path.c_str()) << c.what;
    } else {
      EXPECT_EQ(recorded_draft(kLabelFileDraft), nullptr) << c.what;
    }
    forget_draft(kLabelFileDraft);
  }
}

// The temporary names of a run differ from each other, and from those of a
// run with another secret.
TEST(LabelFile, DraftNumbersOfARun) {
  std::set<std::uint64_t> seen;
  for (std::uint64_t secret : {std::uint64_t{0}, std::uint64_t{0x5eed}})
    for (std::uint64_t count = 1; count <= 100000; ++count)
      EXPECT_TRUE(seen.insert(draft_number(secret, count)).second)
          << secret << ' ' << count;
}

TEST(LabelFile, WhatMayBeReplaced) {
  const struct {
    const char* what;
    bool found, is_link, is_file, same_file, writable;
    bool replaced;
  } kCases[] = {
      {"nothing there", false, false, false, false, true, true},
      {"a file the runner may write", true, false, true, false, true, true},
      {"a protected file", true, false, true, false, false, false},
      {"the measurement file itself", true, false, true, true, true, false},
      {"a link to a protected file", true, true, false, false, false, true},
      {"a link to the measurement file", true, true, false, true, true, false},
      {"a folder (its replacement then fails)", true, false, false, false, true,
       true},
  };
  for (const auto& c : kCases) {
    EarlierLabelFile earlier;
    earlier.found = c.found;
    earlier.is_link = c.is_link;
    earlier.is_file = c.is_file;
    earlier.same_file = c.same_file;
    earlier.writable = c.writable;
    EXPECT_EQ(may_replace(earlier), c.replaced) << c.what;
  }
}

}  // namespace
