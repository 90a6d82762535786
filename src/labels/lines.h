// The lines of a measurement file, read block by block.
//
// A line ends at LF; a CR just before the LF belongs to the line end. A last
// line without a line end counts as well. Only the start of a line matters
// to a record, so of a line longer than a block only its start is kept:
// memory stays the same whatever the length of a line or of a file.

#ifndef CZOLOWKI_LABELS_LINES_H_
#define CZOLOWKI_LABELS_LINES_H_

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "record.h"

#ifdef __SSE2__
#include <emmintrin.h>

// True when the 64 bytes at p hold an LF.
inline bool lf_among_64(const char* p) {
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i a =
      _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), lf);
  const __m128i b = _mm_cmpeq_epi8(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)), lf);
  const __m128i c = _mm_cmpeq_epi8(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32)), lf);
  const __m128i d = _mm_cmpeq_epi8(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48)), lf);
  return _mm_movemask_epi8(
             _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) != 0;
}
#endif

// How much of a line is kept: the record columns and a CR after them.
constexpr std::size_t kKeptOfLine = kRecordLength + 1;

// The LF that ends the line starting at `p`, or null when [p, end) holds
// none.
//
// The fast path, and why it exists: looking for the line end is, after the
// fields and the numbers, the next cost of each record, and almost every
// line of a measurement file is the usual record of 64 columns and its
// line end. Where the block holds that much, one look at 64 bytes at once
// finds no LF among the columns, and the LF after them is checked directly;
// anything else goes the plain way, memchr. Lines.LinesAroundTheUsualLength,
// Lines.UsualLinesWhereverABlockEnds and the fuzz target fuzz_lines hold
// the two to the same lines.
inline const char* line_end(const char* p, const char* end) {
#ifdef __SSE2__
  if (end - p > 65 && !lf_among_64(p)) {
    if (p[64] == '\n') return p + 64;
    if (p[65] == '\n') return p + 65;
  }
#endif
  return static_cast<const char*>(std::memchr(p, '\n', end - p));
}

// The line being read, when it began in an earlier block.
struct Lines {
  std::string kept;        // its first kKeptOfLine bytes at most
  std::size_t length = 0;  // its length so far
  long number = 0;         // the number of the last line handed over
};

// Hands every line that ends in `block` to take(line, number), the line
// without its line end and numbered from 1, in order. A line that lies
// whole in one block is handed over whole; one that runs across blocks is
// cut short after kKeptOfLine bytes. Either way its first kRecordLength
// bytes are there. Returns false as soon as take does, true otherwise.
template <typename Take>
bool split(Lines& lines, std::string_view block, Take&& take) {
  const char* p = block.data();
  const char* const end = p + block.size();
  while (p < end) {
    const char* lf = line_end(p, end);
    if (lf != nullptr && lines.length == 0) {  // a whole line in the block
      std::string_view line(p, lf - p);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (!take(line, ++lines.number)) return false;
      p = lf + 1;
      continue;
    }
    // A line that began in an earlier block, or goes on into the next.
    const char* const stop = lf != nullptr ? lf : end;
    const std::size_t size = stop - p;
    if (lines.kept.size() < kKeptOfLine)
      lines.kept.append(p, std::min(size, kKeptOfLine - lines.kept.size()));
    lines.length += size;
    if (lf == nullptr) return true;
    if (lines.length <= kKeptOfLine && !lines.kept.empty() &&
        lines.kept.back() == '\r')
      lines.kept.pop_back();
    const bool more = take(std::string_view(lines.kept), ++lines.number);
    lines.kept.clear();
    lines.length = 0;
    if (!more) return false;
    p = lf + 1;
  }
  return true;
}

// The bytes of `block` that its file's lines are made of: a 0x1A (Ctrl-Z)
// ends the text of a file, as it does in the old text mode, and `ended`
// then becomes true.
inline std::string_view before_end_of_text(std::string_view block,
                                           bool& ended) {
  const std::size_t mark = block.find('\x1A');
  if (mark == std::string_view::npos) return block;
  ended = true;
  return block.substr(0, mark);
}

// At the end of the file: hands a last line that has no line end to take.
template <typename Take>
void take_last_line(Lines& lines, Take&& take) {
  if (lines.length > 0) take(std::string_view(lines.kept), ++lines.number);
}

#endif  // CZOLOWKI_LABELS_LINES_H_
