// The label line of one measurement record.

#include <cmath>
#include <cstring>

#include "fixed.h"
#include "labels.h"

namespace {

template <std::size_t N>
char* put(char* out, const char (&text)[N]) {
  std::memcpy(out, text, N - 1);
  return out + N - 1;
}

}  // namespace

bool label(std::string& wyjscie, const Record& r, double a, double a1) {
  const double d = dlugosc(r.X1, r.Y1, r.X2, r.Y2);
  const double d1 = d * 0.5;  // the label stands at the midpoint
  double X, Y;
  insertion_point(r.X1, r.Y1, r.X2, r.Y2, d, d1, a1, X, Y);
  const float kat = azymut(r.X1, r.Y1, r.X2, r.Y2);
  if (!std::isfinite(d) || !std::isfinite(X) || !std::isfinite(Y) ||
      !std::isfinite(kat))
    return false;
  char line[5 * kFixedMax + 16];
  char* p = line;
  p = fixed<2>(p, X);
  *p++ = '\t';
  p = fixed<2>(p, Y);
  *p++ = '\t';
  p = fixed<2>(p, std::fabs(a));
  *p++ = '\t';
  p = fixed<4>(p, static_cast<double>(kat));
  p = put(p, "\t\"-");
  p = fixed<2>(p, d);
  p = put(p, "-\"\r\n");
  wyjscie.append(line, static_cast<std::size_t>(p - line));
  return true;
}
