// The insertion point in whole hundredths, for the label line, which prints
// them without going back to a double and out again.

#ifndef CZOLOWKI_LABELS_GEOMETRY_H_
#define CZOLOWKI_LABELS_GEOMETRY_H_

// The two coordinates of an insertion point times 100, rounded as
// Xwstawienia and Ywstawienia round them: whole numbers, kept as doubles so
// that a negative coordinate that rounds to 0 keeps its sign.
struct Hundredths {
  double X, Y;
};

// The insertion point as insertion_point gives it, in whole hundredths.
// False where a coordinate's hundredths are not below kHundredthsTextLimit
// in size (or not finite): there only insertion_point gives it.
bool insertion_hundredths(double X1, double Y1, double X2, double Y2, double d,
                          double r, double o, Hundredths& h);

#endif  // CZOLOWKI_LABELS_GEOMETRY_H_
