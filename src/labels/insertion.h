// Both coordinates of a label's insertion point at once, for the label line.

#ifndef CZOLOWKI_LABELS_INSERTION_H_
#define CZOLOWKI_LABELS_INSERTION_H_

// X and Y of the point `r` along the segment and `o` aside, as Xwstawienia
// and Ywstawienia give them, given `d`, the segment's length as dlugosc
// gives it.
void wstawienie(double X1, double Y1, double X2, double Y2, double d, double r,
                double o, double& X, double& Y);

#endif  // CZOLOWKI_LABELS_INSERTION_H_
