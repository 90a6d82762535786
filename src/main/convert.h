// The conversion of one measurement file into its label file.

#ifndef CZOLOWKI_MAIN_CONVERT_H_
#define CZOLOWKI_MAIN_CONVERT_H_

#include <string>

// Reads the measurement file `name` in the folder `in` up to its end or its
// first empty line and writes one label line for each record into the label
// file of the same name in the folder `out`, with text height `a` and label
// offset `a1`. Says on standard output what it could not do: a file that
// does not open, a line that is not a complete record or whose numbers are
// too large for a label, a measurement file that could not be read to its
// end, a label file that could not be written in full or is the measurement
// file itself. The label file is replaced only by a whole new one: after any
// failure the earlier label file of that name is left as it was.
void convert(const std::string& name, double a, double a1);

#endif  // CZOLOWKI_MAIN_CONVERT_H_
