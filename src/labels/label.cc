// The label line of one measurement record.

#include <cmath>

#include "fixed.h"
#include "labels.h"

void label(std::string& wyjscie, const Record& r, double a, double a1) {
  const double d = dlugosc(r.X1, r.Y1, r.X2, r.Y2);
  const double d1 = d * 0.5;  // the label stands at the midpoint
  fixed(wyjscie, Xwstawienia(r.X1, r.Y1, r.X2, r.Y2, d1, a1), 2);
  wyjscie += '\t';
  fixed(wyjscie, Ywstawienia(r.X1, r.Y1, r.X2, r.Y2, d1, a1), 2);
  wyjscie += '\t';
  fixed(wyjscie, std::fabs(a), 2);
  wyjscie += '\t';
  fixed(wyjscie, static_cast<double>(azymut(r.X1, r.Y1, r.X2, r.Y2)), 4);
  wyjscie += "\t\"-";
  fixed(wyjscie, d, 2);
  wyjscie += "-\"\r\n";
}
