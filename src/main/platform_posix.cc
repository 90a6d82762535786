// The platform layer on POSIX systems.

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <vector>

#include "platform.h"
#include "text_file_name.h"

// The whole listing is read at the start, so that entries come sorted by
// name and two runs over the same folder go alike.
struct Search {
  std::vector<std::string> names;
  std::size_t next = 0;
  bool failed = false;  // the listing broke off after some entries
};

Search* first_text_file(const std::string& folder, std::string& name) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return nullptr;
  Search* search = new Search;
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(dir);
    if (entry == nullptr) {
      search->failed = errno != 0;
      break;
    }
    if (is_text_file_name(entry->d_name))
      search->names.emplace_back(entry->d_name);
  }
  closedir(dir);
  if (search->names.empty()) {
    delete search;
    return nullptr;
  }
  std::sort(search->names.begin(), search->names.end());
  name = search->names[search->next++];
  return search;
}

bool next_text_file(Search* search, std::string& name) {
  if (search->next == search->names.size()) return false;
  name = search->names[search->next++];
  return true;
}

bool search_failed(const Search* search) { return search->failed; }

void end_search(Search* search) { delete search; }

std::string join_path(const std::string& folder, const std::string& name) {
  return folder + '/' + name;
}

std::FILE* open_for_reading(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return nullptr;
  struct stat status;
  if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
    std::fclose(file);
    return nullptr;
  }
  return file;
}

namespace {

bool on_terminal() { return isatty(STDOUT_FILENO) == 1; }

}  // namespace

void set_colour(Colour colour) {
  if (!on_terminal()) return;
  std::cout << (colour == Colour::bright_blue ? "\033[94m" : "\033[37m")
            << std::flush;
}

// A terminal keeps the last colour after the program ends.
void restore_colour() {
  if (on_terminal()) std::cout << "\033[0m" << std::flush;
}
