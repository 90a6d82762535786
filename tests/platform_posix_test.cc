// The POSIX platform layer's own part of replacing a label file, on a real
// folder.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform.h"

namespace {

// A fresh folder for one test, removed with what it holds at the end.
class PosixPlatform : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/czolowki-platform.XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir = name;
  }
  void TearDown() override {
    const std::string command = "rm -rf '" + dir + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  std::string dir;
};

mode_t mode_of(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Creates `file`'s temporary file, gives it what it is to have and closes
// it; `made` is its mode as it was made, `whole` once it is finished.
void write_draft(LabelFile& file, mode_t& made, mode_t& whole) {
  made = whole = 0;
  ASSERT_EQ(create_draft(file), Creation::created);
  made = mode_of(file.draft);
  finish_draft(file);
  EXPECT_TRUE(close_file(file));
  whole = mode_of(file.draft);
}

// A link planted at the temporary name is not followed: the name counts as
// taken, and what the link leads to is not made.
TEST_F(PosixPlatform, TemporaryFileIsNeverALinksTarget) {
  ASSERT_EQ(symlink((dir + "/planted").c_str(), (dir + "/draft").c_str()), 0);
  LabelFile file{};
  file.draft = dir + "/draft";
  EXPECT_EQ(create_draft(file), Creation::name_taken);
  EXPECT_NE(access((dir + "/planted").c_str(), F_OK), 0);
}

// Nobody else may open the temporary file while it is written, whatever
// the umask; it gets the earlier file's mode only once whole, and never its
// set-user-ID, set-group-ID or sticky bits.
TEST_F(PosixPlatform, TemporaryFileIsPrivateUntilWhole) {
  const mode_t mask = umask(0);
  const std::string earlier = dir + "/a.txt";
  const int fd = open(earlier.c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  close(fd);
  ASSERT_EQ(chmod(earlier.c_str(), 07775), 0);
  MeasurementFile source{};
  LabelFile file{};
  file.target = earlier;
  file.draft = dir + "/draft";
  file.earlier = look_at_label_file(earlier, source);
  mode_t made, whole;
  write_draft(file, made, whole);
  EXPECT_EQ(made, 0600u);
  EXPECT_EQ(whole, 0775u);
  umask(mask);
}

// A new label file gets the mode the umask gives, once whole.
TEST_F(PosixPlatform, NewLabelFileGetsTheModeOfTheUmask) {
  const mode_t mask = umask(027);
  prepare_run();  // reads the umask
  LabelFile file{};
  file.target = dir + "/a.txt";
  file.draft = dir + "/draft";
  mode_t made, whole;
  write_draft(file, made, whole);
  EXPECT_EQ(made, 0600u);
  EXPECT_EQ(whole, 0640u);
  umask(mask);
}

}  // namespace
