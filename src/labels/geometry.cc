// The length of a segment, the turn of its label and the label's position.

#include "geometry.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "arctan.h"
#include "fixed.h"

namespace {

// v * 100 rounded to a whole number, halves away from zero, as `rounded`
// (negative zero for a negative v that rounds to 0); false, with nothing in
// `rounded`, where v * 100 is whole already or not finite. What std::round
// does, without its library call.
bool whole_hundredths(double v, double& rounded) {
  const double t = v * 100;
  if (!(std::fabs(t) < 0x1p52)) return false;
  const double whole = static_cast<double>(static_cast<std::int64_t>(t));
  const double part = t - whole;  // exact
  rounded = std::copysign(part >= 0.5    ? whole + 1
                          : part <= -0.5 ? whole - 1
                                         : whole,
                          t);
  return true;
}

// v rounded to hundredths: its whole hundredths times 0.01.
double hundredths(double v) {
  double rounded;
  return whole_hundredths(v, rounded) ? rounded * 0.01 : v * 100 * 0.01;
}

// The insertion point before its rounding; null direction for coinciding
// points, where it is the first point.
void unrounded_insertion(double X1, double Y1, double X2, double Y2, double d,
                         double r, double o, double& X, double& Y) {
  if (d == 0) {  // no direction: the label stands on the point
    X = X1;
    Y = Y1;
    return;
  }
  const double dx = X2 - X1;
  const double dy = Y2 - Y1;
  const double c = dx / d;
  const double s = dy / d;
  if (dy <= 0) {
    X = X1 + r * c - o * s;
    Y = Y1 + r * s + o * c;
  } else {
    X = X1 + r * c + o * s;
    Y = Y1 + r * s - o * c;
  }
}

// v rounded to single precision, as the hardware does it, also where v is
// beyond the range of a float (a conversion C++ leaves undefined): the
// largest float up to half a unit above it, infinity from there on.
float single(double v) {
  constexpr double kMax = std::numeric_limits<float>::max();
  constexpr double kOverflow = 0x1.ffffffp127;  // kMax and half a unit
  if (std::fabs(v) <= kMax) return static_cast<float>(v);
  const float beyond = std::fabs(v) < kOverflow
                           ? std::numeric_limits<float>::max()
                           : std::numeric_limits<float>::infinity();
  return v < 0 ? -beyond : beyond;
}

}  // namespace

double dlugosc(double X1, double Y1, double X2, double Y2) {
  const double dx = X2 - X1;
  const double dy = Y2 - Y1;
  return std::sqrt(dx * dx + dy * dy);
}

float azymut(double X1, double Y1, double X2, double Y2) {
  // Every step in single precision: the fourth decimal of the printed angle
  // depends on it.
  const float pi = 3.14159274f;  // the float nearest to pi
  const float rs = 180.0f / pi;  // degrees per radian
  const float dx = single(X2 - X1);
  const float dy = single(Y2 - Y1);
  float a;
  if (dx == 0) {
    a = dy > 0 ? pi / 2 : pi * 1.5f;
  } else {
    a = arctan(dy / dx);
    if (dx < 0) {
      a = a + pi;
    } else if (dy < 0) {
      a = a + (pi + pi);
    }
  }
  const float az = a * rs;  // direction from +X towards +Y, 0 up to 360
  float kat;
  if (az < 90) {
    kat = az + 270;
  } else if (az < 180) {
    kat = az - 90;
  } else if (az < 270) {
    kat = az + 90;
  } else {
    kat = az - 270;
  }
  return kat;
}

void insertion_point(double X1, double Y1, double X2, double Y2, double d,
                     double r, double o, double& X, double& Y) {
  unrounded_insertion(X1, Y1, X2, Y2, d, r, o, X, Y);
  X = hundredths(X);
  Y = hundredths(Y);
}

bool insertion_hundredths(double X1, double Y1, double X2, double Y2, double d,
                          double r, double o, Hundredths& h) {
  double X, Y;
  unrounded_insertion(X1, Y1, X2, Y2, d, r, o, X, Y);
  return whole_hundredths(X, h.X) && whole_hundredths(Y, h.Y) &&
         std::fabs(h.X) < kHundredthsTextLimit &&
         std::fabs(h.Y) < kHundredthsTextLimit;
}

double Xwstawienia(double X1, double Y1, double X2, double Y2, double r,
                   double o) {
  double X, Y;
  insertion_point(X1, Y1, X2, Y2, dlugosc(X1, Y1, X2, Y2), r, o, X, Y);
  return X;
}

double Ywstawienia(double X1, double Y1, double X2, double Y2, double r,
                   double o) {
  double X, Y;
  insertion_point(X1, Y1, X2, Y2, dlugosc(X1, Y1, X2, Y2), r, o, X, Y);
  return Y;
}
