// The straightforward conversion, kept to check the fast one against: string
// streams for reading a field and for writing a label line, std::round for
// the hundredths, the geometry written out as plainly as it reads, and the
// angle's arctangent in quadruple precision. It shares no code with the
// program's own conversion.

#ifndef CZOLOWKI_TESTS_ORACLE_H_
#define CZOLOWKI_TESTS_ORACLE_H_

#include <string>

#include "labels.h"

// A field read with formatted stream extraction in the classic locale.
double zamiana_stream(std::string str);

// The record of a line, cut with substr and read with zamiana_stream;
// false when a field is missing or blank.
bool record_stream(const std::string& line, Record& r);

// The label line, formatted by an output string stream.
std::string label_stream(const Record& r, double a, double a1);

#endif  // CZOLOWKI_TESTS_ORACLE_H_
