#include "paths.h"

#include "platform.h"

void set_path(std::string& path, const std::string& folder,
              std::string_view name) {
  if (folder.empty()) {
    path.assign(name);
    return;
  }
  path.assign(folder).append(1, kPathSeparator).append(name);
}

std::string join_path(const std::string& folder, const std::string& name) {
  std::string path;
  set_path(path, folder, name);
  return path;
}

namespace {

bool separator(char c) { return c == '/' || c == kPathSeparator; }

// The length of `path` without the separators it ends in, a root's own
// aside.
std::size_t without_last_separators(const std::string& path) {
  std::size_t size = path.size();
  while (size > 1 && separator(path[size - 1]) &&
         !(size == 3 && path[1] == ':'))
    --size;
  return size;
}

// Where the last name of the first `size` bytes of `path` starts.
std::size_t last_name_at(const std::string& path, std::size_t size) {
  std::size_t at = size;
  while (at > 0 && !separator(path[at - 1])) --at;
  return at;
}

}  // namespace

std::string parent_of(const std::string& path) {
  const std::size_t size = without_last_separators(path);
  std::size_t at = last_name_at(path, size);
  if (at == 0) return "";
  // "/x" and "C:\x" lie in a root, which keeps its separator.
  if (at == 1 || (at == 3 && path[1] == ':')) return path.substr(0, at);
  while (at > 1 && separator(path[at - 1])) --at;
  return path.substr(0, at);
}

std::string last_name(const std::string& path) {
  const std::size_t size = without_last_separators(path);
  const std::size_t at = last_name_at(path, size);
  return path.substr(at, size - at);
}

bool holds_in_and_out(const std::string& path) {
  return is_folder(join_path(path, "in")) && is_folder(join_path(path, "out"));
}

bool named_in(const std::string& name) {
  return name.size() == 2 && (name[0] | 0x20) == 'i' && (name[1] | 0x20) == 'n';
}
