// What the run needs from the operating system: the search of a folder for
// measurement files, reading a measurement file, replacing a label file in
// one step, the two console colours of the start-up dialogue and the
// behaviour of standard output. Each platform has one source that implements
// all of it; nothing else knows which platform it runs on.
//
// Names and paths are UTF-8 strings on every platform.

#ifndef CZOLOWKI_MAIN_PLATFORM_H_
#define CZOLOWKI_MAIN_PLATFORM_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "failure.h"

// The characters a command-line option begins with.
extern const char kOptionMarks[];

// The words of the command line after the program's name, in UTF-8.
std::vector<std::string> command_line_words(int argc, char** argv);

// Makes `folder` the current folder. False, changing nothing, where it is
// not a folder that can be entered.
bool enter_folder(const std::string& folder);

// True when the console window the program shows is its own, to close when
// the program ends (started from Explorer: a double click, a folder dropped
// on it, a shortcut), and standard input and output are that console.
// Never where the program was started from a console, nor on POSIX.
bool console_of_its_own();

// Makes a standard output whose reader has gone a write error instead of the
// end of the program, and has a run that is interrupted (Ctrl-C, a request
// to end) remove the temporary label file recorded in draft_record.h.
void prepare_run();

// A search in progress.
struct Search;

// Starts searching `folder` for entries whose names end in .txt in any
// letter case, folders included, and stores the first name (without the
// folder) in `name`. Returns null when nothing matches (`why` says none
// failed), or when the folder is missing or can't be read (`why` says why).
Search* first_text_file(const std::string& folder, std::string& name,
                        Why& why);

// Stores the next matching name in `name` and returns true; returns false at
// the end of the search, or when it failed.
bool next_text_file(Search* search, std::string& name);

// After next_text_file returned false: why the search ended in a failure
// rather than at its last entry (Failure::none where it did not).
Why search_failure(const Search* search);

// Ends the search and frees it.
void end_search(Search* search);

// What stands between a folder and a name in a path.
extern const char kPathSeparator;

// A measurement file open for reading, which file it is (two open files
// with the same volume and index are the same file), and its size and the
// time of its last modification when it was opened.
struct MeasurementFile {
  std::intptr_t handle;
  std::uint64_t volume;
  std::uint64_t index;
  std::uint64_t size;
  std::int64_t modified;  // in the system's own units
  Why why;  // why the first of the calls below that failed on it failed
};

// Opens the regular file at `path` for reading bytes. Never waits: returns
// false at once for anything that is not a file on a disk (a folder, a FIFO,
// a device), and when it can't be opened, with the reason in `file.why`.
bool open_measurement_file(const std::string& path, MeasurementFile& file);

// Reads at most `size` bytes into `data`: the number read, 0 at the end of
// the file, -1 on a read error.
long long read_bytes(MeasurementFile& file, char* data, std::size_t size);

// Makes the next read start `offset` bytes into the file. False where
// that failed.
bool read_from(MeasurementFile& file, std::uint64_t offset);

// True where the open file still has the size and the time of its last
// modification that it had when it was opened. False where either differs
// (Failure::changed in `file.why`: another program wrote it meanwhile),
// or where they can't be told (the system's reason).
bool unchanged(MeasurementFile& file);

void close_file(MeasurementFile& file);

// What stands at a label file's name before the run replaces it, as far as
// the decision to replace it and what is kept of it go.
struct EarlierLabelFile {
  bool found = false;    // anything stands there
  bool is_link = false;  // a link (to be replaced itself, not what it leads to)
  bool is_file = false;  // a file, not a link or a folder
  bool same_file = false;  // it is, or leads to, the measurement file, or
                           // can't be told apart from it
  bool writable = true;    // the runner could have written it in place
  // Where the platform has them: its permission bits, owner and group.
  std::uint32_t mode = 0;
  std::uint64_t owner = 0, group = 0;
};

// Looks at what stands at `path`, the label file of the measurement file
// `source`: the entry itself, and where it is a link, what it leads to.
EarlierLabelFile look_at_label_file(const std::string& path,
                                    const MeasurementFile& source);

// A label file being written: a new file under a temporary name in the
// folder of the label file, until put_in_place puts it there.
struct LabelFile {
  std::intptr_t handle;
  // Where the platform keeps one (Windows): a second handle on the
  // temporary file, with the right to rename and remove it.
  std::intptr_t place_handle = 0;
  std::string draft;   // the temporary file
  std::string target;  // the label file it becomes
  EarlierLabelFile earlier;
  int record = 0;  // which record of draft_record.h holds `draft`
  Why why;  // why the first of the calls below that failed on it failed
};

// The number of this process, and a number from the system's random source:
// together they make a temporary name that no other run uses.
std::uint64_t process_number();
std::uint64_t random_number();

// What became of an attempt to create a file under a new name.
enum class Creation { created, name_taken, failed };

// Creates the temporary file at `file.draft`, which must not exist yet,
// open to its owner alone. name_taken when something stands at that name
// already.
Creation create_draft(LabelFile& file);

// The number of bytes of [data, data + size) that reached the file.
std::size_t write_bytes(LabelFile& file, const char* data, std::size_t size);

// Work done beside the run, on a thread of its own: work(arg).
struct Worker {
  std::uintptr_t handle = 0;
  void (*work)(void*) = nullptr;
  void* arg = nullptr;
};

// Starts work(arg) on a thread of its own; `worker` stays where it is
// until wait_for_worker. False where no thread could be started: the work
// is not done then.
bool start_worker(Worker& worker, void (*work)(void*), void* arg);

// Waits until the work that start_worker started is done.
void wait_for_worker(Worker& worker);

// Finds out what a file made in `folder` (empty: the current one) with the
// permissions a text file is made with gets there (on POSIX, where the
// folder has a default ACL, the access ACL that follows from it, else the
// mode the umask leaves), for the new files the run makes in it: its label
// files, its page; once a run for each folder.
void look_at_new_files(const std::string& folder);

// Once the temporary file holds every byte: gives it what `file.earlier`
// had, where the system lets the runner keep it (on POSIX its permissions,
// owner, group and extended attributes, its ACL among them, and no ACL
// where it had none; on Windows its attributes, creation time and
// security), or where there was no file, what a new file gets there (as
// look_at_new_files found it). What is not allowed stays as the folder
// gives it; that is no failure.
void finish_draft(LabelFile& file);

// True when the file closed without an error.
bool close_file(LabelFile& file);

// After close_file: puts the temporary file in place of the label file in
// one step, replacing the earlier label file (or a link of that name, not
// what it points to), so that the name never stands empty. False when that
// failed; nothing has changed then.
bool put_in_place(LabelFile& file);

// Removes the temporary file; the earlier label file stays as it was.
void remove_draft(LabelFile& file);

// Writes `line` and a line end to standard output. On a terminal or
// console its control characters show as '?', and on a console the names
// in it show as the file system spells them, whatever the console's code
// page; elsewhere the bytes are `line`'s own (UTF-8).
void say(const std::string& line);

// The colours of the start-up dialogue: the contact line's bright blue (on
// the console's own background), and the console's own colours, which it
// had at start, for everything else.
enum class Colour { bright_blue, plain };

// Shows whatever standard output has been given so far, then shows what
// follows in `colour`. Quietly does nothing where standard output is not a
// console.
void set_colour(Colour colour);

// Gives the console back the colours it had at start, where they would not
// be its own after the program otherwise; a run stopped by Ctrl-C does so
// too.
void restore_colour();

// True when standard input, or standard output, is a terminal or console
// rather than a file or a pipe.
bool input_is_terminal();
bool output_is_terminal();

// Where standard input is a terminal or console and standard output is
// not (it goes to a file), shows `text` on that terminal or console too:
// what is typed there is asked for there. Does nothing otherwise.
void show_on_terminal(const std::string& text);

// Drops what was typed on the console and not read yet (an ENTER pressed
// ahead), so that what is read next is typed after this.
void discard_typed_ahead();

// Shows the page at `path` in the default browser, where the system has
// one to start (Windows; by its file: URL, which holds a path of any
// length); does nothing elsewhere. False where the system could not.
bool open_page(const std::string& path);

// The full path of the current folder, as the system spells it.
std::string working_folder();

// True when `path` is a folder (or a link to one).
bool is_folder(const std::string& path);

// True when something other than a folder stands at `path`.
bool is_file(const std::string& path);

// The full path of `path` (one relative to the current folder taken from
// there), as the system spells it; `path` need not exist.
std::string full_path_of(const std::string& path);

#endif  // CZOLOWKI_MAIN_PLATFORM_H_
