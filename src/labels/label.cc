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
  static_assert(sizeof kBetweenParts == 2, "one TAB between the parts");
  *p++ = kBetweenParts[0];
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
  *end++ = kBetweenParts[0];
  k.height_size = static_cast<std::size_t>(end - k.height);
  k.a1 = label_offset(a);
  return k;
}

namespace {

// The text from `from` to `to`.
std::string_view part(const char* from, const char* to) {
  return std::string_view(from, static_cast<std::size_t>(to - from));
}

// Says where the parts of the label line at `out` stand: its X ends at
// `x_end`, its Y at `y_end`, its angle at `angle_end` and its length at
// `length_end`.
void put_places(LabelPlaces& places, const char* out, const char* x_end,
                const char* y_end, const char* angle_end,
                const char* length_end, const LabelConstants& k) {
  places.X = part(out, x_end);
  places.Y = part(x_end + 1, y_end);
  places.height = std::string_view(y_end + 1, k.height_size - 1);
  places.angle = part(y_end + 1 + k.height_size, angle_end);
  places.length = part(angle_end + sizeof kBeforeLength - 1, length_end);
}

}  // namespace

char* label(char* out, const Record& r, const LabelConstants& k,
            LabelPlaces* places) {
  const double d = dlugosc(r.X1, r.Y1, r.X2, r.Y2);
  if (!std::isfinite(d)) return nullptr;
  const double d1 = d * 0.5;  // the label stands at the midpoint
  const float kat = azymut(r.X1, r.Y1, r.X2, r.Y2);
  if (!std::isfinite(kat)) return nullptr;
  // The insertion point straight from its whole hundredths where it has
  // them, which print as the rounded double would; the double otherwise.
  Hundredths h;
  char* p = out;
  char* x_end;
  if (insertion_hundredths(r.X1, r.Y1, r.X2, r.Y2, d, d1, k.a1, h)) {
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
  return label(line, Record{0, 0, 0, 1}, label_constants(a)) != nullptr;
}

namespace {

template <bool kPlaces>
char* batch_line(char* out, const Batch& b, int i, const LabelConstants& k,
                 LabelPlaces* places) {
  char* p = out;
  *p = '-';
  p += b.X_negative[i] & 1;
  char* const x_end = p = two_decimals(p, static_cast<std::uint32_t>(b.X[i]));
  *p++ = kBetweenParts[0];
  *p = '-';
  p += b.Y_negative[i] & 1;
  char* const y_end = p = two_decimals(p, static_cast<std::uint32_t>(b.Y[i]));
  p = height_text(p, k);
  char* const angle_end = p =
      four_decimals(p, static_cast<std::uint32_t>(b.kat[i]));
  p = put(p, kBeforeLength);
  char* const length_end = p =
      two_decimals(p, static_cast<std::uint32_t>(b.d[i]));
  if (kPlaces) put_places(*places, out, x_end, y_end, angle_end, length_end, k);
  return put(p, kAfterLength);
}

}  // namespace

char* batch_label(char* out, const Batch& b, int i, const LabelConstants& k) {
  return batch_line<false>(out, b, i, k, nullptr);
}

char* batch_label(char* out, const Batch& b, int i, const LabelConstants& k,
                  LabelPlaces& places) {
  return batch_line<true>(out, b, i, k, &places);
}
