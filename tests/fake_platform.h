// A platform layer for the tests: a working folder in memory, in which any
// one call of the layer can be made to fail at its k-th use, as a failing
// disk, a full one or another program would make it fail.

#ifndef CZOLOWKI_TESTS_FAKE_PLATFORM_H_
#define CZOLOWKI_TESTS_FAKE_PLATFORM_H_

#include <map>
#include <string>
#include <vector>

// The calls that can fail: listing `in`, opening a measurement file,
// reading it and going back in it, creating a temporary file, writing,
// closing and renaming it, and removing it.
enum class Call {
  list,
  open,
  read,
  seek,
  create,
  write,
  close,
  rename,
  remove
};
constexpr int kCalls = 9;
const char* call_name(Call call);

struct FakeFolder {
  std::map<std::string, std::string> in;   // measurement files by name
  std::map<std::string, std::string> out;  // what out/ holds by name
  Call failing = Call::list;
  long fails_at = 0;  // the use of `failing` that fails (1: the first); 0: none
  bool removal_fails = false;  // every removal of a temporary file fails
  long uses[kCalls] = {};
  bool has_in = true, has_out = true;  // the two folders are there
  bool terminal = false;        // standard input and output are a terminal
  bool terminal_input = false;  // standard input alone is
  std::string on_terminal;      // what was shown there, output aside
  int open_measurement_files = 0;
  std::vector<std::string> drafts;        // the temporary files made, by name
  bool own_window = false;                // the program's window is its own
  std::vector<std::string> pages_opened;  // in the browser
  bool page_not_opened = false;  // the system can't open it
  // What standard output had been given each time what was typed ahead
  // was dropped, where it goes to a string.
  std::vector<std::string> said_when_discarding;
  bool write_failed = false;
  long reads_after_failed_write = 0;
  // Another program writing a measurement file while it is read: after
  // the read `after_read` of the file `name`, it holds `text`.
  struct Change {
    std::string name;
    long after_read;
    std::string text;
  };
  std::vector<Change> changes;
  std::map<std::string, long> modified;  // each file's changes so far
};

// The folder the platform's calls work on, made empty and without a fault.
FakeFolder& fake_folder();
void reset_fake_folder();

#endif  // CZOLOWKI_TESTS_FAKE_PLATFORM_H_
