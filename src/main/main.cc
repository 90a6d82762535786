// czolowki: turns the measured segments of the files in the folder `in`
// into files of length labels for a mapping program, in the folder `out`.

#include "program.h"

int main(int argc, char** argv) {
  return program(argc, argv, CZOLOWKI_VERSION);
}
