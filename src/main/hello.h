// The start-up dialogue: what the program does, and the text height.

#ifndef CZOLOWKI_MAIN_HELLO_H_
#define CZOLOWKI_MAIN_HELLO_H_

#include <optional>

// Shows the framed explanation, the contact line in bright blue and the
// prompt, from which on the console has its own colours again, then reads
// the text height from standard input, a line at a time: a line that is
// not one number alone, or whose number is too large for any label, is
// refused with a word and the prompt asked again. Returns nothing when
// standard input ends before a height was given.
std::optional<double> hello();

#endif  // CZOLOWKI_MAIN_HELLO_H_
