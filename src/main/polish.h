// Numbers of things, said in Polish.

#ifndef CZOLOWKI_MAIN_POLISH_H_
#define CZOLOWKI_MAIN_POLISH_H_

#include <string>

// `n` and the form of the noun that goes with it: `one` (1 plik), `few`
// (2-4, 22-24, ... pliki, but 12-14) or `many` (0, 5-21, 25-31, ... plikow).
std::string counted(long n, const char* one, const char* few, const char* many);

#endif  // CZOLOWKI_MAIN_POLISH_H_
