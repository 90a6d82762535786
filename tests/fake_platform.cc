// The platform layer of platform.h over the folder of fake_platform.h.

#include "fake_platform.h"

#include <cstring>
#include <iostream>
#include <sstream>
#include <vector>

#include "platform.h"

namespace {

// Keeps a working folder in memory and answers the platform calls from it, so that a test can set
// up files, choose a failure and look at the result. Calls that can fail go through `use`, which
// counts them and picks the failing one. An opened measurement file is an entry in `opened`, and
// its handle is the index there, which reading, seeking and the check for changes rely on. Label
// files have no such entry: drafts are found in `folder.out` by name, from creation through
// writing to renaming or removal. `reset_fake_folder` must come between tests, as counts, files
// and handles are all shared.
FakeFolder folder;

// Counts a use of `call`; false when it is the one that fails.
bool use(Call call) {
  // Counting comes before the comparison, so n starts at 1 and a `fails_at` of 0 matches nothing.
  // With `failing` = write and `fails_at` = 3, the third write fails and the fourth works again.
  const long n = ++folder.uses[static_cast<int>(call)];
  if (call == Call::remove && folder.removal_fails) return false;
  return !(call == folder.failing && n == folder.fails_at);
}

// The name in "FOLDER/NAME".
std::string name_of(const std::string& path) {
  // Cuts at the first separator, so "out/a.txt" gives "a.txt". Without a separator, npos + 1 wraps
  // to 0 and the whole path is the name.
  return path.substr(path.find(kPathSeparator) + 1);
}

// Which measurement files were opened so far, where each is read and how
// many times it was.
struct Opened {
  std::string name;
  std::size_t at = 0;
  long reads = 0;
};
// Grows until the reset, even when files are closed: erasing an entry would shift the indexes that
// other open files hold as handles.
std::vector<Opened> opened;

}  // namespace

const char* call_name(Call call) {
  // The order must follow the enumerators of Call, whose values index this table.
  static const char* const kNames[kCalls] = {"list",  "open",   "read",
                                             "seek",  "create", "write",
                                             "close", "rename", "remove"};
  return kNames[static_cast<int>(call)];
}

FakeFolder& fake_folder() { return folder; }
void reset_fake_folder() {
  // Assigns to the same object, so references handed out by `fake_folder` earlier stay valid and
  // see the empty folder.
  folder = FakeFolder{};
  opened.clear();
}

const char kOptionMarks[] = "-";
const char kPathSeparator = '/';

std::vector<std::string> command_line_words(int argc, char** argv) {
  // With an `argc` of 0 nothing is skipped; otherwise the range would begin after its end.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}
bool enter_folder(const std::string&) { return true; }
bool console_of_its_own() { return folder.own_window; }
void prepare_run() {}

// The names are copied when the search starts, so later changes to `folder.in` do not disturb a
// listing under way.
struct Search {
  std::vector<std::string> names;
  std::size_t next = 0;
  bool failed = false;
};

Search* first_text_file(const std::string&, std::string& name, Why& why) {
  why = {};
  if (!use(Call::list)) why = {Failure::read_error, 5};
  if (!folder.has_in) why = {Failure::gone, 2};
  // An empty folder also gives a null search, but with `why` left at none. That alone tells it
  // from a failure.
  if (why.failure != Failure::none || folder.in.empty()) return nullptr;
  Search* search = new Search;
  for (const auto& file : folder.in) search->names.push_back(file.first);
  name = search->names[search->next++];
  return search;
}

bool next_text_file(Search* search, std::string& name) {
  // The end is tested before the use is counted: three files take three uses of `list`, the first
  // of them in `first_text_file`.
  if (search->next == search->names.size()) return false;
  if (!use(Call::list)) {
    search->failed = true;
    return false;
  }
  name = search->names[search->next++];
  return true;
}

Why search_failure(const Search* search) {
  return search->failed ? Why{Failure::read_error, 5} : Why{};
}
void end_search(Search* search) { delete search; }

bool open_measurement_file(const std::string& path, MeasurementFile& file) {
  const auto found = folder.in.find(name_of(path));
  if (!use(Call::open)) {
    file.why = {Failure::no_permission, 13};
    return false;
  }
  if (found == folder.in.end()) {
    file.why = {Failure::gone, 2};
    return false;
  }
  opened.push_back({found->first, 0, 0});
  ++folder.open_measurement_files;
  file.handle = static_cast<std::intptr_t>(opened.size() - 1);
  file.volume = 1;
  file.index = static_cast<std::uint64_t>(file.handle) + 1;
  file.size = found->second.size();
  // For a file not changed yet, operator[] adds a count of 0, which `unchanged` later compares
  // with.
  file.modified = folder.modified[found->first];
  return true;
}

long long read_bytes(MeasurementFile& file, char* data, std::size_t size) {
  // Counted ahead of `use`, so a read that fails itself is included.
  if (folder.write_failed) ++folder.reads_after_failed_write;
  if (!use(Call::read)) {
    note(file.why, {Failure::read_error, 5});
    return -1;
  }
  Opened& f = opened[static_cast<std::size_t>(file.handle)];
  const std::string& text = folder.in[f.name];
  // The position can lie past the end after a seek or once a change has shortened the text; the
  // test keeps the subtraction from wrapping. With 10 bytes, a position of 8 and a size of 4, 2
  // bytes are read.
  const std::size_t got =
      f.at < text.size() ? std::min(size, text.size() - f.at) : 0;
  std::memcpy(data, text.data() + f.at, got);
  f.at += got;
  ++f.reads;
  // Changes come after the copy, so this read still delivers the old text. `reads` counts
  // successful reads of this one opening, not the uses in `folder.uses`.
  for (const FakeFolder::Change& change : folder.changes) {
    if (change.name == f.name && change.after_read == f.reads) {
      folder.in[f.name] = change.text;
      ++folder.modified[f.name];
    }
  }
  return static_cast<long long>(got);
}

bool unchanged(MeasurementFile& file) {
  const Opened& f = opened[static_cast<std::size_t>(file.handle)];
  // The change count catches a new text of the same length, which the size alone would miss.
  if (folder.in[f.name].size() == file.size &&
      folder.modified[f.name] == file.modified)
    return true;
  note(file.why, {Failure::changed, 0});
  return false;
}

bool read_from(MeasurementFile& file, std::uint64_t offset) {
  if (!use(Call::seek)) {
    note(file.why, {Failure::read_error, 29});
    return false;
  }
  opened[static_cast<std::size_t>(file.handle)].at =
      static_cast<std::size_t>(offset);
  return true;
}

void close_file(MeasurementFile&) { --folder.open_measurement_files; }

EarlierLabelFile look_at_label_file(const std::string& path,
                                    const MeasurementFile&) {
  EarlierLabelFile earlier;
  earlier.found = earlier.is_file = folder.out.count(name_of(path)) != 0;
  return earlier;
}

std::uint64_t process_number() { return 7; }
std::uint64_t random_number() { return 1; }

Creation create_draft(LabelFile& file) {
  const std::string name = name_of(file.draft);
  if (!use(Call::create)) {
    note(file.why, {Failure::no_permission, 13});
    return Creation::failed;
  }
  if (folder.out.count(name) != 0) return Creation::name_taken;
  // operator[] adds an empty file, so the draft is in `out` before its first write.
  folder.out[name];
  folder.drafts.push_back(name);
  file.handle = 0;
  return Creation::created;
}

std::size_t write_bytes(LabelFile& file, const char* data, std::size_t size) {
  if (!use(Call::write)) {
    note(file.why, {Failure::disk_full, 28});
    folder.write_failed = true;
    return 0;
  }
  folder.out[name_of(file.draft)].append(data, size);
  return size;
}

// (No thread of its own: the folder in memory is the tests' alone, and a
// page's blocks go to it at once.)
bool start_worker(Worker&, void (*)(void*), void*) { return false; }
void wait_for_worker(Worker&) {}

void look_at_new_files(const std::string&) {}
void finish_draft(LabelFile&) {}

bool close_file(LabelFile& file) {
  if (use(Call::close)) return true;
  note(file.why, {Failure::other, 122});
  return false;
}

bool put_in_place(LabelFile& file) {
  if (!use(Call::rename)) {
    note(file.why, {Failure::held, 16});
    return false;
  }
  const std::string draft = name_of(file.draft);
  // Copies over any file already under the target name, then drops the draft. A failed rename
  // returns earlier and leaves both as they were.
  folder.out[name_of(file.target)] = folder.out[draft];
  folder.out.erase(draft);
  return true;
}

void remove_draft(LabelFile& file) {
  // A failure is not reported to the caller; it shows only in the draft still being in `out`.
  if (use(Call::remove)) folder.out.erase(name_of(file.draft));
}

void say(const std::string& line) { std::cout << line << '\n'; }
void set_colour(Colour) {}
void restore_colour() {}
bool input_is_terminal() { return folder.terminal || folder.terminal_input; }
bool output_is_terminal() { return folder.terminal; }
void show_on_terminal(const std::string& text) {
  if (folder.terminal_input && !folder.terminal) folder.on_terminal += text;
}
void discard_typed_ahead() {
  std::cout.flush();
  // The cast succeeds only where a test has given std::cout a string buffer; otherwise an empty
  // string records the call.
  const auto* said = dynamic_cast<std::stringbuf*>(std::cout.rdbuf());
  folder.said_when_discarding.push_back(said != nullptr ? said->str() : "");
}
bool open_page(const std::string& path) {
  folder.pages_opened.push_back(path);
  return !folder.page_not_opened;
}
std::string working_folder() { return "/praca"; }
bool is_folder(const std::string& path) {
  return path == "in" ? folder.has_in : path == "out" ? folder.has_out : false;
}
bool is_file(const std::string& path) { return folder.in.count(path) > 0; }
std::string full_path_of(const std::string& path) {
  return path.rfind('/', 0) == 0 ? path : "/praca/" + path;
}
