// czolowki: turns the measured segments of the files in the folder `in`
// into files of length labels for a mapping program, in the folder `out`.

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "arguments.h"
#include "convert.h"
#include "hello.h"
#include "platform.h"

namespace {

constexpr const char* kVersion = CZOLOWKI_VERSION;

// Shows the last of standard output; true when any of it could not be
// written (its reader gone, a full disk).
bool output_lost() {
  std::cout.flush();
  return std::cout.fail() || std::ferror(stdout) != 0;
}

// The run in the working folder: the dialogue, then every measurement
// file. Returns the exit status.
int convert_folder(bool& asked) {
  asked = true;
  const std::optional<double> typed = hello();
  if (!typed) {
    std::cout << "\nNie podano wysokosci tekstu" << std::endl;
    restore_colour();
    return 1;
  }
  const double a = *typed;  // text height
  const int status = convert_all(a);
  restore_colour();
  if (status != 0) return status;
  // Every file was converted, but what the run said did not all arrive.
  return output_lost() ? 1 : 0;
}

// What the command line asks for. Returns the exit status; `asked` tells
// whether the text height was asked for.
int run(const Arguments& arguments, bool& asked) {
  switch (arguments.request) {
    case Request::help:
      std::cout << usage_text(kVersion);
      return output_lost() ? 1 : 0;
    case Request::version:
      std::cout << "czolowki " << kVersion << '\n';
      return output_lost() ? 1 : 0;
    case Request::wrong:
      std::cout << usage_text(kVersion);
      return 2;
    case Request::convert:
      break;
  }
  if (!arguments.folder.empty() && !enter_folder(arguments.folder)) {
    say("Nie ma katalogu roboczego " + arguments.folder);
    return -1;
  }
  return convert_folder(asked);
}

// Waits for ENTER, or the end of the input, once the rest of the line the
// height was typed on (if it was asked for) has gone by.
void wait_for_enter(bool asked) {
  std::streambuf& typed = *std::cin.rdbuf();
  const auto to_line_end = [&typed] {
    using traits = std::streambuf::traits_type;
    for (int c = typed.sbumpc(); c != traits::eof() && c != '\n';
         c = typed.sbumpc()) {
    }
  };
  if (asked) to_line_end();
  to_line_end();
}

}  // namespace

int main(int argc, char** argv) {
  prepare_run();
  bool asked = false;
  const int status =
      run(read_arguments(command_line_words(argc, argv), kOptionMarks), asked);
  // A window of its own closes with the program: what it said stays until
  // it has been read.
  if (console_of_its_own()) {
    std::cout << "\nnacisnij ENTER, aby zamknac okno" << std::flush;
    wait_for_enter(asked);
  }
  return status;
}
