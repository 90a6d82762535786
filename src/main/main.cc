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
#include "polish.h"

namespace {

constexpr const char* kVersion = CZOLOWKI_VERSION;

// Shows the last of standard output; true when any of it could not be
// written (its reader gone, a full disk).
bool output_lost() {
  std::cout.flush();
  return std::cout.fail() || std::ferror(stdout) != 0;
}

// The run in the working folder: the dialogue, then every measurement
// file, and where `preview` asks for it, the page of its labels. Returns
// the exit status.
int convert_folder(bool preview) {
  const std::optional<double> typed = hello();
  if (!typed) {
    std::cout << "Nie podano wysokosci tekstu" << std::endl;
    restore_colour();
    return 1;
  }
  const double a = *typed;  // text height
  const int status = convert_all(a, preview);
  restore_colour();
  if (status != 0) return status;
  // Every file was converted, but what the run said did not all arrive.
  return output_lost() ? 1 : 0;
}

// Says that the words of the command line were too many: a folder with a
// space in its name was given without quotes, most likely.
void too_many_words(std::size_t words) {
  say("Podano " +
      counted(static_cast<long>(words), "argument", "argumenty", "argumentow") +
      ", a program przyjmuje jeden: folder roboczy. Folder ze spacjami w "
      "nazwie podaj w cudzyslowie, np. czolowki \"Moje pomiary\"");
  std::cout << '\n';
}

// What the command line asks for. Returns the exit status.
int run(const Arguments& arguments) {
  switch (arguments.request) {
    case Request::help:
      std::cout << usage_text(kVersion);
      return output_lost() ? 1 : 0;
    case Request::version:
      std::cout << "czolowki " << kVersion << '\n';
      return output_lost() ? 1 : 0;
    case Request::too_many:
      too_many_words(arguments.words);
      std::cout << usage_text(kVersion);
      return 2;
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
  return convert_folder(arguments.preview);
}

// Asks for ENTER and waits for it, or for the end of the input: what was
// typed before the question shows (an ENTER pressed while a file
// converted) is dropped, what is typed once it shows is taken.
void wait_for_enter() {
  discard_typed_ahead();
  std::cout << "\nnacisnij ENTER, aby zamknac okno" << std::flush;
  std::streambuf& typed = *std::cin.rdbuf();
  using traits = std::streambuf::traits_type;
  for (int c = typed.sbumpc(); c != traits::eof() && c != '\n';
       c = typed.sbumpc()) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  prepare_run();
  const int status =
      run(read_arguments(command_line_words(argc, argv), kOptionMarks));
  // A window of its own closes with the program: what it said stays until
  // it has been read.
  if (console_of_its_own()) wait_for_enter();
  return status;
}
