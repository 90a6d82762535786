// What the command line asks of a run: a working folder, the usage text or
// the version.

#ifndef CZOLOWKI_MAIN_ARGUMENTS_H_
#define CZOLOWKI_MAIN_ARGUMENTS_H_

#include <string>
#include <vector>

enum class Request {
  convert,   // in the working folder: the current one, or `folder`
  help,      // --help, -h, and /? where a slash begins an option
  version,   // --version
  wrong,     // anything else that begins like an option
  too_many,  // more than one word: several working folders, or a folder's
             // path with spaces, unquoted
};

struct Arguments {
  Request request = Request::convert;
  std::string folder;     // empty: the current folder
  bool preview = false;   // --podglad: a page to look at the labels on too
  std::size_t words = 0;  // how many words there were, --podglad aside
  std::string unknown;    // with `wrong`: the word not understood
  std::vector<std::string> given;  // with `too_many`: the words
};

// Reads the words after the program's name. `option_marks` are the
// characters an option begins with ("-", or "-/" on Windows, where no
// folder's path begins with a slash). --podglad (/podglad where a slash
// begins an option) may stand before or after the folder.
Arguments read_arguments(const std::vector<std::string>& words,
                         const std::string& option_marks);

#endif  // CZOLOWKI_MAIN_ARGUMENTS_H_
