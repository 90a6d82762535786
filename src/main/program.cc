#include "program.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "convert.h"
#include "hello.h"
#include "messages.h"
#include "number.h"
#include "paths.h"
#include "platform.h"
#include "utf8.h"

namespace {

// Shows the last of standard output; true when any of it could not be
// written (its reader gone, a full disk).
bool output_lost() {
  std::cout.flush();
  return std::cout.fail() || std::ferror(stdout) != 0;
}

// Says `text` a line at a time.
void say_lines(const std::string& text) {
  std::size_t from = 0;
  for (std::size_t end; (end = text.find('\n', from)) != std::string::npos;
       from = end + 1)
    say(text.substr(from, end - from));
  say(text.substr(from));
}

// The height asked for, and said where it is unusual; nothing where the
// input ended first (which is said).
std::optional<double> height_asked() {
  const std::optional<double> typed = ask_height();
  if (!typed) {
    say(message::kNoHeight);
    return std::nullopt;
  }
  say_if_unusual(*typed);
  return typed;
}

// The run in the working folder: the banner, the folders checked, the
// height asked for, then every measurement file, and where `preview` asks
// for it, the page of its labels. Returns the exit status.
int convert_folder(bool preview) {
  show_banner();
  // A folder that is not there costs no height typed in vain.
  if (!folders_ready()) {
    restore_colour();
    return -1;
  }
  const std::optional<double> a = height_asked();  // text height
  if (!a) {
    restore_colour();
    return 1;
  }
  const int status = convert_all(*a, preview);
  restore_colour();
  if (status != 0) return status;
  // Every file was converted, but what the run said did not all arrive.
  return output_lost() ? 1 : 0;
}

// True where `word` reads as a number (with a decimal comma too): a height
// given where a folder was asked for.
bool reads_as_number(const std::string& word) {
  NumberScan scan;
  bool any = false;
  for (char c : word) {
    if (c == ' ') continue;
    if (!number_step(scan, c == ',' ? '.' : c)) return false;
    any = true;
  }
  return any && number_whole(scan);
}

// After "no such working folder": what the word given may have meant.
void say_what_was_meant(const std::string& given) {
  if (is_file(given)) {
    // A file dropped for its folder: a measurement file, say.
    const std::string folder = parent_of(full_path_of(given));
    say(filled(message::kIsAFile, {{"FOLDER", folder}}));
    say_if_in_of_working_folder(folder);
  } else if (reads_as_number(given)) {
    say_lines(message::kHeightLater);
  }
}

// True where every one of `words` is a folder that holds in.
bool all_working_folders(const std::vector<std::string>& words) {
  for (const std::string& word : words)
    if (!is_folder(word) || !is_folder(join_path(word, "in"))) return false;
  return true;
}

// The run in each of several working folders (relative ones taken from the
// current folder), one after another: each checked first, each said before
// what the run says of it; one height for all, asked where any is ready;
// one word at the end. Returns the exit status: -1 where a folder failed
// its check, else 1 where a file was not converted, else 0.
int convert_folders(const std::vector<std::string>& folders, bool preview) {
  show_banner();
  const std::string start = working_folder();
  std::vector<std::string> ready;  // their full paths
  long left_out = 0;
  for (const std::string& folder : folders) {
    enter_folder(start);
    const std::string full = full_path_of(folder);
    say(filled(message::kWorkingFolder, {{"FOLDER", full}}));
    if (enter_folder(full) && folders_ready()) {
      ready.push_back(full);
    } else {
      ++left_out;
    }
  }
  enter_folder(start);
  if (ready.empty()) {
    restore_colour();
    return -1;
  }
  const std::optional<double> a = height_asked();
  if (!a) {
    restore_colour();
    return 1;
  }
  RunCounts counts;
  int status = left_out > 0 ? -1 : 0;
  for (const std::string& folder : ready) {
    say(filled(message::kWorkingFolder, {{"FOLDER", folder}}));
    const int done = enter_folder(folder) ? convert_all(*a, preview, &counts) : -1;
    if (done == -1) {
      ++left_out;
      status = -1;
    } else if (done != 0 && status == 0) {
      status = done;
    }
  }
  enter_folder(start);
  if (output_is_terminal())
    say_done(counts, static_cast<long>(ready.size()), left_out);
  restore_colour();
  if (status != 0) return status;
  return output_lost() ? 1 : 0;
}

}  // namespace

int run(const Arguments& arguments, const std::string& version) {
  const std::string usage = filled(message::kUsage, {{"VERSION", version}});
  switch (arguments.request) {
    case Request::help:
      std::cout << usage << '\n';
      return output_lost() ? 1 : 0;
    case Request::version:
      std::cout << filled(message::kVersionLine, {{"VERSION", version}})
                << '\n';
      return output_lost() ? 1 : 0;
    case Request::too_many:
      if (all_working_folders(arguments.given))
        return convert_folders(arguments.given, arguments.preview);
      // A folder with a space in its name given without quotes, most
      // likely, or the height given after the folder.
      say_lines(
          filled(message::kTooManyWords,
                 {{"N argumenty", counted(static_cast<long>(arguments.words),
                                          message::kArguments)}}));
      say_lines(message::kHeightLater);
      std::cout << '\n' << usage << '\n';
      return 2;
    case Request::wrong:
      // (An empty word is no option to name.)
      if (!arguments.unknown.empty()) {
        say(filled(message::kUnknownOption,
                   {{"TEXT", terminal_text(arguments.unknown)}}));
        std::cout << '\n';
      }
      std::cout << usage << '\n';
      return 2;
    case Request::convert:
      break;
  }
  if (!arguments.folder.empty() && !enter_folder(arguments.folder)) {
    say(filled(message::kNoWorkingFolder, {{"FOLDER", arguments.folder}}));
    say_what_was_meant(arguments.folder);
    return -1;
  }
  return convert_folder(arguments.preview);
}

void wait_for_enter() {
  discard_typed_ahead();
  std::cout << '\n' << message::kCloseWindow << std::flush;
  std::streambuf& typed = *std::cin.rdbuf();
  using traits = std::streambuf::traits_type;
  for (int c = typed.sbumpc(); c != traits::eof() && c != '\n';
       c = typed.sbumpc()) {
  }
}

int program(int argc, char** argv, const std::string& version) {
  prepare_run();
  const int status = run(
      read_arguments(command_line_words(argc, argv), kOptionMarks), version);
  // A window of its own closes with the program: what it said stays until
  // it has been read.
  if (console_of_its_own()) wait_for_enter();
  return status;
}
