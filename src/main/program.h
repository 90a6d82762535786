// The program from its command line to its exit status, above the
// platform: what the command line asks for, the dialogue, the run, and
// where the window is the program's own, the wait before it closes.

#ifndef CZOLOWKI_MAIN_PROGRAM_H_
#define CZOLOWKI_MAIN_PROGRAM_H_

#include <string>

#include "arguments.h"

// The whole program once it has started, with the words of its command
// line after its name: the run they ask for, and where the window is the
// program's own, the wait for ENTER before it closes. Returns the exit
// status.
int program(int argc, char** argv, const std::string& version);

// Does what `arguments` ask for: the usage text or the version, or a run in
// the working folder they name. Says on standard output what went wrong;
// returns the exit status: 2 for a command line that is not understood, -1
// where the working folder, `in` or `out` is missing or `in` can't be
// searched, 1 where the run failed otherwise (or its output was lost), 0
// for a run that did everything.
int run(const Arguments& arguments, const std::string& version);

// Asks for ENTER and waits for it, or for the end of the input: what was
// typed before the question shows (an ENTER pressed while a file
// converted) is dropped, what is typed once it shows is taken.
void wait_for_enter();

#endif  // CZOLOWKI_MAIN_PROGRAM_H_
