// The label line of one measurement record.

#include "label.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "batch_label.h"
#include "fixed.h"
#include "geometry.h"

// Five numbers stand in a line; the TABs, hyphens, quotes and CR LF around them take ten bytes,
// which the 16 cover.
static_assert(5 * kFixedMax + 16 <= kLabelLineMax,
              "a label line of the longest numbers fits");
static_assert(kFixedMax + 1 + 16 <= sizeof LabelConstants{}.height,
              "the longest height text fits, and a copy of 16 bytes of it");

double label_offset(double a) { return a * 0.2; }

LabelConstants label_constants(double a) {
  LabelConstants k{};
  // The sign is dropped only from the text: a height of -2.5 is written 2.50, yet its offset below
  // stays -0.5 and puts the label on the other side.
  char* end = fixed<2>(k.height, std::fabs(a));
  *end++ = kBetweenParts[0];
  // Counts the TAB too, so 2.50 gives a size of 5.
  k.height_size = static_cast<std::size_t>(end - k.height);
  k.a1 = label_offset(a);
  return k;
}

char* label(char* out, const Record& r, const LabelConstants& k,
            LabelPlaces* places) {
  using namespace label_text;
  const double d = dlugosc(r.X1, r.Y1, r.X2, r.Y2);
  // Finite coordinates can still overflow here, as differences of 1e200 do once squared.
  if (!std::isfinite(d)) return nullptr;
  const double d1 = d * 0.5;  // the label stands at the midpoint
  const float kat = azymut(r.X1, r.Y1, r.X2, r.Y2);
  // The angle is a float, so two differences of 1e39 leave none although the length is finite.
  if (!std::isfinite(kat)) return nullptr;
  // The insertion point straight from its whole hundredths where it has
  // them, which print as the rounded double would; the double otherwise.
  Hundredths h;
  char* p = out;
  char* x_end;
  if (insertion_hundredths(r.X1, r.Y1, r.X2, r.Y2, d, d1, k.a1, h)) {
    // x_end is taken before the TAB goes in, so the places exclude separators.
    p = x_end = hundredths_text(p, h.X);
    *p++ = kBetweenParts[0];
    p = hundredths_text(p, h.Y);
  } else {
    double X, Y;
    insertion_point(r.X1, r.Y1, r.X2, r.Y2, d, d1, k.a1, X, Y);
    if (!std::isfinite(X) || !std::isfinite(Y)) return nullptr;
    p = x_end = fixed<2>(p, X);
    *p++ = kBetweenParts[0];
    p = fixed<2>(p, Y);
  }
  char* const y_end = p;
  p = height_text(p, k);
  char* const angle_end = p = fixed<4>(p, static_cast<double>(kat));
  p = put(p, kBeforeLength);
  char* const length_end = p = fixed<2>(p, d);
  if (places != nullptr)
    put_places(*places, out, x_end, y_end, angle_end, length_end, k);
  return put(p, kAfterLength);
}

bool gives_labels(double a) {
  char line[kLabelLineMax];
  // A segment of length 1 at the origin leaves the height as the only large value; the line itself
  // is thrown away.
  return label(line, Record{0, 0, 0, 1}, label_constants(a)) != nullptr;
}
