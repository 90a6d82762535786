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
