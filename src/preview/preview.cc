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
constexpr std::size_t kBlock = std::size_t{1} << 16;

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

// Hands on the first `size` bytes and keeps the rest at the start.
void hand_on(Preview& p, std::size_t size) {
  if (p.taken) p.taken = p.sink.take(p.sink.to, p.bytes.data(), size);
  p.size -= size;
  std::memmove(p.bytes.data(), p.bytes.data() + size, p.size);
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

// copy() for a piece after which kSlack bytes may be read, as each piece
// of a label copied into Copied is: most are a few bytes, and go at once.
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

// The first `c` from p on, which stands there.
inline const char* find_byte(const char* p, char c) {
  const unsigned found = bytes_that_are(p, c);
  if (found != 0) return p + __builtin_ctz(found);
  while (*p != c) ++p;
  return p;
}

// `text` after what it shares with `before`: a letter that says how much
// ('a' for nothing, no more than 'a' + kSlack - 1), then the rest; after
// both, kSlack bytes may be read.
inline char* after_shared(char* out, std::string_view text,
                          std::string_view before) {
  const std::size_t k = std::min({same_start(text.data(), before.data()),
                                  text.size(), before.size(), kSlack - 1});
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

// The record's text as read: its columns up to the last that is not a
// blank, `fields` (where not null) standing for themselves, runs of
// blanks shortened.
char* record_text(char* out, std::string_view columns,
                  const std::string_view* fields) {
  std::size_t n = std::min(columns.size(), kRecordLength);
  while (n > 0 && columns[n - 1] == ' ') --n;
  int field = 0;
  for (std::size_t i = 0; i < n;) {
    if (fields != nullptr && field < 4 &&
        columns.data() + i == fields[field].data()) {
      *out++ = '`';
      *out++ = static_cast<char>('1' + field);
      i += fields[field++].size();
      continue;
    }
    if (columns[i] == ' ') {
      std::size_t run = 1;
      while (i + run < n && columns[i + run] == ' ' && run < 63) ++run;
      if (run >= 3) {
        *out++ = '~';
        *out++ = kRunDigits[run];
      } else {
        for (std::size_t k = 0; k < run; ++k) *out++ = ' ';
      }
      i += run;
      continue;
    }
    out = one_byte(out, static_cast<unsigned char>(columns[i++]), true);
  }
  return out;
}

// For a line whose fields stand as `fields` in it: the text of a line in
// which nothing but blanks stands beside them and each stands at one end
// of its columns, as a backtick and a letter ('a' and a bit for each field
// that stands at the left); false for any other line.
bool aligned_text(char*& out, std::string_view line,
                  const std::string_view (&fields)[4]) {
  unsigned left = 0;
  for (int f = 0; f < 4; ++f) {
    const char* const columns = line.data() + f * kFieldStep;
    const std::size_t at = static_cast<std::size_t>(fields[f].data() - columns);
    if (at + fields[f].size() != kFieldWidth) {
      if (at != 0) return false;
      left |= 1u << f;
    }
    if (f < 3 && std::memcmp(columns + kFieldWidth, "        ", 8) != 0)
      return false;
  }
  static_assert(kFieldStep - kFieldWidth == 8, "the columns between fields");
  *out++ = '`';
  *out++ = static_cast<char>('a' + left);
  return true;
}

// The number field f of a line gives, as it stands in its columns: the
// field without its blanks. After the line's record columns, kSlack bytes
// may be read.
std::string_view as_it_stands(std::string_view line, int f) {
  const char* const columns = line.data() + f * kFieldStep;
  const unsigned text =
      ~bytes_that_are(columns, ' ') & ((1u << kFieldWidth) - 1);
  if (text == 0) return {};
  const int first = __builtin_ctz(text), last = 31 - __builtin_clz(text);
  return std::string_view(columns + first,
                          static_cast<std::size_t>(last + 1 - first));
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

// A label line and its record's columns, copied where kSlack bytes may be
// read after each piece of them.
struct Copied {
  char label[kLabelLineMax + kSlack];
  char line[kRecordLength + kSlack];
};

// Whether an entry from `start` to `end` fits the room the page has for
// it; takes it from the room where it does.
bool fits(Preview& p, const char* start, const char* end) {
  const auto size = static_cast<std::uint64_t>(end - start);
  if (size > p.room) return false;
  p.room -= size;
  return true;
}

// A piece of up to kSlack - 1 bytes after what it shares with `before`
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

// The entry of the usual label: the batch took its line, so that its
// fields stand as their numbers, nothing but blanks stands beside them,
// each at one end of its columns, and no piece of it has kSlack bytes.
// `label` (of `size` bytes) and `line` (its record columns) are copied
// where kSlack bytes may be read after them. Writes it at `out` and
// returns its end, with how long X and Y are; null, writing nothing of
// use, for any other label.
char* usual_entry(Preview& p, const char* label, std::size_t size,
                  const char* line, char* out, std::size_t& x_size,
                  std::size_t& y_size) {
  const unsigned tabs = bytes_that_are(label, '\t') |
                        bytes_that_are(label + kSlack, '\t') << kSlack;
  const unsigned x_end = static_cast<unsigned>(__builtin_ctz(tabs | 1u << 31));
  const unsigned y_end =
      static_cast<unsigned>(__builtin_ctz((tabs & (tabs - 1)) | 1u << 31));
  if (x_end >= kSlack || y_end - x_end > kSlack || y_end == 31) return nullptr;
  const std::size_t angle_at = y_end + 1 + p.height_size;
  const unsigned dot = bytes_that_are(label + angle_at, '.');
  if (dot == 0) return nullptr;
  const std::size_t angle_end = angle_at + __builtin_ctz(dot) + 5;
  const std::size_t length_at = angle_end + 3, length_end = size - 4;
  if (length_end - length_at >= kSlack) return nullptr;
  // The fields: where each one's number begins in its columns and how long
  // it is, and which stand at the left.
  std::size_t first[4], length[4];
  unsigned left = 0;
  for (int f = 0; f < 4; ++f) {
    const char* const columns = line + f * kFieldStep;
    const unsigned text =
        ~bytes_that_are(columns, ' ') & ((1u << kFieldWidth) - 1);
    first[f] = static_cast<std::size_t>(__builtin_ctz(text | 1u << 31));
    const std::size_t last =
        static_cast<std::size_t>(31 - __builtin_clz(text | 1));
    length[f] = last + 1 - first[f];
    if (last != kFieldWidth - 1) {
      if (first[f] != 0 || text == 0) return nullptr;
      left |= 1u << f;
    }
    if (f < 3 && std::memcmp(columns + kFieldWidth, "        ", 8) != 0)
      return nullptr;
  }
  const char* const Y = label + x_end + 1;
  x_size = x_end;
  y_size = y_end - x_end - 1;
  out = shared_short(out, label, x_end, p.last_x, p.last_x_size);
  *out++ = ' ';
  out = shared_short(out, Y, y_size, p.last_y, p.last_y_size);
  *out++ = ' ';
  std::memcpy(out, label + angle_at, kSlack);
  out += angle_end - angle_at;
  *out++ = ' ';
  std::memcpy(out, label + length_at, kSlack);
  out += length_end - length_at;
  for (int f = 0; f < 4; ++f) {
    *out++ = ' ';
    out = shared_short(out, line + f * kFieldStep + first[f], length[f],
                       f % 2 == 0 ? label : Y, f % 2 == 0 ? x_end : y_size);
  }
  *out++ = ' ';
  *out++ = '`';
  *out++ = static_cast<char>('a' + left);
  return out;
}

}  // namespace

void start_preview(Preview& p, const LabelConstants& k, PageSink sink) {
  p = Preview{};
  p.sink = sink;
  p.bytes.resize(kBlock + kEntryMax);
  p.room = kPreviewFirstRoom;
  p.height_size = k.height_size;
  put(p, page_part(kPageStart));
  char* out = next_entry(p);
  *out++ = 'H';
  out = copy(out, std::string_view(k.height, k.height_size - 1));  // no TAB
  *out++ = '\n';
  made(p, out);
}

void preview_file(Preview& p, std::string_view name) {
  p.labels = p.skipped = p.line = 0;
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

void preview_label(Preview& p, const LabelLine& made_line) {
  ++p.labels;
  if (p.shown == kPreviewLabelsMax) {
    ++p.labels_left;
    return;
  }
  p.room += kPreviewBytesALabel;
  char* const start = next_entry(p);
  char* out = start;
  if (made_line.number != p.line + 1) {  // after what was left out
    *out++ = 'N';
    out = number(out, made_line.number - 1);
    *out++ = '\n';
  }
  // The label line and the record's columns, copied, where their pieces
  // are few bytes each.
  // A line the batch took, read where it stands (with kSlack bytes after
  // its label and its fields, LabelLine).
  static_assert(kLabelSlack >= kSlack && kBatchReach >= kRecordLength + kSlack,
                "room to read after a label line and its record");
  if (made_line.record == nullptr) {
    std::size_t x_size, y_size;
    char* const end =
        usual_entry(p, made_line.label.data(), made_line.label.size(),
                    made_line.line.data(), out, x_size, y_size);
    if (end != nullptr && fits(p, start, end + 1)) {
      *end = '\n';
      ++p.shown;
      p.line = made_line.number;
      keep(p.last_x, p.last_x_size, made_line.label.substr(0, x_size));
      keep(p.last_y, p.last_y_size, made_line.label.substr(x_size + 1, y_size));
      made(p, end + 1);
      return;
    }
  }
  // Any other: copied, where its pieces are few bytes each.
  Copied copied;
  std::memcpy(copied.label, made_line.label.data(), made_line.label.size());
  const std::string_view label(copied.label, made_line.label.size());
  std::string_view line = made_line.line.substr(0, kRecordLength);
  std::memcpy(copied.line, line.data(), line.size());
  line = std::string_view(copied.line, line.size());
  // The label line's pieces: X, Y, the height (which every label of the
  // run has), the angle with its four decimals, the length between its
  // quoted hyphens.
  const char* const begin = label.data();
  const char* const end = begin + label.size();
  const char* t = find_byte(begin, '\t');
  const std::string_view X(begin, static_cast<std::size_t>(t - begin));
  const char* const y = t + 1;
  t = find_byte(y, '\t');
  const std::string_view Y(y, static_cast<std::size_t>(t - y));
  const char* const angle_at = t + 1 + p.height_size;
  t = find_byte(angle_at, '.');
  const std::string_view angle(angle_at,
                               static_cast<std::size_t>(t + 5 - angle_at));
  const char* const length_at = t + 5 + 3;  // after TAB, quote, hyphen
  const std::string_view length(length_at,
                                static_cast<std::size_t>(end - 4 - length_at));
  out = after_shared(out, X, std::string_view(p.last_x, p.last_x_size));
  *out++ = ' ';
  out = after_shared(out, Y, std::string_view(p.last_y, p.last_y_size));
  *out++ = ' ';
  out = copy_short(out, angle);
  *out++ = ' ';
  out = copy_short(out, length);
  // The end points, as their fields stand where each is the number it
  // gives, else as the numbers read.
  std::string_view fields[4];
  char values[4][32];
  const bool as_they_stand = made_line.record == nullptr;
  if (as_they_stand) {
    for (int f = 0; f < 4; ++f) fields[f] = as_it_stands(line, f);
  } else {
    const Record& r = *made_line.record;
    const double v[4] = {r.X1, r.Y1, r.X2, r.Y2};
    for (int f = 0; f < 4; ++f)
      fields[f] = std::string_view(
          values[f],
          static_cast<std::size_t>(
              std::to_chars(values[f], values[f] + sizeof values[f], v[f]).ptr -
              values[f]));
  }
  for (int f = 0; f < 4; ++f) {
    *out++ = ' ';
    out = after_shared(out, fields[f], f % 2 == 0 ? X : Y);
  }
  *out++ = ' ';
  char* const text = out;
  if (!as_they_stand || !aligned_text(out, line, fields))
    out = record_text(out, line, as_they_stand ? fields : nullptr);
  if (!fits(p, start, out + 1)) {  // the text only where there is room
    out = text;
    *out++ = '\\';
    *out++ = '-';
    if (!fits(p, start, out + 1)) {  // numbers of hundreds of digits
      ++p.labels_left;
      return;
    }
  }
  *out++ = '\n';
  ++p.shown;
  p.line = made_line.number;
  keep(p.last_x, p.last_x_size, X);
  keep(p.last_y, p.last_y_size, Y);
  made(p, out);
}

void preview_skipped(Preview& p, long line_number, std::string_view line,
                     Skip why) {
  ++p.skipped;
  if (p.listed == kPreviewLabelsMax) {
    ++p.lines_left;
    return;
  }
  ++p.listed;
  p.room += kPreviewBytesALabel;
  char* const start = next_entry(p);
  char* out = start;
  *out++ = 'S';
  *out++ = why == Skip::incomplete ? 'i' : 'b';
  out = number(out, line_number);
  *out++ = ' ';
  char* const text = out;
  out = record_text(out, line, nullptr);
  if (!fits(p, start, out + 1)) {
    out = text;
    *out++ = '\\';
    *out++ = '-';
    fits(p, start, out + 1);
  }
  *out++ = '\n';
  p.line = line_number;
  made(p, out);
}

void preview_file_end(Preview& p, FileResult result, std::string_view why) {
  static const char kResults[] = {'z', 'o', 'r', 'w'};
  char* out = next_entry(p);
  *out++ = 'E';
  *out++ = kResults[static_cast<int>(result)];
  out = number(out, p.labels);
  *out++ = ' ';
  out = number(out, p.skipped);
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
  return p.taken;
}
