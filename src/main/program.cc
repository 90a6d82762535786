#include "program.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "convert.h"
#include "hello.h"
#include "messages.h"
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
  const std::optional<double> typed = ask_height();
  if (!typed) {
    say(message::kNoHeight);
    restore_colour();
    return 1;
  }
  const double a = *typed;  // text height
  say_if_unusual(a);
  const int status = convert_all(a, preview);
  restore_colour();
  if (status != 0) return status;
  // Every file was converted, but what the run said did not all arrive.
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
      // A folder with a space in its name given without quotes, most
      // likely, or the height given after the folder.
      say_lines(
          filled(message::kTooManyWords,
                 {{"N argumenty", counted(static_cast<long>(arguments.words),
                                          message::kArguments)}}));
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
