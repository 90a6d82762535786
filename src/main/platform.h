// What the run needs from the operating system: the search of a folder for
// measurement files, opening a measurement file, folder paths and the two
// console colours of the start-up dialogue. Each platform has one source that
// implements all of it; nothing else knows which platform it runs on.

#ifndef CZOLOWKI_MAIN_PLATFORM_H_
#define CZOLOWKI_MAIN_PLATFORM_H_

#include <cstdio>
#include <string>

// A search in progress.
struct Search;

// Starts searching `folder` for entries whose names end in .txt in any
// letter case, folders included, and stores the first name (without the
// folder) in `name`. Returns null when the folder is missing or can't be
// read, or when nothing matches.
Search* first_text_file(const std::string& folder, std::string& name);

// Stores the next matching name in `name` and returns true; returns false at
// the end of the search, or when it failed.
bool next_text_file(Search* search, std::string& name);

// After next_text_file returned false: true when the search ended in a
// failure rather than at its last entry.
bool search_failed(const Search* search);

// Ends the search and frees it.
void end_search(Search* search);

// The path of `name` in `folder`.
std::string join_path(const std::string& folder, const std::string& name);

// Opens a regular file for reading bytes; null when it can't be opened or is
// not a regular file (a folder, say).
std::FILE* open_for_reading(const std::string& path);

// Console text colours, as console attributes.
enum class Colour { bright_blue = 9, light_grey = 7 };

// Shows whatever standard output has been given so far, then shows what
// follows in `colour`. Quietly does nothing where standard output is not a
// console.
void set_colour(Colour colour);

// Gives the console back the colour it had at start, where the colour
// would outlive the program otherwise.
void restore_colour();

#endif  // CZOLOWKI_MAIN_PLATFORM_H_
