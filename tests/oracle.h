// The straightforward conversion, kept to check the fast one against: string
// streams for reading a field and for writing a label line, std::round for
// the hundredths, the geometry written out as plainly as it reads, and the
// angle's arctangent in quadruple precision. It shares no code with the
// program's own conversion.

#ifndef CZOLOWKI_TESTS_ORACLE_H_
#define CZOLOWKI_TESTS_ORACLE_H_

#include <string>

#include "labels.h"
#include "receiver.h"

// A field read with formatted stream extraction in the classic locale.
double zamiana_stream(std::string str);

// The record of a line, cut with substr and read with zamiana_stream;
// false when a field is missing or blank.
bool record_stream(const std::string& line, Record& r);

// What a line is, read the plainest way, each field held to the grammar of
// a number by a regular expression: "incomplete" (a field missing, or
// blank where the fields before it are numbers), "not a number F" (field
// F, from 1, the first that is neither a number nor blank), or "" for a
// record, which then is `r`; and for a record, what to check in it, or "":
// "note F", "runs on F", "runs in F", of the first field F that has it.
std::string line_stream(const std::string& line, Record& r, std::string& doubt);

// The label line, formatted by an output string stream.
std::string label_stream(const Record& r, double a, double a1);

// What a measurement file gives, read the plainest way: the whole file at
// once, decoded as a whole into the columns an editor shows, cut into lines
// with find, each line read with line_stream and label_stream. Each label
// line (and after it, where it is to be checked, "doubt WHAT F N"), and
// for each line without one a line "incomplete N", "not a number F N" or
// "bad N".
// `end` says whether the text was read (read) or is not the UTF-16 its
// mark says (not_utf16), where what comes before is of no use.
std::string file_stream(const std::string& file, double a, FileEnd& end);

#endif  // CZOLOWKI_TESTS_ORACLE_H_
