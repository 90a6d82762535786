// The start-up dialogue: what the program does, and the text height.

#ifndef CZOLOWKI_MAIN_HELLO_H_
#define CZOLOWKI_MAIN_HELLO_H_

#include <optional>

// Shows the framed explanation, the contact line in bright blue and the
// prompt, from which on the console stays light grey, then reads the text
// height from standard input. Returns nothing when standard input ends
// before anything but white space was typed.
std::optional<double> hello();

#endif  // CZOLOWKI_MAIN_HELLO_H_
