/*
 * Takes the preview words out first, wherever they stand, then matches the one word left against
 * the options before it can be a folder.
 */
#include "arguments.h"

Arguments read_arguments(const std::vector<std::string>& all_words,
                         const std::string& option_marks) {
  Arguments arguments;
  const bool slash_marks = option_marks.find('/') != std::string::npos;
  std::vector<std::string> words;
  for (const std::string& word : all_words) {
    if (word == "--podglad" || (slash_marks && word == "/podglad")) {
      arguments.preview = true;
    } else {
      words.push_back(word);
    }
  }
  arguments.words = words.size();
  if (words.empty()) return arguments;
  const std::string& word = words[0];
  // Counted before any word is matched, so --help beside another word is too_many, not help.
  if (words.size() > 1) {
    arguments.request = Request::too_many;
    arguments.given = words;
  } else if (word == "--help" || word == "-h" ||
             (slash_marks && word == "/?")) {
    arguments.request = Request::help;
  } else if (word == "--version") {
    arguments.request = Request::version;
  } else if (word.empty() || option_marks.find(word[0]) != std::string::npos) {
    // An empty word is wrong too: as a folder it would mean the current one.
    arguments.request = Request::wrong;
    arguments.unknown = word;
  } else {
    arguments.folder = word;
  }
  return arguments;
}
