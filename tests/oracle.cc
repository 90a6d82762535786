/*
 * Reads four numbers from a line and turns the two points they give into a label line: a position
 * beside the middle of the segment, text height, text angle and length. record_stream fills a
 * Record through zamiana_stream, and label_stream works from such a Record, with insertion giving
 * the position and angle the rotation. Position and length are computed in double, the angle in
 * single precision.
 */
#include "oracle.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

__extension__ typedef __float128 quad;
extern "C" quad atanq(quad);

double zamiana_stream(std::string str) {
  std::stringstream ss(std::ios::in | std::ios::out);
  ss.imbue(std::locale::classic());
  ss << str;
  // This 0 is what an empty field returns, as extraction then fails before it stores anything.
  double liczba = 0;
  ss >> liczba;
  return liczba;
}

bool record_stream(const std::string& line, Record& r) {
  std::string strings[4];
  for (int i = 0; i < 4; ++i) {
    const std::size_t first = i * kFieldStep;
    // substr throws when its start lies past the end, so a short line leaves the field empty and
    // fails the blank test below.
    if (first < line.size()) strings[i] = line.substr(first, kFieldWidth);
    if (strings[i].find_first_not_of(" \t\n\v\f\r") == std::string::npos)
      return false;
  }
  r = {zamiana_stream(strings[0]), zamiana_stream(strings[1]),
       zamiana_stream(strings[2]), zamiana_stream(strings[3])};
  return true;
}

namespace {

double insertion(bool X, const Record& r, double d1, double o) {
  const double dx = r.X2 - r.X1;
  const double dy = r.Y2 - r.Y1;
  const double d = std::sqrt(dx * dx + dy * dy);
  double v;
  if (d == 0) {
    v = X ? r.X1 : r.Y1;
  } else {
    const double c = dx / d;
    const double s = dy / d;
    // For positive o both branches shift towards larger X, so a sloping segment has its label on
    // the same side from either end: with o = 1, (0,0) to (0,10) and its reverse both give (1,5).
    if (dy <= 0) {
      v = X ? r.X1 + d1 * c - o * s : r.Y1 + d1 * s + o * c;
    } else {
      v = X ? r.X1 + d1 * c + o * s : r.Y1 + d1 * s - o * c;
    }
  }
  return std::round(v * 100) * 0.01;
}

// v rounded to single precision by the conversion of quadruple precision,
// which follows IEEE also beyond the range of a float (to infinity).
float single_of(double v) { return static_cast<float>(static_cast<quad>(v)); }

// The text angle, every step in single precision, the arctangent taken in
// quadruple precision and rounded once to single.
float angle(const Record& r) {
  const float pi = 3.14159274f;
  const float rs = 180.0f / pi;
  const float dx = single_of(r.X2 - r.X1);
  const float dy = single_of(r.Y2 - r.Y1);
  float a;
  if (dx == 0) {
    a = dy > 0 ? pi / 2 : pi * 1.5f;
  } else {
    const float q = dy / dx;
    a = static_cast<float>(atanq(static_cast<quad>(q)));
    if (dx < 0) {
      a = a + pi;
    } else if (dy < 0) {
      a = a + (pi + pi);
    }
  }
  const float az = a * rs;
  // Folds the direction into 0 to 90 or 270 to 360 degrees, so opposite directions share an angle:
  // 45 and 225 both give 315.
  if (az < 90) return az + 270;
  if (az < 180) return az - 90;
  if (az < 270) return az + 90;
  return az - 270;
}

}  // namespace

std::string label_stream(const Record& r, double a, double a1) {
  const double dx = r.X2 - r.X1;
  const double dy = r.Y2 - r.Y1;
  const double d = std::sqrt(dx * dx + dy * dy);
  const double d1 = d * 0.5;
  std::ostringstream wyjscie;
  wyjscie.imbue(std::locale::classic());
  wyjscie << std::fixed << std::setprecision(2) << insertion(true, r, d1, a1)
          << '\t' << insertion(false, r, d1, a1) << '\t' << std::fabs(a) << '\t'
          << std::setprecision(4) << static_cast<double>(angle(r)) << '\t'
          << "\"-" << std::setprecision(2) << d << "-\"\r\n";
  return wyjscie.str();
}
