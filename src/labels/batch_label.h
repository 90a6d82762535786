// The label line of a line of a computed batch, written where the record
// loop makes it: the loop writes one for almost every record, and a call
// for each would cost more than some of its parts. label() writes the same
// line of any record the same way, from the same pieces.

#ifndef CZOLOWKI_LABELS_BATCH_LABEL_H_
#define CZOLOWKI_LABELS_BATCH_LABEL_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "batch.h"
#include "decimals.h"
#include "label.h"

namespace label_text {

// Writes `text` (without its zero byte) at `out`, and returns its end.
template <std::size_t N>
inline char* put(char* out, const char (&text)[N]) {
  std::memcpy(out, text, N - 1);
  return out + N - 1;
}

// The TAB before the text height, the height and the TAB after it.
inline char* height_text(char* p, const LabelConstants& k) {
  static_assert(sizeof kBetweenParts == 2, "one TAB between the parts");
  static_assert(sizeof LabelConstants{}.height >= 16, "a copy of 16 bytes");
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

// Says where the parts of the label line at `out` stand: its X ends at
// `x_end`, its Y at `y_end`, its angle at `angle_end` and its length at
// `length_end`.
inline void put_places(LabelPlaces& places, const char* out, const char* x_end,
                       const char* y_end, const char* angle_end,
                       const char* length_end, const LabelConstants& k) {
  const auto part = [](const char* from, const char* to) {
    return std::string_view(from, static_cast<std::size_t>(to - from));
  };
  places.X = part(out, x_end);
  places.Y = part(x_end + 1, y_end);
  places.height = std::string_view(y_end + 1, k.height_size - 1);
  places.angle = part(y_end + 1 + k.height_size, angle_end);
  places.length = part(angle_end + sizeof kBeforeLength - 1, length_end);
}

}  // namespace label_text

// Writes the label line of line `i` of a computed batch, one the batch has
// taken (batch.h), at `out`, from the batch's whole numbers, byte for byte
// as label() writes it; with kPlaces, says in `places` where its parts
// stand. Returns its end.
template <bool kPlaces>
inline char* batch_label(char* out, const Batch& b, int i,
                         const LabelConstants& k, LabelPlaces* places) {
  using namespace label_text;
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
  if constexpr (kPlaces)
    put_places(*places, out, x_end, y_end, angle_end, length_end, k);
  return put(p, kAfterLength);
}

#endif  // CZOLOWKI_LABELS_BATCH_LABEL_H_
