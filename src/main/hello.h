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

// The height above which a text height is taken for a mistake more often
// than not (25 for 2.5), in either sign.
constexpr double kUsualHeightMost = 10;

// Where the text height `a` is one seldom meant (0, which no one sees, or
// beyond kUsualHeightMost), says on a line of its own what it gives.
void say_if_unusual(double a);

#endif  // CZOLOWKI_MAIN_HELLO_H_
