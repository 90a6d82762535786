#include "label_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Puts `text` into the buffer, after what is there.
void put(WriteBuffer& buffer, const std::string& text) {
  if (buffer.bytes.size() < buffer.size + text.size())
    buffer.bytes.resize(buffer.size + text.size());
  text.copy(buffer.bytes.data() + buffer.size, text.size());
  buffer.size += text.size();
}

// A label file in memory: the earlier label file, the temporary file beside
// it, and failures to order at each step.
struct FakeFile {
  std::size_t room = 0;  // how many bytes a write may still take
  bool close_fails = false;
  bool rename_fails = false;
  std::string earlier = "earlier label file";
  std::string draft;
  bool draft_exists = true;
  bool closed = false;
};

std::size_t write_bytes(FakeFile& f, const char* data, std::size_t size) {
  const std::size_t taken = std::min(size, f.room);
  f.draft.append(data, taken);
  f.room -= taken;
  return taken;
}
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
  std::size_t room;
  bool close_fails, rename_fails, read_fails;
  bool replaced;
};

const Case kCases[] = {
    {"everything works", 100, false, false, false, true},
    {"a write takes fewer bytes", 10, false, false, false, false},
    {"the file takes nothing", 0, false, false, false, false},
    {"the close fails", 100, true, false, false, false},
    {"the rename fails", 100, false, true, false, false},
    {"the measurement file could not be read", 100, false, false, true, false},
};

TEST(LabelFile, ReplacedWholeOrNotAtAll) {
  for (const Case& c : kCases) {
    FakeFile file;
    file.room = c.room;
    file.close_fails = c.close_fails;
    file.rename_fails = c.rename_fails;
    WriteBuffer buffer;
    put(buffer, "first\r\n");
    write_buffered(file, buffer);
    put(buffer, "second\r\n");
    if (c.read_fails) {
      abandon_label_file(file);
    } else {
      EXPECT_EQ(replace_label_file(file, buffer), c.replaced) << c.what;
    }
    EXPECT_TRUE(file.closed) << c.what;
    EXPECT_FALSE(file.draft_exists) << c.what;
    EXPECT_EQ(file.earlier,
              c.replaced ? "first\r\nsecond\r\n" : "earlier label file")
        << c.what;
  }
}

TEST(LabelFile, NothingMoreIsWrittenAfterAFailedWrite) {
  FakeFile file;
  file.room = 3;
  WriteBuffer buffer;
  put(buffer, "12345");
  write_buffered(file, buffer);
  file.room = 100;  // room again, but the file already has a hole
  put(buffer, "678");
  write_buffered(file, buffer);
  EXPECT_EQ(file.draft, "123");
  EXPECT_FALSE(replace_label_file(file, buffer));
  EXPECT_EQ(file.earlier, "earlier label file");
}

}  // namespace
