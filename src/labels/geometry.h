// The geometry of a label: the length of its segment, the angle its text is
// turned by, and the point it stands at, beside the segment's midpoint.

#ifndef CZOLOWKI_LABELS_GEOMETRY_H_
#define CZOLOWKI_LABELS_GEOMETRY_H_

// The length of the segment from (X1, Y1) to (X2, Y2).
double dlugosc(double X1, double Y1, double X2, double Y2);

// The angle in degrees at which the label text of the segment is turned,
// computed in single precision: between 0 and 90 or between 270 and 360.
float azymut(double X1, double Y1, double X2, double Y2);

// X and Y of the point `r` along the segment from the first point and `o`
// aside, rounded to hundredths (halves away from zero). When the two points
// coincide the point is the first point, rounded alike.
double Xwstawienia(double X1, double Y1, double X2, double Y2, double r,
                   double o);
double Ywstawienia(double X1, double Y1, double X2, double Y2, double r,
                   double o);

// Both coordinates of the insertion point at once, X as Xwstawienia and Y as
// Ywstawienia give them, for a segment whose length `d` dlugosc has already
// given: the label line needs both, and the length too.
void insertion_point(double X1, double Y1, double X2, double Y2, double d,
                     double r, double o, double& X, double& Y);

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
