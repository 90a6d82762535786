// The Windows calls of windows_calls.h over a folder in memory, for the
// tests of the Windows layer: files with attributes, a creation time and a
// security of their own; handles with the access they were opened with,
// and sharing among them as Windows checks it; and a log of what the
// security and rename calls were given, in order.

#ifndef CZOLOWKI_TESTS_FAKE_WINDOWS_H_
#define CZOLOWKI_TESTS_FAKE_WINDOWS_H_

#include <map>
#include <string>
#include <vector>

#include "windows_calls.h"

// A security as the fake keeps it: which DACL (0: the folder's), whether it
// is protected from the folder's inheritance, its owner and group, and
// what the DACL refuses the runner.
struct FakeSecurity {
  int dacl = 0;
  bool dacl_protected = false;
  int owner = 1, group = 1;
  bool refuses_write = false, refuses_delete = false;
  bool operator==(const FakeSecurity& o) const {
    return dacl == o.dacl && dacl_protected == o.dacl_protected &&
           owner == o.owner && group == o.group &&
           refuses_write == o.refuses_write &&
           refuses_delete == o.refuses_delete;
  }
};

struct FakeEntry {
  std::string bytes;
  bool replace_refused = false;  // the folder lets nobody rename over it
  DWORD attributes = FILE_ATTRIBUTE_ARCHIVE;
  LONGLONG created = 0;
  LONGLONG modified = 0;  // its time of last writing
  FakeSecurity security;
  std::wstring link_to;  // a link: the name of the file it leads to
  std::uint64_t index = 0;
  bool delete_pending = false;
};

// Names as NTFS compares them: in any letter case.
struct AnyCase {
  bool operator()(const std::wstring& a, const std::wstring& b) const;
};

struct FakeWindows {
  // In the one folder, by name as it was made (and found in any case).
  std::map<std::wstring, FakeEntry, AnyCase> files;
  bool final_path_fails = false;     // GetFinalPathNameByHandleW can't say
  bool identify_fails = false;       // GetFileInformationByHandle can't say
  bool reopen_fails = false;         // ReOpenFile refuses every handle
  bool owner_refused = false;        // the runner may not give a file its owner
  bool write_owner_refused = false;  // nor open one with WRITE_OWNER
  DWORD write_error = 0;             // WriteFile fails with it (0: it does not)
  DWORD close_error = 0;             // so does CloseHandle of a temporary file
  std::vector<std::string> log;      // the calls that change a file
  // The console: its colours, the handler of Ctrl-C set for it, and the
  // exit status the process ended with (-1: it goes on).
  WORD colours = 0x07;
  PHANDLER_ROUTINE ctrl_handler = nullptr;
  long exit_status = -1;
};

// Puts the fake's calls in place of the system's, over an empty folder.
FakeWindows& use_fake_windows();

// Gives the system's own calls back.
void use_system_windows();

// Opens `name` as another program does, sharing `share`; null where that
// is refused.
HANDLE open_as_another_program(const std::wstring& name, DWORD share);

#endif  // CZOLOWKI_TESTS_FAKE_WINDOWS_H_
