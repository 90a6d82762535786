// The platform layer on POSIX systems.

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio_ext.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "draft_record.h"
#include "platform.h"
#include "text_file_name.h"
#include "utf8.h"

namespace {

// The permission bits a new file gets here: those the umask leaves.
mode_t new_file_mode = 0644;

// For each folder the run makes files in that has a default ACL: the
// access ACL a new file gets there, as the value of its extended
// attribute; where it has none, empty.
std::map<std::string, std::string> new_file_acls;

// The folder of `path`, as look_at_new_files was told it.
std::string folder_of(const std::string& path) {
  const std::size_t cut = path.rfind('/');
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

// Whether the terminal was given a colour and not yet given back its own.
volatile std::sig_atomic_t coloured = 0;
constexpr char kColourReset[] = "\033[0m";

void on_end_request(int signal_number) {
  for (int which = 0; which < kDraftRecords; ++which)
    if (const char* draft = recorded_draft(which)) unlink(draft);
  if (coloured && write(STDOUT_FILENO, kColourReset, sizeof kColourReset - 1)) {
  }
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

// Writes [data, data + size) to `fd`, as much of it as the file takes;
// returns how much that was. Where it was less, `error` is the system's
// error number, or 0 where a write took nothing (no room for more).
std::size_t write_all(int fd, const char* data, std::size_t size, int& error) {
  std::size_t done = 0;
  error = 0;
  while (done < size) {
    const ssize_t put = write(fd, data + done, size - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put < 0) error = errno;
      break;
    }
    done += static_cast<std::size_t>(put);
  }
  return done;
}

// What the system's error number `error` means for a message.
Why why_of(int error) {
  switch (error) {
    case EISDIR:
      return {Failure::folder, error};
    case EACCES:
    case EPERM:
      return {Failure::no_permission, error};
    case EROFS:
      return {Failure::read_only, error};
    case ETXTBSY:
    case EBUSY:
      return {Failure::held, error};
    case ENOSPC:
    case EDQUOT:
      return {Failure::disk_full, error};
    case ENAMETOOLONG:
      return {Failure::name_too_long, error};
    case ENOENT:
      return {Failure::gone, error};
    case ENXIO:  // a socket; a terminal where there is none
    case ENODEV:
      return {Failure::not_a_file, error};
    default:
      return {Failure::other, error};
  }
}

}  // namespace

void prepare_run() {
  const mode_t mask = umask(0);
  umask(mask);
  new_file_mode = 0666 & ~mask;
  std::signal(SIGPIPE, SIG_IGN);
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction action = {};
    sigaction(signal_number, nullptr, &action);
    if (action.sa_handler == SIG_IGN) continue;  // nohup and the like
    action.sa_handler = on_end_request;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(signal_number, &action, nullptr);
  }
}

// The whole listing is read at the start, so that entries come in the order
// the Windows program finds them on NTFS, and two runs over the same folder
// go alike.
struct Search {
  std::vector<std::string> names;
  std::size_t next = 0;
  bool failed = false;  // the listing broke off after some entries
  int error = 0;        // with what error
};

Search* first_text_file(const std::string& folder, std::string& name,
                        Why& why) {
  why = {};
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) {
    why = why_of(errno);
    return nullptr;
  }
  Search* search = new Search;
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(dir);
    if (entry == nullptr) {
      search->failed = errno != 0;
      search->error = errno;
      break;
    }
    if (is_text_file_name(entry->d_name))
      search->names.emplace_back(entry->d_name);
  }
  closedir(dir);
  if (search->names.empty()) {
    // A listing that broke off before any match found nothing either.
    why = search_failure(search);
    delete search;
    return nullptr;
  }
  sort_as_listed(search->names);
  name = search->names[search->next++];
  return search;
}

bool next_text_file(Search* search, std::string& name) {
  if (search->next == search->names.size()) return false;
  name = search->names[search->next++];
  return true;
}

Why search_failure(const Search* search) {
  // Reading the folder's list failed.
  return search->failed ? Why{Failure::read_error, search->error} : Why{};
}

void end_search(Search* search) { delete search; }

const char kPathSeparator = '/';
const char kOptionMarks[] = "-";

std::vector<std::string> command_line_words(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

bool enter_folder(const std::string& folder) {
  return is_folder(folder) && chdir(folder.c_str()) == 0;
}

// A terminal's window is never the program's own.
bool console_of_its_own() { return false; }

namespace {

// The time of a file's last modification, in nanoseconds.
std::int64_t modified_of(const struct stat& status) {
  return static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 +
         status.st_mtim.tv_nsec;
}

}  // namespace

bool open_measurement_file(const std::string& path, MeasurementFile& file) {
  // Without O_NONBLOCK the open itself waits for a writer of a FIFO. On a
  // regular file the flag changes nothing.
  const int fd =
      open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    file.why = why_of(errno);
    // Nothing there where the listing found a name: a link to nothing.
    struct stat link;
    if (errno == ENOENT && lstat(path.c_str(), &link) == 0 &&
        S_ISLNK(link.st_mode))
      file.why = {Failure::dangling_link, ENOENT};
    return false;
  }
  struct stat status;
  if (fstat(fd, &status) != 0) {
    file.why = why_of(errno);
    close(fd);
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    file.why = S_ISDIR(status.st_mode) ? Why{Failure::folder, EISDIR}
                                       : Why{Failure::not_a_file, 0};
    close(fd);
    return false;
  }
  file.handle = fd;
  file.volume = static_cast<std::uint64_t>(status.st_dev);
  file.index = static_cast<std::uint64_t>(status.st_ino);
  file.size = static_cast<std::uint64_t>(status.st_size);
  file.modified = modified_of(status);
  return true;
}

bool unchanged(MeasurementFile& file) {
  struct stat status;
  if (fstat(static_cast<int>(file.handle), &status) != 0) {
    note(file.why, {Failure::read_error, errno});
    return false;
  }
  if (static_cast<std::uint64_t>(status.st_size) == file.size &&
      modified_of(status) == file.modified)
    return true;
  note(file.why, {Failure::changed, 0});
  return false;
}

long long read_bytes(MeasurementFile& file, char* data, std::size_t size) {
  for (;;) {
    const ssize_t got = read(static_cast<int>(file.handle), data, size);
    if (got >= 0) return got;
    if (errno != EINTR) {
      note(file.why, {Failure::read_error, errno});
      return -1;
    }
  }
}

bool read_from(MeasurementFile& file, std::uint64_t offset) {
  const off_t at = static_cast<off_t>(offset);
  if (lseek(static_cast<int>(file.handle), at, SEEK_SET) == at) return true;
  note(file.why, {Failure::read_error, errno});
  return false;
}

void close_file(MeasurementFile& file) { close(static_cast<int>(file.handle)); }

EarlierLabelFile look_at_label_file(const std::string& path,
                                    const MeasurementFile& source) {
  EarlierLabelFile earlier;
  struct stat entry;
  if (lstat(path.c_str(), &entry) != 0) return earlier;
  earlier.found = true;
  earlier.is_link = S_ISLNK(entry.st_mode);
  earlier.is_file = S_ISREG(entry.st_mode);
  // What the name leads to, for the measurement file can stand behind a
  // link as well as under a second name.
  struct stat status = entry;
  if (earlier.is_link && stat(path.c_str(), &status) != 0) return earlier;
  earlier.same_file =
      static_cast<std::uint64_t>(status.st_dev) == source.volume &&
      static_cast<std::uint64_t>(status.st_ino) == source.index;
  if (earlier.is_file) {
    // Not written in place without a write bit for anyone (which even root
    // respects here), nor where the runner has no write permission.
    earlier.writable = (entry.st_mode & 0222) != 0 &&
                       faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
    earlier.mode = static_cast<std::uint32_t>(entry.st_mode & 0777);
    earlier.owner = entry.st_uid;
    earlier.group = entry.st_gid;
  }
  return earlier;
}

std::uint64_t process_number() { return static_cast<std::uint64_t>(getpid()); }

std::uint64_t random_number() {
  std::uint64_t number = 0;
  if (getrandom(&number, sizeof number, 0) == sizeof number) return number;
  // No random source (an old kernel): the clock and a count, which still
  // differ from one name to the next.
  static std::uint64_t count = 0;
  timespec now = {};
  clock_gettime(CLOCK_REALTIME, &now);
  return (static_cast<std::uint64_t>(now.tv_sec) << 30 ^
          static_cast<std::uint64_t>(now.tv_nsec)) +
         0x9e3779b97f4a7c15u * ++count;
}

Creation create_draft(LabelFile& file) {
  // Nobody else's until it is whole: another user who opened it now could
  // go on reading it through that descriptor whatever mode it gets later.
  const int fd = open(file.draft.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == EEXIST) return Creation::name_taken;
    note(file.why, why_of(errno));
    return Creation::failed;
  }
  file.handle = fd;
  return Creation::created;
}

namespace {

// The extended attributes of a POSIX ACL, and the form of their values
// (the kernel's posix_acl_xattr): a version, then entries of a tag, the
// permissions and an id, little-endian.
constexpr char kAccessAcl[] = "system.posix_acl_access";
constexpr char kDefaultAcl[] = "system.posix_acl_default";
constexpr std::size_t kAclHeader = 4, kAclEntry = 8;
enum AclTag : unsigned {
  kUserObj = 0x01,
  kGroupObj = 0x04,
  kMask = 0x10,
  kOther = 0x20
};

unsigned acl_field(const std::string& acl, std::size_t at) {
  return static_cast<unsigned char>(acl[at]) |
         static_cast<unsigned char>(acl[at + 1]) << 8;
}

// The access ACL of a file made with the permission bits `mode` in a
// folder whose default ACL is `inherited`, as the kernel makes it: the
// default ACL's entries, with the owner's, the mask's (or the group's,
// where there is no mask) and the others' permissions limited by `mode`.
// Empty where `inherited` is not of that form.
std::string access_acl(std::string acl, mode_t mode) {
  if (acl.size() < kAclHeader || (acl.size() - kAclHeader) % kAclEntry != 0)
    return {};
  bool has_mask = false;
  for (std::size_t at = kAclHeader; at < acl.size(); at += kAclEntry)
    has_mask = has_mask || acl_field(acl, at) == kMask;
  for (std::size_t at = kAclHeader; at < acl.size(); at += kAclEntry) {
    unsigned limit = 7;
    switch (acl_field(acl, at)) {
      case kUserObj:
        limit = mode >> 6 & 7;
        break;
      case kMask:
        limit = mode >> 3 & 7;
        break;
      case kGroupObj:
        if (!has_mask) limit = mode >> 3 & 7;
        break;
      case kOther:
        limit = mode & 7;
        break;
    }
    acl[at + 2] = static_cast<char>(acl_field(acl, at + 2) & limit);
    acl[at + 3] = 0;
  }
  return acl;
}

// Copies the extended attributes of the file at `path` (its ACL among them,
// and the user's own ones) onto the open file `fd`, each one that the
// system lets the runner set.
void copy_attributes(const std::string& path, int fd) {
  std::vector<char> names(1024), value(1024);
  ssize_t size;
  while ((size = llistxattr(path.c_str(), names.data(), names.size())) < 0 &&
         errno == ERANGE)
    names.resize(names.size() * 4);
  for (ssize_t at = 0; at < size;) {
    const char* name = names.data() + at;
    at += static_cast<ssize_t>(std::strlen(name)) + 1;
    ssize_t got;
    while ((got = lgetxattr(path.c_str(), name, value.data(), value.size())) <
               0 &&
           errno == ERANGE)
      value.resize(value.size() * 4);
    if (got >= 0 && fsetxattr(fd, name, value.data(),
                              static_cast<std::size_t>(got), 0) != 0)
      errno = 0;
  }
}

}  // namespace

void look_at_new_files(const std::string& folder) {
  std::string& new_file_acl = new_file_acls[folder];
  new_file_acl.clear();
  std::string acl(1024, '\0');
  ssize_t size;
  const char* const path = folder.empty() ? "." : folder.c_str();
  while ((size = getxattr(path, kDefaultAcl, acl.data(), acl.size())) < 0 &&
         errno == ERANGE)
    acl.resize(acl.size() * 4);
  if (size <= 0) {  // no default ACL: the umask decides
    errno = 0;
    return;
  }
  acl.resize(static_cast<std::size_t>(size));
  new_file_acl = access_acl(acl, 0666);
}

void finish_draft(LabelFile& file) {
  const int fd = static_cast<int>(file.handle);
  const EarlierLabelFile& earlier = file.earlier;
  if (!earlier.is_file) {  // a new label file, or one in place of a link
    // (Its ACL sets its mode too; the umask plays no part beside one.)
    const std::string& new_file_acl = new_file_acls[folder_of(file.target)];
    if (new_file_acl.empty() || fsetxattr(fd, kAccessAcl, new_file_acl.data(),
                                          new_file_acl.size(), 0) != 0) {
      if (fchmod(fd, new_file_mode) != 0) errno = 0;
    }
    return;
  }
  // The owner only where root runs the program; the group may be refused
  // (a group the runner is not in, a file system without them). What the
  // folder's default ACL gave the temporary file goes, as the earlier file
  // may have had no ACL; its own comes after the mode, which would change
  // its mask.
  const uid_t owner = geteuid() == 0 ? static_cast<uid_t>(earlier.owner)
                                     : static_cast<uid_t>(-1);
  if (fchown(fd, owner, static_cast<gid_t>(earlier.group)) != 0) errno = 0;
  if (fremovexattr(fd, kAccessAcl) != 0) errno = 0;
  if (fchmod(fd, static_cast<mode_t>(earlier.mode)) != 0) errno = 0;
  copy_attributes(file.target, fd);
}

std::size_t write_bytes(LabelFile& file, const char* data, std::size_t size) {
  int error;
  const std::size_t done =
      write_all(static_cast<int>(file.handle), data, size, error);
  // A write that takes nothing has found no room.
  if (done < size)
    note(file.why, error != 0 ? why_of(error) : Why{Failure::disk_full, 0});
  return done;
}

namespace {

void* do_work(void* worker) {
  Worker& w = *static_cast<Worker*>(worker);
  w.work(w.arg);
  return nullptr;
}

}  // namespace

bool start_worker(Worker& worker, void (*work)(void*), void* arg) {
  worker.work = work;
  worker.arg = arg;
  pthread_t thread;
  if (pthread_create(&thread, nullptr, do_work, &worker) != 0) return false;
  worker.handle = static_cast<std::uintptr_t>(thread);
  return true;
}

void wait_for_worker(Worker& worker) {
  pthread_join(static_cast<pthread_t>(worker.handle), nullptr);
}

bool close_file(LabelFile& file) {
  if (close(static_cast<int>(file.handle)) == 0) return true;
  note(file.why, why_of(errno));
  return false;
}

bool put_in_place(LabelFile& file) {
  if (rename(file.draft.c_str(), file.target.c_str()) == 0) return true;
  note(file.why, why_of(errno));
  return false;
}

void remove_draft(LabelFile& file) { unlink(file.draft.c_str()); }

bool input_is_terminal() { return isatty(STDIN_FILENO) == 1; }
bool output_is_terminal() { return isatty(STDOUT_FILENO) == 1; }

void show_on_terminal(const std::string& text) {
  if (!input_is_terminal() || output_is_terminal()) return;
  static const int terminal = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (terminal < 0) return;
  // What does not arrive there is no failure of the run.
  int error;
  write_all(terminal, text.data(), text.size(), error);
}

void discard_typed_ahead() {
  if (!input_is_terminal()) return;
  __fpurge(stdin);  // what the C library read ahead
  tcflush(STDIN_FILENO, TCIFLUSH);
}

// The program has no window of its own here, where the page would open.
bool open_page(const std::string&) { return true; }

std::string working_folder() {
  std::vector<char> path(4096);
  while (getcwd(path.data(), path.size()) == nullptr) {
    if (errno != ERANGE) return ".";
    path.resize(path.size() * 2);
  }
  return path.data();
}

bool is_folder(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool is_file(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

std::string full_path_of(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  return working_folder() + "/" + path;
}

void say(const std::string& line) {
  std::cout << (output_is_terminal() ? terminal_text(line) : line) << '\n';
}

// The terminal's own colours are its default ones. Once any colour is
// set, the terminal is given a reset at the end, a Ctrl-C's end too: it is
// recorded before the change, so that a Ctrl-C right after it does not
// leave the colour behind.
void set_colour(Colour colour) {
  if (!output_is_terminal()) return;
  coloured = 1;
  std::cout << (colour == Colour::bright_blue ? "\033[94m" : "\033[39m")
            << std::flush;
}

// A terminal keeps the last colour after the program ends.
void restore_colour() {
  if (output_is_terminal()) std::cout << kColourReset << std::flush;
  coloured = 0;
}
