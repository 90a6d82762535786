// Label lines of the usual record lines, many at a time.
//
// Almost every line of a measurement file is the usual record: 64 columns
// or more, four fields of blanks, a sign, digits and a full stop. Such lines
// are computed a batch at a time, each step for the whole batch at once and
// with selects where a record would branch, so that the processor overlaps
// the long chains of divisions and roots of many records. Each label line
// comes out byte for byte as label() writes it; a line whose values leave
// the usual range is given back, in its place, to label()'s way.

#ifndef CZOLOWKI_LABELS_BATCH_H_
#define CZOLOWKI_LABELS_BATCH_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lines.h"
#include "record.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The most lines of a batch.
constexpr int kBatch = 64;

struct Batch;

// One way of computing a batch, for one instruction set; every way gives
// the same bytes. Each is defined by the file of its instruction set, which
// is compiled with that set's flags.
struct BatchPath {
  const char* name;     // "sse2", "avx2", "avx512"
  std::uint32_t needs;  // the processor features its code is compiled for

  // Computes the label values of the lines of `b`, with label offset `a1`.
  // Each line starts a usual line of at least kRecordLength columns, with
  // kBatchBefore readable bytes before it and kBatchReach from its start.
  void (*compute)(Batch& b, double a1);

  // The single-precision arctangent of each of the n values at q, as
  // arctan() gives it, into a, the way this path computes it in a batch.
  void (*arctangents)(const float* q, float* a, int n);

  // The double-precision value of the arctangent of each of the n values
  // at q from which this path rounds its result, into r (for checking its
  // error).
  void (*arctan_estimates)(const float* q, double* r, int n);

  // The first byte of [p, end) that is a 0x1A or beyond ASCII, or end, as
  // first_stop() (encoding.h) finds it, many bytes at a time.
  const char* (*first_stop)(const char* p, const char* end);
};

extern const BatchPath kAvx512Path;
extern const BatchPath kAvx2Path;
extern const BatchPath kSse2Path;

// Every way, in order of preference: start-up takes the first that this
// processor runs. The last one runs on every x86-64 processor.
inline const BatchPath* const kBatchPaths[] = {&kAvx512Path, &kAvx2Path,
                                               &kSse2Path};

// True when this processor (and its system) can run `path`.
bool can_run(const BatchPath& path);

// The first path of kBatchPaths that this processor can run.
const BatchPath& fastest_batch_path();

// How far around its start a line of a batch is read: a usual line needs
// kBatchBefore readable bytes before it and kBatchReach from its start on,
// its record columns and 16 bytes after them (which the receivers of its
// label line may read too, record_loop.h).
constexpr std::size_t kBatchBefore = 15;
constexpr std::size_t kBatchReach = kRecordLength + 16;
static_assert(kBatchReach >= 3 * kFieldStep + 16, "16 bytes from each field");

// The lines of a batch and what a path's compute makes of them.
struct Batch {
  int size = 0;
  const char* line[kBatch];  // where each line starts
  std::size_t length[kBatch];
  long number[kBatch];
  // For each line: whether its label line is the batch's to write; where
  // it is, the insertion point in whole hundredths, as insertion_hundredths
  // gives them (their size, and -1 where the sign is negative, 0 where not),
  // the text angle in ten-thousandths of a degree and the length in
  // hundredths.
  alignas(64) std::int32_t taken[kBatch];
  alignas(64) std::int32_t X[kBatch];
  alignas(64) std::int32_t X_negative[kBatch];
  alignas(64) std::int32_t Y[kBatch];
  alignas(64) std::int32_t Y_negative[kBatch];
  alignas(64) std::int32_t kat[kBatch];
  alignas(64) std::int32_t d[kBatch];
  // Room for compute: each field's digits as one whole number, the
  // power of ten it is divided by, and its sign bit.
  alignas(64) double digits[4][kBatch];
  alignas(64) double tens[4][kBatch];
  alignas(64) std::uint64_t sign[4][kBatch];
};

// Where the number of each field of line `i` of a batch stands, as
// read_record (record.h) says it, for a line the batch has taken, whose
// fields are each blanks, one run of a number in digits and blanks.
inline void batch_field_places(const Batch& b, int i, FieldPlace (&places)[4]) {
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
    places[f].in_digits = true;
  }
}

// Splits `block` into lines as split() does and hands each on, in order: a
// usual line that lies whole in the block, with room around it, joins the
// batch, and put(batch, i) writes its label line once the batch is
// computed; any other line, and any line the batch does not take, goes to
// one(line, number). The batch is emptied before `one` is called for a line
// outside it and at the end of the block. Returns false as soon as one or
// put does, true otherwise.
template <typename One, typename Put>
bool split_in_batches(Lines& lines, std::string_view block, Batch& batch,
                      const BatchPath& path, double a1, One&& one, Put&& put) {
  const auto place = [](const char* p) {
    return reinterpret_cast<std::uintptr_t>(p);
  };
  // Where a usual line may start for the batch: kBatchBefore bytes after
  // the block's start and kBatchReach before its end, or nowhere in a block
  // too short for both.
  const std::uintptr_t first = place(block.data()) + kBatchBefore;
  const bool roomy = block.size() >= kBatchBefore + kBatchReach;
  const std::uintptr_t room =
      roomy ? block.size() - kBatchBefore - kBatchReach : 0;
  const auto empty = [&]() {
    const int n = batch.size;
    if (n == 0) return true;
    path.compute(batch, a1);
    batch.size = 0;
    for (int i = 0; i < n; ++i) {
      const bool more =
          batch.taken[i] != 0
              ? put(static_cast<const Batch&>(batch), i)
              : one(std::string_view(batch.line[i], batch.length[i]),
                    batch.number[i]);
      if (!more) return false;
    }
    return true;
  };
  // Whether the line's fourth field may go on past its columns: a digit or
  // a full stop after them, which the plain way says.
  const auto runs_on = [](std::string_view line) {
    const char after = line[kRecordLength];
    return (after >= '0' && after <= '9') || after == '.';
  };
  const auto take = [&](std::string_view line, long number) {
    // (Unsigned: a line before `first`, or kept elsewhere since it ran
    // across blocks, lies far beyond the room.)
    if ((line.size() == kRecordLength ||
         (line.size() > kRecordLength && !runs_on(line))) &&
        roomy && place(line.data()) - first <= room) {
      batch.line[batch.size] = line.data();
      batch.length[batch.size] = line.size();
      batch.number[batch.size] = number;
      return ++batch.size < kBatch || empty();
    }
    return empty() && one(line, number);
  };
  return split(lines, block, take) && empty();
}

#endif  // CZOLOWKI_LABELS_BATCH_H_
