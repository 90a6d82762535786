// Fixed-point notation for the numbers of a label line.

#ifndef CZOLOWKI_LABELS_FIXED_H_
#define CZOLOWKI_LABELS_FIXED_H_

// The most characters fixed writes, for digits up to 4.
constexpr int kFixedMax = 1 + 309 + 1 + 4;

// Writes `v` at `out` with exactly `digits` (0 to 4) digits after the full
// stop: the exact binary value rounded to the nearest such decimal, ties to
// the even digit; a minus sign for negative values (negative zero included),
// nothing else. Returns the end of what it wrote.
char* fixed(char* out, double v, int digits);

// The same, with the number of digits fixed where it is called.
template <int D>
char* fixed(char* out, double v);
extern template char* fixed<2>(char* out, double v);
extern template char* fixed<4>(char* out, double v);

// Below this, whole hundredths n print as fixed<2> prints n * 0.01: the
// double nearest to n * 0.01 times 100 is within a quarter of n.
constexpr double kHundredthsTextLimit = 0x1p49;

// Writes `n` hundredths, a whole number below kHundredthsTextLimit in size
// (negative zero included), exactly as fixed<2> writes n * 0.01. Returns the
// end of what it wrote.
char* hundredths_text(char* out, double n);

#endif  // CZOLOWKI_LABELS_FIXED_H_
