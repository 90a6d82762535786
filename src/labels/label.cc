// The label line of one measurement record.

#include "label.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "batch.h"
#include "decimals.h"
#include "fixed.h"
#include "geometry.h"

namespace {

static_assert(5 * kFixedMax + 16 <= kLabelLineMax,
              "a label line of the longest numbers fits");

template <std::size_t N>
char* put(char* out, const char (&text)[N]) {
  std::memcpy(out, text, N - 1);
  return out + N - 1;
}

// The TAB before the text height, the height and the TAB after it.
char* height_text(char* p, const LabelConstants& k) {
  *p++ = '\t';
  // The usual height is a few characters: one fixed-size copy, the rest of
  // which the next field overwrites.
  if (k.height_size <= 16) {
    std::memcpy(p, k.height, 16);
  } else {
    std::memcpy(p, k.height, k.height_size);
  }
  return p + k.height_size;
}

}  // namespace

static_assert(kFixedMax + 1 + 16 <= sizeof LabelConstants{}.height,
              "the longest height text fits, and a copy of 16 bytes of it");

double label_offset(double a) { return a * 0.2; }

LabelConstants label_constants(double a) {
  LabelConstants k{};
  char* end = fixed<2>(k.height, std::fabs(a));
  *end++ = '\t';
  k.height_size = static_cast<std::size_t>(end - k.height);
  k.a1 = label_offset(a);
  return k;
}

char* label(char* out, const Record& r, const LabelConstants& k) {
  const double d = dlugosc(r.X1, r.Y1, r.X2, r.Y2);
  if (!std::isfinite(d)) return nullptr;
  const double d1 = d * 0.5;  // the label stands at the midpoint
  const float kat = azymut(r.X1, r.Y1, r.X2, r.Y2);
  if (!std::isfinite(kat)) return nullptr;
  // The insertion point straight from its whole hundredths where it has
  // them, which print as the rounded double would; the double otherwise.
  Hundredths h;
  char* p = out;
  if (insertion_hundredths(r.X1, r.Y1, r.X2, r.Y2, d, d1, k.a1, h)) {
    p = hundredths_text(p, h.X);
    *p++ = '\t';
    p = hundredths_text(p, h.Y);
  } else {
    double X, Y;
    insertion_point(r.X1, r.Y1, r.X2, r.Y2, d, d1, k.a1, X, Y);
    if (!std::isfinite(X) || !std::isfinite(Y)) return nullptr;
    p = fixed<2>(p, X);
    *p++ = '\t';
    p = fixed<2>(p, Y);
  }
  p = height_text(p, k);
  p = fixed<4>(p, static_cast<double>(kat));
  p = put(p, "\t\"-");
  p = fixed<2>(p, d);
  return put(p, "-\"\r\n");
}

bool gives_labels(double a) {
  char line[kLabelLineMax];
  return label(line, Record{0, 0, 0, 1}, label_constants(a)) != nullptr;
}

char* batch_label(char* out, const Batch& b, int i, const LabelConstants& k) {
  char* p = out;
  *p = '-';
  p += b.X_negative[i] & 1;
  p = two_decimals(p, static_cast<std::uint32_t>(b.X[i]));
  *p++ = '\t';
  *p = '-';
  p += b.Y_negative[i] & 1;
  p = two_decimals(p, static_cast<std::uint32_t>(b.Y[i]));
  p = height_text(p, k);
  p = four_decimals(p, static_cast<std::uint32_t>(b.kat[i]));
  p = put(p, "\t\"-");
  p = two_decimals(p, static_cast<std::uint32_t>(b.d[i]));
  return put(p, "-\"\r\n");
}
