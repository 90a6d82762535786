// The words of a Windows command line as the one who typed them meant
// them.

#ifndef CZOLOWKI_MAIN_COMMAND_LINE_H_
#define CZOLOWKI_MAIN_COMMAND_LINE_H_

#include <string>
#include <vector>

// `words` as the rules of the Windows command line split them, read as
// meant: no path holds a double quote, so a quote in a word is the \" of a
// quoted folder that ends in a backslash ("C:\praca\"), which those rules
// take for a quote, reading on to the next quote. The word ends at it with
// that backslash, and what followed it in the word is words of its own,
// split at blanks: "C:\praca\" 2.5 is the folder C:\praca\ and 2.5.
std::vector<std::string> words_as_meant(const std::vector<std::string>& words);

#endif  // CZOLOWKI_MAIN_COMMAND_LINE_H_
