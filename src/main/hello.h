// The start-up dialogue: what the program does, and the text height.

#ifndef CZOLOWKI_MAIN_HELLO_H_
#define CZOLOWKI_MAIN_HELLO_H_

#include <optional>

// Shows the framed explanation and the contact line in bright blue, from
// which on the console has its own colours again.
void show_banner();

// Asks for the text height and reads it from standard input, a line at a
// time: a line that is not one number alone, or whose number is too large
// for any label, is refused with a word and the prompt asked again.
// Returns nothing when standard input ends before a height was given.
std::optional<double> ask_height();

#endif  // CZOLOWKI_MAIN_HELLO_H_
