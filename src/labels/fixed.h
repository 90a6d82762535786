// Fixed-point notation for the numbers of a label line.

#ifndef CZOLOWKI_LABELS_FIXED_H_
#define CZOLOWKI_LABELS_FIXED_H_

#include <string>

// Appends `v` with exactly `digits` digits after the full stop: the exact
// binary value rounded to the nearest such decimal, ties to the even digit;
// a minus sign for negative values (negative zero included), nothing else.
void fixed(std::string& out, double v, int digits);

#endif  // CZOLOWKI_LABELS_FIXED_H_
