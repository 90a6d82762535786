// Paths of the working folder's files: a name in a folder.

#ifndef CZOLOWKI_MAIN_PATHS_H_
#define CZOLOWKI_MAIN_PATHS_H_

#include <string>
#include <string_view>

// Puts the path of `name` in `folder` (empty: the current folder) into
// `path`, whose room is kept from one call to the next.
void set_path(std::string& path, const std::string& folder,
              std::string_view name);

// The path of `name` in `folder`.
std::string join_path(const std::string& folder, const std::string& name);

#endif  // CZOLOWKI_MAIN_PATHS_H_
