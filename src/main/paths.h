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

// The folder that `path` lies in (what is left without its last name; a
// root stays a root), and that last name. A slash separates as the
// system's own separator does.
std::string parent_of(const std::string& path);
std::string last_name(const std::string& path);

// True where the folder `path` has folders named in and out.
bool holds_in_and_out(const std::string& path);

// True where `name` is in, in any letter case.
bool named_in(const std::string& name);

#endif  // CZOLOWKI_MAIN_PATHS_H_
