// Choosing the batch computation for the processor at hand.

#include "batch.h"

#include <iterator>

#include "processor.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

bool can_run(const BatchPath& path) { return has_features(path.needs); }

const BatchPath& fastest_batch_path() {
  for (const BatchPath* path : kBatchPaths)
    if (can_run(*path)) return *path;
  return *kBatchPaths[std::size(kBatchPaths) - 1];  // runs everywhere
}

void batch_field_places(const Batch& b, int i, FieldPlace (&places)[4]) {
  constexpr unsigned kField = (1u << kFieldWidth) - 1;
  for (std::size_t f = 0; f < 4; ++f) {
    const char* const field = b.line[i] + f * kFieldStep;
    // (A line of a batch has kBatchReach bytes: 16 from each field.)
#ifdef __SSE2__
    const unsigned blank = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(field)),
                       _mm_set1_epi8(' '))));
#else
    unsigned blank = 0;
    for (std::size_t c = 0; c < kFieldWidth; ++c)
      blank |= unsigned{field[c] == ' '} << c;
#endif
    const unsigned number = ~blank & kField;  // one run, never empty
    const int first = __builtin_ctz(number);
    places[f].first = static_cast<std::uint8_t>(first);
    places[f].size =
        static_cast<std::uint8_t>(32 - __builtin_clz(number) - first);
  }
}
