// A helper of the replacement tests: watches a folder of label files while
// runs replace them, and says what nobody should ever see there.
//
//   watch_out FOLDER [--open]
//
// Says "watching" once it watches, then, until it is asked to end (SIGTERM,
// SIGINT), one line for each of:
//   gone NAME    a .txt name was removed or moved away: for a moment there
//                was no label file of that name
//   opened NAME  with --open: a file of another name (a temporary label
//                file) could be opened for reading by whoever runs the
//                watcher, as it was made or written
//   events lost  too many at once to tell
// Exit status 1 where the folder can't be watched.

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {

volatile std::sig_atomic_t asked_to_end = 0;
void on_end(int) { asked_to_end = 1; }

bool is_text_name(const std::string& name) {
  if (name.size() < 4) return false;
  std::string end = name.substr(name.size() - 4);
  for (char& c : end) c = static_cast<char>(c | 0x20);
  return end == ".txt";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) return 2;
  const std::string folder = argv[1];
  const bool open_drafts = argc == 3 && std::strcmp(argv[2], "--open") == 0;
  struct sigaction action = {};
  action.sa_handler = on_end;  // no SA_RESTART: the read below is broken off
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  const int watch = inotify_init1(IN_CLOEXEC);
  if (watch < 0 || inotify_add_watch(
                       watch, folder.c_str(),
                       IN_CREATE | IN_MODIFY | IN_DELETE | IN_MOVED_FROM) < 0) {
    std::perror(folder.c_str());
    return 1;
  }
  std::printf("watching\n");
  std::fflush(stdout);
  std::set<std::string> opened;
  alignas(inotify_event) char events[64 * 1024];
  while (!asked_to_end) {
    const ssize_t size = read(watch, events, sizeof events);
    if (size < 0) {
      if (errno == EINTR) continue;
      std::perror("read");
      return 1;
    }
    for (ssize_t at = 0; at < size;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->mask & IN_Q_OVERFLOW) std::printf("events lost\n");
      if (event->len == 0) continue;
      const std::string name = event->name;
      if (is_text_name(name)) {
        if (event->mask & (IN_DELETE | IN_MOVED_FROM))
          std::printf("gone %s\n", name.c_str());
      } else if (open_drafts && (event->mask & (IN_CREATE | IN_MODIFY)) &&
                 opened.count(name) == 0) {
        const int fd =
            open((folder + "/" + name).c_str(), O_RDONLY | O_NONBLOCK);
        if (fd >= 0) {
          close(fd);
          opened.insert(name);
          std::printf("opened %s\n", name.c_str());
        }
      }
    }
    std::fflush(stdout);
  }
  return 0;
}
