#include "preview.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "page_parts.h"
#include "utf8.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Pages are handed on in blocks of this many bytes.
constexpr std::size_t kBlock = std::size_t{1} << 20;

// The most bytes one entry takes: numbers of a label line of some hundred
// digits each, and a text of 64 columns of four bytes each at most.
constexpr std::size_t kEntryMax = 4096;

// The digit after ~ that stands for a run of so many blanks (3 to 63).
constexpr char kRunDigits[] =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/";

// A part of the page around its data, without its zero byte.
template <std::size_t N>
std::string_view page_part(const unsigned char (&part)[N]) {
  return std::string_view(reinterpret_cast<const char*>(part), N - 1);
}

// Hands on the first `size` bytes and goes on with the rest in the other
// buffer, which the sink has done with now.
void hand_on(Preview& p, std::size_t size) {
  if (p.taken) p.taken = p.sink.take(p.sink.to, p.bytes.data(), size);
  p.size -= size;
  std::memcpy(p.spare.data(), p.bytes.data() + size, p.size);
  std::swap(p.bytes, p.spare);
}

// Where the next entry goes, with room for it.
char* next_entry(Preview& p) { return p.bytes.data() + p.size; }

// The entry that ends at `end` is made.
void made(Preview& p, char* end) {
  p.size = static_cast<std::size_t>(end - p.bytes.data());
  if (p.size >= kBlock) hand_on(p, kBlock);
}

// Puts `text` on the page, however long it is.
void put(Preview& p, std::string_view text) {
  while (!text.empty()) {
    const std::size_t n = std::min(text.size(), kEntryMax);
    std::memcpy(next_entry(p), text.data(), n);
    made(p, next_entry(p) + n);
    text.remove_prefix(n);
  }
}

char* copy(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// How many bytes may be read after a piece of a label that copy_short
// copies, and how many it copies at once.
constexpr std::size_t kSlack = 16;

// copy() for a piece after which kSlack bytes may be read, as after each
// part of a label line and each field of its copied columns: most are a
// few bytes, and go at once.
char* copy_short(char* out, std::string_view text) {
  if (text.size() > kSlack) return copy(out, text);
  std::memcpy(out, text.data(), kSlack);
  return out + text.size();
}

char* number(char* out, long n) { return std::to_chars(out, out + 24, n).ptr; }

// A bit for each of the kSlack bytes at p that is `c`.
inline unsigned bytes_that_are(const char* p, char c) {
#ifdef __SSE2__
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), _mm_set1_epi8(c))));
#else
  unsigned bits = 0;
  for (std::size_t i = 0; i < kSlack; ++i) bits |= unsigned{p[i] == c} << i;
  return bits;
#endif
}

// How many of the first kSlack bytes at a and at b are the same.
inline std::size_t same_start(const char* a, const char* b) {
#ifdef __SSE2__
  const unsigned same = static_cast<unsigned>(_mm_movemask_epi8(
      _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a)),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(b)))));
  return static_cast<std::size_t>(__builtin_ctz(~same));
#else
  std::size_t k = 0;
  while (k < kSlack && a[k] == b[k]) ++k;
  return k;
#endif
}

// `text` after what it shares with `before`: a letter that says how much
// ('a' for nothing, no more than 'a' + kSlack - 1), then the rest; after
// both, kSlack bytes may be read.
inline char* after_shared(char* out, std::string_view text,
                          std::string_view before) {
  std::size_t k = same_start(text.data(), before.data());
  if (k > text.size()) k = text.size();
  if (k > before.size()) k = before.size();
  if (k > kSlack - 1) k = kSlack - 1;
  *out++ = static_cast<char>('a' + k);
  return copy_short(out, text.substr(k));
}

// One byte of a text or a name, as the page holds it: escaped where it
// would stand for something else, a letter of code page 1250 in UTF-8
// where it is beyond ASCII (`letters`; else as it is).
char* one_byte(char* out, unsigned char c, bool letters) {
  if (c < 0x20 || c == 0x7F) {
    static const char kHex[] = "0123456789ABCDEF";
    *out++ = '\\';
    *out++ = 'x';
    *out++ = kHex[c >> 4];
    *out++ = kHex[c & 15];
  } else if (c == '\\' || c == '`' || c == '~') {
    *out++ = '\\';
    *out++ = static_cast<char>(c);
  } else if (c == '<') {  // never a tag, nor the end of the data
    *out++ = '\\';
    *out++ = 'l';
  } else if (c >= 0x80 && letters) {
    const char32_t letter = cp1250_character(c);
    out = utf8_bytes(letter != 0 ? letter : 0xFFFD, out);
  } else {
    *out++ = static_cast<char>(c);
  }
  return out;
}

// A record's columns, copied where they may be read kSlack bytes further,
// blanks after the line's end.
struct Columns {
  char at[kRecordLength + kSlack];
  std::size_t size;  // of the line, up to kRecordLength
};

void copy_columns(Columns& c, std::string_view line) {
  if (line.size() >= kRecordLength) {  // the usual line, at once
    c.size = kRecordLength;
    std::memcpy(c.at, line.data(), kRecordLength);
    std::memset(c.at + kRecordLength, ' ', kSlack);
    return;
  }
  c.size = line.size();
  std::memset(c.at, ' ', sizeof c.at);
  std::memcpy(c.at, line.data(), c.size);
}

// The record's text as read: its columns up to the last that is not a
// blank, where `standing` says so a field's number standing for itself,
// runs of blanks shortened.
char* record_text(char* out, const Columns& columns, const FieldPlace* places,
                  unsigned standing) {
  std::size_t n = columns.size;
  while (n > 0 && columns.at[n - 1] == ' ') --n;
  for (std::size_t i = 0; i < n;) {
    const std::size_t f = i / kFieldStep;
    if ((standing >> f & 1) != 0 && i == f * kFieldStep + places[f].first) {
      *out++ = '`';
      *out++ = static_cast<char>('1' + f);
      i += places[f].size;
      continue;
    }
    if (columns.at[i] == ' ') {
      std::size_t run = 1;
      while (i + run < n && columns.at[i + run] == ' ' && run < 63) ++run;
      if (run >= 3) {
        *out++ = '~';
        *out++ = kRunDigits[run];
      } else {
        for (std::size_t k = 0; k < run; ++k) *out++ = ' ';
      }
      i += run;
      continue;
    }
    out = one_byte(out, static_cast<unsigned char>(columns.at[i++]), true);
  }
  return out;
}

// For a line whose four numbers each stand for themselves: the text of a
// line in which nothing but blanks stands beside them and each stands at
// one end of its columns, as a backtick and a letter ('a' and a bit for
// each field that stands at the left); false for any other line.
bool aligned_text(char*& out, const Columns& columns,
                  const FieldPlace (&places)[4]) {
  constexpr unsigned kField = (1u << kFieldWidth) - 1;
  static_assert(kFieldStep - kFieldWidth == 8, "the columns between fields");
  unsigned left = 0;
  for (std::size_t f = 0; f < 4; ++f) {
    const char* const field = columns.at + f * kFieldStep;
    const FieldPlace& place = places[f];
    const unsigned number = ((1u << place.size) - 1) << place.first;
    if ((bytes_that_are(field, ' ') & kField) != (kField & ~number))
      return false;
    if (place.first + place.size != kFieldWidth) {
      if (place.first != 0) return false;
      left |= 1u << f;
    }
    if (f < 3 && std::memcmp(field + kFieldWidth, "        ", 8) != 0)
      return false;
  }
  *out++ = '`';
  *out++ = static_cast<char>('a' + left);
  return true;
}

// Keeps `text`, after which kSlack bytes may be read, as the last one of
// its kind (the first 48 bytes of it, more than is ever shared).
void keep(char (&last)[64], std::size_t& size, std::string_view text) {
  static_assert(sizeof last >= 48 + kSlack, "room to read after it");
  size = std::min(text.size(), std::size_t{48});
  if (size <= kSlack) {
    std::memcpy(last, text.data(), kSlack);  // at once
  } else {
    std::memcpy(last, text.data(), size);
  }
}

// Whether an entry from `start` to `end` fits the room the page has for
// it; takes it from the room where it does.
bool fits(Preview& p, const char* start, const char* end) {
  const auto size = static_cast<std::uint64_t>(end - start);
  if (size > p.room) return false;
  p.room -= size;
  return true;
}

// Whether a field's number, copied where kSlack bytes may be read after
// it, is written in digits: a sign, digits and a full stop, with no
// exponent, so that it stands for itself.
bool in_digits(std::string_view number) {
  const unsigned exponent =
      bytes_that_are(number.data(), 'e') | bytes_that_are(number.data(), 'E');
  return !number.empty() && (exponent & ((1u << number.size()) - 1)) == 0;
}

}  // namespace

void start_preview(Preview& p, const LabelConstants& k, PageSink sink) {
  p = Preview{};
  p.sink = sink;
  p.bytes.resize(kBlock + kEntryMax);
  p.spare.resize(kBlock + kEntryMax);
  p.room = kPreviewFirstRoom;
  p.height_size = k.height_size;
  put(p, page_part(kPageStart));
  char* out = next_entry(p);
  *out++ = 'H';
  out = copy(out, std::string_view(k.height, k.height_size - 1));  // no TAB
  // What stands between the parts of a label line, and how a record's
  // columns lie, for the page to show them as they are.
  *out++ = '\n';
  *out++ = 'L';
  for (const std::string_view between :
       {std::string_view(kBetweenParts), std::string_view(kBeforeLength),
        std::string_view(kAfterLength)}) {
    for (const char c : between)
      out = one_byte(out, static_cast<unsigned char>(c), false);
    *out++ = ' ';
  }
  out[-1] = '\n';
  *out++ = 'C';
  out = number(out, static_cast<long>(kFieldWidth));
  *out++ = ' ';
  out = number(out, static_cast<long>(kFieldStep));
  *out++ = '\n';
  made(p, out);
}

void preview_file(Preview& p, std::string_view name) {
  p.labels = p.skipped_lines = p.line = 0;
  p.last_x_size = p.last_y_size = 0;
  put(p, "F");
  // The name as spelt: each character of it that is UTF-8, and a
  // replacement character for each byte that is not.
  std::string shown;
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t n = utf8_character_size(name.substr(i));
    if (n > 1) {
      shown.append(name.substr(i, n));
      i += n;
      continue;
    }
    char escaped[4];
    const auto c = static_cast<unsigned char>(name[i++]);
    if (n == 0) {
      shown += "\xEF\xBF\xBD";
    } else {
      shown.append(escaped, one_byte(escaped, c, false));
    }
  }
  put(p, shown);
  put(p, "\n");
}

namespace {

// A piece of fewer than kSlack bytes after what it shares with `before`
// (`before_size` bytes), as after_shared writes it; kSlack bytes may be
// read after both.
inline char* shared_short(char* out, const char* text, std::size_t size,
                          const char* before, std::size_t before_size) {
  std::size_t k = same_start(text, before);
  k = k < size ? k : size;
  k = k < before_size ? k : before_size;
  *out = static_cast<char>('a' + k);
  std::memcpy(out + 1, text + k, kSlack);
  return out + 1 + (size - k);
}

// The blanks among the record columns of `line` (kSlack bytes readable
// after them), a bit for each.
inline std::uint64_t blanks_of(const char* line) {
  static_assert(kRecordLength == 4 * kSlack, "four pieces");
  return std::uint64_t{bytes_that_are(line, ' ')} |
         std::uint64_t{bytes_that_are(line + kSlack, ' ')} << kSlack |
         std::uint64_t{bytes_that_are(line + 2 * kSlack, ' ')} << 2 * kSlack |
         std::uint64_t{bytes_that_are(line + 3 * kSlack, ' ')} << 3 * kSlack;
}

// The entry of the usual label, at once, where it is one: of the line
// after the last entry's, no piece of kSlack bytes, nothing to check, its
// four numbers written in digits, each at one end of its field, and
// nothing but blanks beside them among the record columns. Writes it and
// returns true where it is, and where it fits the room; false, writing
// nothing of use, otherwise.
bool usual_entry(Preview& p, const LabelLine& l) {
  const LabelPlaces& at = l.at;
  if (l.number != p.line + 1 || l.columns.size() < kRecordLength ||
      l.doubt != Doubt::none ||
      (at.X.size() | at.Y.size() | at.angle.size() | at.length.size()) >=
          kSlack)
    return false;
  std::uint64_t numbers = 0;
  unsigned left = 0;
  for (std::size_t f = 0; f < 4; ++f) {
    const FieldPlace& place = l.fields[f];
    if (!place.in_digits || place.size == 0) return false;
    numbers |= ((std::uint64_t{1} << place.size) - 1)
               << (f * kFieldStep + place.first);
    if (place.first + place.size != kFieldWidth) {
      if (place.first != 0) return false;
      left |= 1u << f;
    }
  }
  const char* const columns = l.columns.data();
  if (blanks_of(columns) != ~numbers) return false;
  char* const start = next_entry(p);
  char* out =
      shared_short(start, at.X.data(), at.X.size(), p.last_x, p.last_x_size);
  *out++ = ' ';
  out = shared_short(out, at.Y.data(), at.Y.size(), p.last_y, p.last_y_size);
  *out++ = ' ';
  std::memcpy(out, at.angle.data(), kSlack);
  out += at.angle.size();
  *out++ = ' ';
  std::memcpy(out, at.length.data(), kSlack);
  out += at.length.size();
  for (std::size_t f = 0; f < 4; ++f) {
    const FieldPlace& place = l.fields[f];
    const std::string_view end = f % 2 == 0 ? at.X : at.Y;
    *out++ = ' ';
    out = shared_short(out, columns + f * kFieldStep + place.first, place.size,
                       end.data(), end.size());
  }
  *out++ = ' ';
  *out++ = '`';
  *out++ = static_cast<char>('a' + left);
  *out++ = '\n';
  if (!fits(p, start, out)) return false;
  ++p.shown;
  p.line = l.number;
  keep(p.last_x, p.last_x_size, at.X);
  keep(p.last_y, p.last_y_size, at.Y);
  made(p, out);
  return true;
}

}  // namespace

void preview_label(Preview& p, const LabelLine& made_line) {
  ++p.labels;
  if (p.shown == kPreviewLabelsMax) {
    ++p.labels_left;
    return;
  }
  p.room += kPreviewBytesALabel;
  if (usual_entry(p, made_line)) return;
  char* const start = next_entry(p);
  char* out = start;
  if (made_line.number != p.line + 1) {  // after what was left out
    *out++ = 'N';
    out = number(out, made_line.number - 1);
    *out++ = '\n';
  }
  // The label line's parts, which kSlack bytes may be read after
  // (receiver.h): X, Y, the angle with its four decimals, the length.
  static_assert(kLabelSlack >= kSlack, "room to read after a label's parts");
  const LabelPlaces& at = made_line.at;
  out = after_shared(out, at.X, std::string_view(p.last_x, p.last_x_size));
  *out++ = ' ';
  out = after_shared(out, at.Y, std::string_view(p.last_y, p.last_y_size));
  *out++ = ' ';
  out = copy_short(out, at.angle);
  *out++ = ' ';
  out = copy_short(out, at.length);
  // The end points: each field's number as it stands where it is written
  // in digits, else the number it gives.
  Columns columns;
  copy_columns(columns, made_line.columns);
  char values[4][32 + kSlack];
  unsigned standing = 0;
  for (std::size_t f = 0; f < 4; ++f) {
    const FieldPlace& place = made_line.fields[f];
    std::string_view end(columns.at + f * kFieldStep + place.first, place.size);
    if (in_digits(end)) {
      standing |= 1u << f;
    } else {
      const std::size_t from =
          std::min(made_line.columns.size(), f * kFieldStep);
      const double v = zamiana(made_line.columns.substr(from, kFieldWidth));
      end = std::string_view(
          values[f],
          static_cast<std::size_t>(
              std::to_chars(values[f], values[f] + 32, v).ptr - values[f]));
    }
    *out++ = ' ';
    out = after_shared(out, end, f % 2 == 0 ? at.X : at.Y);
  }
  *out++ = ' ';
  char* const text = out;
  if (standing != 0xF || !aligned_text(out, columns, made_line.fields))
    out = record_text(out, columns, made_line.fields, standing);
  if (!fits(p, start, out + 1)) {  // the text only where there is room
    out = text;
    *out++ = '\\';
    *out++ = '-';
    // (Numbers of hundreds of digits take more than their room: the label
    // is shown all the same.)
    if (!fits(p, start, out + 1)) p.room = 0;
  }
  *out++ = '\n';
  if (made_line.doubt != Doubt::none) {  // what to check in it
    static const char kDoubts[] = {'-', 'n', 'z', 'p'};
    *out++ = 'D';
    *out++ = kDoubts[static_cast<int>(made_line.doubt)];
    *out++ = static_cast<char>('1' + made_line.doubt_field);
    *out++ = '\n';
  }
  ++p.shown;
  p.line = made_line.number;
  keep(p.last_x, p.last_x_size, at.X);
  keep(p.last_y, p.last_y_size, at.Y);
  made(p, out);
}

void preview_skipped(Preview& p, const SkippedLine& line) {
  ++p.skipped_lines;
  if (p.listed == kPreviewLabelsMax) {
    ++p.lines_left;
    return;
  }
  ++p.listed;
  p.room += kPreviewBytesALabel;
  char* const start = next_entry(p);
  char* out = start;
  *out++ = 'S';
  static const char kWhys[] = {'i', 'n', 'b'};
  *out++ = kWhys[static_cast<int>(line.why)];
  *out++ = static_cast<char>('1' + line.field);
  out = number(out, line.number);
  *out++ = ' ';
  char* const text = out;
  Columns columns;
  copy_columns(columns, line.columns);
  out = record_text(out, columns, nullptr, 0);
  if (!fits(p, start, out + 1)) {
    out = text;
    *out++ = '\\';
    *out++ = '-';
    fits(p, start, out + 1);
  }
  *out++ = '\n';
  p.line = line.number;
  made(p, out);
}

void preview_file_end(Preview& p, FileResult result, std::string_view why) {
  static const char kResults[] = {'z', 'o', 'r', 'w', 'n'};
  static_assert(sizeof kResults == static_cast<std::size_t>(FileResult::kinds),
                "a letter for each result");
  char* out = next_entry(p);
  *out++ = 'E';
  *out++ = kResults[static_cast<int>(result)];
  out = number(out, p.labels);
  *out++ = ' ';
  out = number(out, p.skipped_lines);
  static_assert(kPreviewWhyMax + 64 <= kEntryMax, "an end entry's room");
  if (!why.empty()) {
    *out++ = ' ';
    // Nothing in it can end the data or the entry.
    for (const char c : why.substr(0, kPreviewWhyMax)) {
      *out++ = c >= ' ' && c <= '~' && c != '<' && c != '\\' ? c : '?';
    }
  }
  *out++ = '\n';
  made(p, out);
}

bool end_preview(Preview& p) {
  char* out = next_entry(p);
  *out++ = 'P';
  out = number(out, p.labels_left);
  *out++ = ' ';
  out = number(out, p.lines_left);
  *out++ = '\n';
  made(p, out);
  put(p, page_part(kPageEnd));
  hand_on(p, p.size);
  const bool all = p.sink.take(p.sink.to, nullptr, 0);
  return p.taken && all;
}

void Preview::file_started(std::string_view name) { preview_file(*this, name); }

void Preview::label_lines(const LabelLine* lines, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) preview_label(*this, lines[i]);
}

void Preview::skipped(const SkippedLine& line) { preview_skipped(*this, line); }

void Preview::file_ended(FileResult result, std::string_view why) {
  preview_file_end(*this, result, why);
}

void Preview::lines_after_records(const UnreadLines& lines) {
  char* out = next_entry(*this);
  *out++ = 'U';
  out = number(out, lines.empty_line);
  *out++ = ' ';
  out = number(out, lines.first);
  *out++ = ' ';
  out = number(out, lines.count);
  *out++ = '\n';
  made(*this, out);
}
