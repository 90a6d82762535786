// czolowki: turns the measured segments of the files in the folder `in`
// into files of length labels for a mapping program, in the folder `out`.

#include <iostream>
#include <optional>
#include <string>

#include "convert.h"
#include "hello.h"
#include "platform.h"

int main() {
  const std::optional<double> typed = hello();
  if (!typed) {
    std::cout << "\nNie podano wysokosci tekstu" << std::endl;
    restore_colour();
    return 1;
  }
  const double a = *typed;    // text height
  const double a1 = a * 0.2;  // label offset

  std::string name;
  Search* hFind = first_text_file("in", name);
  if (hFind == nullptr) {
    std::cout << "Blad wyszukiwania katalogu" << std::endl;
    restore_colour();
    return -1;
  }
  do {
    convert(name, a, a1);
  } while (next_text_file(hFind, name));
  if (search_failed(hFind))
    std::cout << "Cos poszlo nie tak podczas wyszukiwania" << std::endl;
  end_search(hFind);
  restore_colour();
  return 0;
}
