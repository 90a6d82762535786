// The Windows layer's own part of replacing a label file, over the Windows
// calls of fake_windows.h: what it keeps of the earlier file, and in what
// order it takes the steps that the earlier file's security could refuse.

#include <gtest/gtest.h>

#include <string>

#include "fake_windows.h"
#include "label_file.h"
#include "platform.h"

namespace {

class WindowsLayer : public ::testing::Test {
 protected:
  void SetUp() override { fake = &use_fake_windows(); }
  void TearDown() override { use_system_windows(); }

  // A label file that stands in out\ before the run.
  FakeEntry& earlier(const std::wstring& name) {
    FakeEntry& f = fake->files[name];
    f.bytes = "earlier label file\r\n";
    f.index = 100 + fake->files.size();
    return f;
  }

  // Replaces out\NAME by a label file of `bytes`, step by step as a run
  // does: true where the new one is in place; where not, `why` says why.
  bool replace(const std::string& name, const std::string& bytes,
               Why* why = nullptr) {
    LabelFile file{};
    const MeasurementFile source{};
    bool replaced = false;
    if (start_label_file(file, names, "out", name, source)) {
      EXPECT_EQ(write_bytes(file, bytes.data(), bytes.size()), bytes.size());
      replaced = replace_label_file(file);
    }
    if (why != nullptr) *why = file.why;
    return replaced;
  }

  // Whether out\ holds a temporary file.
  bool draft_left() const {
    for (const auto& [name, entry] : fake->files)
      if (name.rfind(L"~czolowki-", 0) == 0) return true;
    return false;
  }

  // The place of `what` in the log of the calls that change a file, or -1.
  long logged(const std::string& what) const {
    for (std::size_t i = 0; i < fake->log.size(); ++i)
      if (fake->log[i].rfind(what, 0) == 0) return static_cast<long>(i);
    return -1;
  }

  FakeWindows* fake;
  DraftNames names;
};

// Where the file system can't say what path a label file ends at (some
// network redirectors and RAM disks can't), the label file is taken for
// what its name says: a read-only one is kept, and a replaced one keeps
// its attributes, creation time and security.
TEST_F(WindowsLayer, ALabelFileWhosePathCantBeToldIsAnOrdinaryOne) {
  fake->final_path_fails = true;
  earlier(L"protected.txt").attributes |= FILE_ATTRIBUTE_READONLY;
  FakeEntry& kept = earlier(L"kept.txt");
  kept.attributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
  kept.created = 133000000000000000;
  kept.security = {7, true, 5, 6, false, false};
  const FakeEntry before = kept;

  EXPECT_FALSE(replace("protected.txt", "new\r\n"));
  EXPECT_EQ(fake->files.at(L"protected.txt").bytes, "earlier label file\r\n");
  ASSERT_TRUE(replace("kept.txt", "new\r\n"));
  const FakeEntry& after = fake->files.at(L"kept.txt");
  EXPECT_EQ(after.bytes, "new\r\n");
  EXPECT_EQ(after.attributes, before.attributes);
  EXPECT_EQ(after.created, before.created);
  EXPECT_TRUE(after.security == before.security);
  EXPECT_FALSE(draft_left());
}

// A replaced label file keeps its DACL, protected from the folder's
// inheritance or open to it as it was, its owner and group, its creation
// time and its attributes; a new one has what the folder gives it.
TEST_F(WindowsLayer, AReplacedLabelFileKeepsWhatItHad) {
  const struct {
    const wchar_t* name;
    DWORD attributes;
    FakeSecurity security;
  } kCases[] = {
      {L"protected.txt", FILE_ATTRIBUTE_ARCHIVE, {7, true, 5, 6, false, false}},
      {L"inheriting.txt",
       FILE_ATTRIBUTE_ARCHIVE,
       {8, false, 2, 3, false, false}},
      {L"system.txt",
       FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED,
       {9, true, 1, 1, false, false}},
  };
  LONGLONG created = 132000000000000000;
  for (const auto& c : kCases) {
    FakeEntry& f = earlier(c.name);
    f.attributes = c.attributes;
    f.security = c.security;
    f.created = ++created;
  }
  for (const auto& c : kCases) {
    const FakeEntry before = fake->files.at(c.name);
    const std::string name(c.name, c.name + std::wcslen(c.name));
    ASSERT_TRUE(replace(name, "new\r\n")) << name;
    const FakeEntry& after = fake->files.at(c.name);
    EXPECT_EQ(after.bytes, "new\r\n") << name;
    EXPECT_EQ(after.attributes, before.attributes) << name;
    EXPECT_EQ(after.created, before.created) << name;
    EXPECT_TRUE(after.security == before.security) << name;
  }
  fake->log.clear();
  ASSERT_TRUE(replace("new.txt", "new\r\n"));
  EXPECT_TRUE(fake->files.at(L"new.txt").security == FakeSecurity{});
  EXPECT_EQ(logged("security"), -1);
  EXPECT_FALSE(draft_left());
}

// A label file whose DACL grants the runner write but not delete (as
// shares set up with explicit read and write entries do): the temporary
// file that takes that DACL is renamed, and where that fails, removed,
// through the handle that had the right to rename it before it took the
// DACL.
TEST_F(WindowsLayer, TheEarlierSecurityCantStopTheRenameOrTheCleanUp) {
  earlier(L"a.txt").security = {7, false, 1, 1, false, true};
  ASSERT_TRUE(replace("a.txt", "new\r\n"));
  EXPECT_EQ(fake->files.at(L"a.txt").bytes, "new\r\n");
  EXPECT_TRUE(fake->files.at(L"a.txt").security.refuses_delete);
  EXPECT_FALSE(draft_left());
  EXPECT_LT(logged("open to rename"), logged("security"));
  EXPECT_LT(logged("security"), logged("rename to a.txt"));

  // Held by another program for longer than the run waits.
  earlier(L"held.txt").security = {7, false, 1, 1, false, true};
  const HANDLE holder =
      open_as_another_program(L"held.txt", FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_NE(holder, nullptr);
  EXPECT_FALSE(replace("held.txt", "new\r\n"));
  EXPECT_EQ(fake->files.at(L"held.txt").bytes, "earlier label file\r\n");
  EXPECT_FALSE(draft_left());
  windows_calls->CloseHandle(holder);
}

// Another program that looks at a new temporary file as soon as it can (an
// antivirus program) can't keep it from being removed: it goes, at the
// latest when that program lets go.
TEST_F(WindowsLayer, NoTemporaryFileIsLeftThatAnotherProgramOpened) {
  earlier(L"a.txt");
  const HANDLE keeping =
      open_as_another_program(L"a.txt", FILE_SHARE_READ | FILE_SHARE_WRITE);
  LabelFile file{};
  const MeasurementFile source{};
  ASSERT_TRUE(start_label_file(file, names, "out", "a.txt", source));
  finish_draft(file);
  ASSERT_TRUE(close_file(file));
  const std::wstring draft(file.draft.begin() + file.draft.rfind('\\') + 1,
                           file.draft.end());
  const HANDLE looking =
      open_as_another_program(draft, FILE_SHARE_READ | FILE_SHARE_WRITE);
  EXPECT_FALSE(put_in_place(file));  // a.txt is held
  remove_draft(file);
  forget_draft(file.record);
  if (looking != nullptr) windows_calls->CloseHandle(looking);
  windows_calls->CloseHandle(keeping);
  EXPECT_FALSE(draft_left());
}

// Why a label file was not replaced: another program holds it, or a
// folder has its name, which Windows refuses alike.
TEST_F(WindowsLayer, WhyALabelFileWasNotReplaced) {
  earlier(L"held.txt");
  const HANDLE holder =
      open_as_another_program(L"held.txt", FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_NE(holder, nullptr);
  Why why;
  EXPECT_FALSE(replace("held.txt", "new\r\n", &why));
  EXPECT_EQ(why.failure, Failure::held);
  windows_calls->CloseHandle(holder);

  earlier(L"folder.txt").attributes = FILE_ATTRIBUTE_DIRECTORY;
  EXPECT_FALSE(replace("folder.txt", "new\r\n", &why));
  EXPECT_EQ(why.failure, Failure::folder);
  EXPECT_FALSE(draft_left());
}

// Stopped by Ctrl-C while the contact line is blue, the console gets its
// own colours back, and the program ends as Windows ends one stopped so.
TEST_F(WindowsLayer, CtrlCGivesTheConsoleItsColoursBack) {
  fake->colours = 0xF0;  // black on white
  prepare_run();
  ASSERT_NE(fake->ctrl_handler, nullptr);
  set_colour(Colour::bright_blue);
  EXPECT_EQ(fake->colours, 0xF9);
  fake->ctrl_handler(CTRL_C_EVENT);
  EXPECT_EQ(fake->colours, 0xF0);
  EXPECT_EQ(fake->exit_status, static_cast<long>(STATUS_CONTROL_C_EXIT));
}

// Where the second handle of a temporary file can't be had, the first one
// removes it: it was made with the right to.
TEST_F(WindowsLayer, ATemporaryFileWithoutItsSecondHandleIsRemoved) {
  fake->reopen_fails = true;
  Why why;
  EXPECT_FALSE(replace("a.txt", "new\r\n", &why));
  EXPECT_EQ(why.failure, Failure::no_permission);
  EXPECT_FALSE(draft_left());
}

// A label file is the file of its name in any letter case, as NTFS names
// it: out\A.TXT for in\a.txt is no link, and a read-only one is kept.
TEST_F(WindowsLayer, ALabelFileInAnotherLetterCase) {
  earlier(L"A.TXT").attributes |= FILE_ATTRIBUTE_READONLY;
  EXPECT_FALSE(replace("a.txt", "new\r\n"));
  EXPECT_EQ(fake->files.at(L"A.TXT").bytes, "earlier label file\r\n");
  FakeEntry& kept = earlier(L"B.TXT");
  kept.security = {7, true, 5, 6, false, false};
  ASSERT_TRUE(replace("b.txt", "new\r\n"));
  EXPECT_TRUE(fake->files.at(L"b.txt").security ==
              (FakeSecurity{7, true, 5, 6, false, false}));
  EXPECT_FALSE(draft_left());
}

// A label file that can't be told apart from the measurement file (the
// system can't say which file it is) is taken for it, and kept.
TEST_F(WindowsLayer, ALabelFileThatCantBeIdentifiedIsKept) {
  earlier(L"a.txt");
  fake->identify_fails = true;
  Why why;
  EXPECT_FALSE(replace("a.txt", "new\r\n", &why));
  EXPECT_EQ(why.failure, Failure::measurement_file);
  EXPECT_EQ(fake->files.at(L"a.txt").bytes, "earlier label file\r\n");
  EXPECT_FALSE(draft_left());
}

// A label file the runner may not remove, which the rename is refused
// over, is said to be so, not held by another program.
TEST_F(WindowsLayer, ALabelFileTheRunnerMayNotRemove) {
  FakeEntry& f = earlier(L"a.txt");
  f.replace_refused = true;
  f.security.refuses_delete = true;
  Why why;
  EXPECT_FALSE(replace("a.txt", "new\r\n", &why));
  EXPECT_EQ(why.failure, Failure::no_permission);
  EXPECT_FALSE(draft_left());
}

// Where the runner may not set a file's owner, the new label file still
// gets the earlier one's DACL, and whether it is protected.
TEST_F(WindowsLayer, TheDaclWhereTheOwnerCantBeSet) {
  for (const bool reopen : {true, false}) {
    use_fake_windows();
    fake->write_owner_refused = reopen;
    fake->owner_refused = !reopen;
    earlier(L"a.txt").security = {7, true, 5, 6, false, false};
    ASSERT_TRUE(replace("a.txt", "new\r\n")) << reopen;
    const FakeSecurity& s = fake->files.at(L"a.txt").security;
    EXPECT_EQ(s.dacl, 7) << reopen;
    EXPECT_TRUE(s.dacl_protected) << reopen;
  }
}

// An earlier label file with none of the attributes a label file keeps
// leaves the new one none either.
TEST_F(WindowsLayer, NoAttributesKeptWhereItHadNone) {
  earlier(L"a.txt").attributes = 0;
  ASSERT_TRUE(replace("a.txt", "new\r\n"));
  EXPECT_EQ(fake->files.at(L"a.txt").attributes, 0u);
}

// What failed first is the reason: a write that found the disk full, and
// then the close of the same file.
TEST_F(WindowsLayer, TheFirstFailureIsTheReason) {
  fake->write_error = ERROR_DISK_FULL;
  fake->close_error = ERROR_IO_DEVICE;
  LabelFile file{};
  const MeasurementFile source{};
  ASSERT_TRUE(start_label_file(file, names, "out", "a.txt", source));
  EXPECT_EQ(write_bytes(file, "x\r\n", 3), 0u);
  abandon_label_file(file);
  EXPECT_EQ(file.why.failure, Failure::disk_full);
  EXPECT_FALSE(draft_left());
}

// A measurement file is as it was opened until another program writes it,
// as the handle's file information says: its size, its time of writing.
TEST_F(WindowsLayer, AMeasurementFileThatChanges) {
  for (const int change : {0, 1, 2}) {
    FakeEntry& f = earlier(L"a.txt");
    f.modified = 133000000000000000;
    MeasurementFile file{};
    file.handle = reinterpret_cast<std::intptr_t>(
        windows_calls->CreateFileW(L"\\\\?\\Z:\\work\\in\\a.txt", GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr));
    file.size = f.bytes.size();
    file.modified = f.modified;
    EXPECT_TRUE(unchanged(file)) << change;
    if (change == 1) f.bytes += "more\r\n";
    if (change == 2) ++f.modified;
    EXPECT_EQ(unchanged(file), change == 0) << change;
    if (change != 0) {
      EXPECT_EQ(file.why.failure, Failure::changed) << change;
    }
    windows_calls->CloseHandle(reinterpret_cast<HANDLE>(file.handle));
  }
}

}  // namespace
