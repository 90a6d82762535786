// czolowki: turns the measured segments of the files in the folder `in`
// into files of length labels for a mapping program, in the folder `out`.

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "convert.h"
#include "hello.h"
#include "platform.h"

namespace {

// Shows the last of standard output; true when any of it could not be
// written (its reader gone, a full disk).
bool output_lost() {
  std::cout.flush();
  return std::cout.fail() || std::ferror(stdout) != 0;
}

}  // namespace

int main() {
  prepare_run();
  const std::optional<double> typed = hello();
  if (!typed) {
    std::cout << "\nNie podano wysokosci tekstu" << std::endl;
    restore_colour();
    return 1;
  }
  const double a = *typed;    // text height
  const double a1 = a * 0.2;  // label offset

  Run run = start_run(a, a1);
  std::string name;
  Search* hFind = first_text_file("in", name);
  if (hFind == nullptr) {
    std::cout << "Blad wyszukiwania katalogu" << std::endl;
    restore_colour();
    return -1;
  }
  do {
    convert(run, name);
  } while (next_text_file(hFind, name));
  if (search_failed(hFind))
    std::cout << "Cos poszlo nie tak podczas wyszukiwania" << std::endl;
  end_search(hFind);
  restore_colour();
  // Every file was converted, but what the run said did not all arrive.
  return output_lost() ? 1 : 0;
}
