// czolowki: turns the measured segments of the files in the folder `in`
// into files of length labels for a mapping program, in the folder `out`.

#include "arguments.h"
#include "platform.h"
#include "program.h"

int main(int argc, char** argv) {
  prepare_run();
  const int status =
      run(read_arguments(command_line_words(argc, argv), kOptionMarks),
          CZOLOWKI_VERSION);
  // A window of its own closes with the program: what it said stays until
  // it has been read.
  if (console_of_its_own()) wait_for_enter();
  return status;
}
