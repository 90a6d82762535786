#include "label_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A file that takes only so many bytes, and whose flush or close can fail.
struct FailingFile {
  std::size_t room;
  bool flush_fails;
  bool close_fails;
  std::string written;
  bool closed = false;
};

std::size_t write_bytes(FailingFile& f, const char* data, std::size_t size) {
  const std::size_t taken = std::min(size, f.room);
  f.written.append(data, taken);
  f.room -= taken;
  return taken;
}
bool flush_file(FailingFile& f) { return !f.flush_fails; }
bool close_file(FailingFile& f) {
  f.closed = true;
  return !f.close_fails;
}

struct Case {
  const char* what;
  std::size_t room;
  bool flush_fails, close_fails;
  bool written;
};

const Case kCases[] = {
    {"everything works", 100, false, false, true},
    {"a write takes fewer bytes", 5, false, false, false},
    {"the file takes nothing", 0, false, false, false},
    {"the flush fails", 100, true, false, false},
    {"the close fails", 100, false, true, false},
};

TEST(LabelFile, EveryFailingStepIsSeenAndTheFileIsClosed) {
  for (const Case& c : kCases) {
    FailingFile file{c.room, c.flush_fails, c.close_fails, {}};
    Pending pending;
    pending.bytes = "first\r\n";
    hand_over(file, pending);
    pending.bytes = "second\r\n";
    EXPECT_EQ(finish(file, pending), c.written) << c.what;
    EXPECT_TRUE(file.closed) << c.what;
    if (c.written) {
      EXPECT_EQ(file.written, "first\r\nsecond\r\n") << c.what;
    }
  }
}

TEST(LabelFile, NothingMoreIsWrittenAfterAFailedWrite) {
  FailingFile file{3, false, false, {}};
  Pending pending;
  pending.bytes = "12345";
  hand_over(file, pending);
  file.room = 100;  // room again, but the file already has a hole
  pending.bytes = "678";
  hand_over(file, pending);
  EXPECT_FALSE(finish(file, pending));
  EXPECT_EQ(file.written, "123");
}

}  // namespace
