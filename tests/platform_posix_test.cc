// The POSIX platform layer's own part of replacing a label file, on a real
// folder.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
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
  // The label file at `path` as a run takes it up, with its temporary file
  // to be in the test's folder.
  LabelFile label_file_at(const std::string& path) const {
    LabelFile file{};
    file.target = path;
    file.draft = dir + "/draft";
    file.earlier = look_at_label_file(path, MeasurementFile{});
    return file;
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
  LabelFile file = label_file_at(earlier);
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
  LabelFile file = label_file_at(dir + "/a.txt");
  mode_t made, whole;
  write_draft(file, made, whole);
  EXPECT_EQ(made, 0600u);
  EXPECT_EQ(whole, 0640u);
  umask(mask);
}

// What a file has of its permissions: its mode and its access ACL (empty
// where it has none).
struct Access {
  mode_t mode;
  std::string acl;
  bool operator==(const Access& o) const {
    return mode == o.mode && acl == o.acl;
  }
};
std::ostream& operator<<(std::ostream& out, const Access& a) {
  out << std::oct << a.mode << std::dec << ", ACL of " << a.acl.size()
      << " bytes";
  return out;
}

Access access_of(const std::string& path) {
  char acl[1024];
  const ssize_t size =
      getxattr(path.c_str(), "system.posix_acl_access", acl, sizeof acl);
  return {mode_of(path),
          std::string(acl, static_cast<std::size_t>(size > 0 ? size : 0))};
}

// Runs `command`; where it fails, the test can't be made here.
bool can(const std::string& command) {
  return std::system((command + " 2>/dev/null").c_str()) == 0;
}
#define NEEDS_ACLS(dir)                                                      \
  if (!can("setfacl -m u::rw '" + (dir) + "'")) {                            \
    if (const char* ci = std::getenv("CI"); ci && std::string(ci) == "true") \
      FAIL() << "setfacl does not work here";                                \
    GTEST_SKIP() << "skipped: setfacl does not work here";                   \
  }

// Where the folder has a default ACL (a colleague may read and write, the
// others nothing), a new label file gets what a file made there with mode
// 0666 gets, whatever the umask, and not before it is whole.
TEST_F(PosixPlatform, NewLabelFileGetsWhatTheFolderGivesANewFile) {
  NEEDS_ACLS(dir);
  ASSERT_TRUE(
      can("setfacl -d -m u::rwx,u:65534:rw,g::r-x,m::rwx,o::- '" + dir + "'"));
  for (const mode_t mask : {mode_t{022}, mode_t{077}}) {
    const mode_t before = umask(mask);
    prepare_run();
    look_at_new_files(dir);
    LabelFile file = label_file_at(dir + "/a.txt");
    mode_t made, whole;
    write_draft(file, made, whole);
    EXPECT_EQ(made, 0600u);  // the colleague's entry masked to nothing
    const int fd = open((dir + "/made").c_str(), O_WRONLY | O_CREAT, 0666);
    ASSERT_GE(fd, 0);
    close(fd);
    EXPECT_EQ(access_of(file.draft), access_of(dir + "/made"))
        << "umask " << std::oct << mask;
    EXPECT_FALSE(access_of(file.draft).acl.empty());
    unlink(file.draft.c_str());
    unlink((dir + "/made").c_str());
    umask(before);
  }
}

// A replaced label file has exactly the earlier file's ACL, and none where
// it had none, whatever the folder's default ACL gives a new file.
TEST_F(PosixPlatform, ReplacedLabelFileHasTheEarlierOnesAclOrNone) {
  NEEDS_ACLS(dir);
  ASSERT_TRUE(
      can("setfacl -d -m u::rwx,u:65534:---,g::r-x,m::rwx,o::r '" + dir + "'"));
  look_at_new_files(dir);
  const std::string plain = dir + "/plain.txt", shared = dir + "/shared.txt";
  for (const std::string& earlier : {plain, shared}) {
    const int fd = open(earlier.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    close(fd);
  }
  ASSERT_TRUE(can("setfacl -b '" + plain + "' && chmod 644 '" + plain + "'"));
  ASSERT_TRUE(can("setfacl -b -m u:1000:rw,g::r,m::rw,o::- '" + shared + "'"));
  for (const std::string& earlier : {plain, shared}) {
    LabelFile file = label_file_at(earlier);
    mode_t made, whole;
    write_draft(file, made, whole);
    EXPECT_EQ(access_of(file.draft), access_of(earlier)) << earlier;
    unlink(file.draft.c_str());
  }
  EXPECT_TRUE(access_of(plain).acl.empty());
  EXPECT_EQ(access_of(plain).mode, 0644u);
}

// What failed first is the reason: a write that found the disk full, and
// then the close of the same file.
TEST_F(PosixPlatform, TheFirstFailureIsTheReason) {
  LabelFile file{};
  file.handle = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(file.handle, 0);
  EXPECT_EQ(write_bytes(file, "x\r\n", 3), 0u);
  EXPECT_EQ(file.why.failure, Failure::disk_full);
  close(static_cast<int>(file.handle));  // behind its back: close fails
  EXPECT_FALSE(close_file(file));
  EXPECT_EQ(file.why.failure, Failure::disk_full);
}

// A measurement file is as it was opened until another program writes it:
// adds to it, cuts it short, or writes it over in its length.
TEST_F(PosixPlatform, AMeasurementFileThatChanges) {
  const std::string path = dir + "/a.txt";
  const auto write = [&path](const char* text, int flags) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | flags, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, text, std::strlen(text)),
              static_cast<ssize_t>(std::strlen(text)));
    close(fd);
  };
  const struct {
    const char* what;
    const char* text;
    int flags;
    bool same_time;  // its time of modification put back
  } kCases[] = {
      {"added to", "more\r\n", O_APPEND, false},
      {"cut short", "x", O_TRUNC, false},
      {"written over", "X", 0, false},
      {"its size and time put back, but its time of change", "X", 0, true},
  };
  for (const auto& c : kCases) {
    write("record\r\n", O_TRUNC);
    MeasurementFile file{};
    ASSERT_TRUE(open_measurement_file(path, file)) << c.what;
    EXPECT_TRUE(unchanged(file)) << c.what;
    struct stat before;
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    write(c.text, c.flags);
    if (c.same_time) {
      const struct timespec times[2] = {before.st_atim, before.st_mtim};
      ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
      EXPECT_TRUE(unchanged(file)) << c.what;  // what it can't tell
    } else {
      EXPECT_FALSE(unchanged(file)) << c.what;
      EXPECT_EQ(file.why.failure, Failure::changed) << c.what;
    }
    close_file(file);
  }
}

}  // namespace
