#include "record_loop.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "batch.h"
#include "batch_label.h"
#include "encoding.h"
#include "lines.h"
#include "utf16.h"
#include "utf8.h"

struct RecordLoop {
  LabelConstants k;
  const BatchPath* path;  // null: every line on its own
  const char* (*first_stop)(const char*, const char*);
  Batch batch;
  std::vector<char> labels;  // label bytes not yet handed on, and room
  std::size_t size = 0;      // how many
  std::string start;         // the first bytes of a file read in smaller blocks
  std::string utf8;          // a block of a UTF-16 file, in UTF-8
  std::string text;          // a block in columns, one byte a column
  // The receivers of the file being read, and of them those that take
  // the label lines one by one.
  std::vector<Receiver*> to, lines_to;
  std::vector<LabelLine> lines;  // room for those made and not handed on
  std::size_t lines_made = 0;    // yet
  // The record columns of the lines among them made on their own, copied
  // where kLabelSlack bytes may be read after each (a line in the text
  // may end where the text does), kPadded bytes each.
  std::vector<char> padded;
  std::size_t padded_lines = 0;
  long one_by_one = 0;  // label lines of the file made on their own
};

void LoopDeleter::operator()(RecordLoop* loop) const { delete loop; }

namespace {

constexpr std::size_t kPadded = kRecordLength + kLabelSlack;
constexpr std::size_t kPaddedLines = 64;
constexpr std::size_t kLinesAtOnce = 2048;

}  // namespace

Loop make_loop(double a, const BatchPath* path) {
  Loop loop(new RecordLoop);
  loop->k = label_constants(a);
  loop->path = path;
  loop->first_stop = path != nullptr ? path->first_stop : first_stop;
  // A block is handed on as soon as there is one, so a line always fits,
  // with kLabelSlack bytes after it that a label line's receivers may read.
  loop->labels.resize(kLabelBlock + kLabelLineMax + kLabelSlack);
  loop->padded.resize(kPaddedLines * kPadded);
  return loop;
}

const LabelConstants& loop_constants(const RecordLoop& loop) { return loop.k; }

long lines_one_by_one(const RecordLoop& loop) { return loop.one_by_one; }

namespace {

// What the loop knows of the file it reads.
struct File {
  Lines lines;
  bool started = false;  // its mark is behind us
  Encoding encoding = Encoding::undecided;
  Utf16Text utf16;
  Utf8Text utf8;
  std::uint64_t offset = 0;    // where its next block starts
  bool records_ended = false;  // at an empty line
  bool text_ended = false;     // at a 0x1A
  bool refused = false;        // by a receiver
  // The lines after the empty line that ended the records, which are not
  // read: the empty line, the first of them and how many, and the lines
  // of blanks so far that count only where more than blanks follows.
  UnreadLines unread{0, 0, 0};
  long blanks = 0, first_blank = 0;
  const char* ended_at = nullptr;  // the empty line, in its piece
};

// Whether `line` holds blanks alone (white space other than line ends).
bool blanks_only(std::string_view line) {
  for (const char c : line)
    if (c != ' ' && c != '\t' && c != '\v' && c != '\f' && c != '\r')
      return false;
  return true;
}

// The next block of the file. The first one is at least kMarkMax bytes,
// where the file has them, so that its mark shows whole.
bool next_block(RecordLoop& loop, Source& in, File& f,
                std::string_view& block) {
  if (!in.next(block)) return false;
  if (f.offset == 0 && !block.empty() && block.size() < kMarkMax) {
    loop.start.assign(block);
    std::string_view more;
    while (loop.start.size() < kMarkMax) {
      if (!in.next(more)) return false;
      if (more.empty()) break;
      loop.start.append(more);
    }
    block = loop.start;
  }
  f.offset += block.size();
  return true;
}

// Whether the text from `rest` (the rest of a block, which starts with the
// file's first byte beyond ASCII) on, to the end of the file or its first
// 0x1A, is well-formed UTF-8; reads the blocks after it where that takes
// them, and then `read_on` becomes true. `failed` becomes true where a read
// failed.
bool utf8_to_its_end(Source& in, std::string_view rest, bool& read_on,
                     bool& failed) {
  Utf8Text check;
  bool ended = false;
  bool well_formed = utf8_well_formed(check, before_end_of_text(rest, ended));
  while (well_formed && !ended) {
    std::string_view block;
    read_on = true;
    if (!in.next(block)) {
      failed = true;
      return false;
    }
    if (block.empty()) break;
    well_formed = utf8_well_formed(check, before_end_of_text(block, ended));
  }
  return well_formed && utf8_ended_whole(check);
}

// The lines of a file's text into labels for the receivers; with kLines,
// each label line with its parts for those that take them.
template <bool kLines>
struct Taking {
  RecordLoop& loop;
  File& f;

  // Hands the label lines made so far to those that take them.
  void hand_on_lines() {
    if (!kLines || loop.lines_made == 0) return;
    for (Receiver* r : loop.lines_to)
      r->label_lines(loop.lines.data(), loop.lines_made);
    loop.lines_made = 0;
    loop.padded_lines = 0;
  }

  // Hands the first `size` label bytes on; false where a receiver took no
  // more.
  bool hand_on_bytes(std::size_t size) {
    const std::string_view bytes(loop.labels.data(), size);
    for (Receiver* r : loop.to) {
      if (!r->label_bytes(bytes)) {
        f.refused = true;
        return false;
      }
    }
    return true;
  }

  // The label line that ends at `end` is made: hands on a block once
  // there is one.
  bool made(char* end) {
    char* const data = loop.labels.data();
    loop.size = static_cast<std::size_t>(end - data);
    if (loop.size < kLabelBlock) return true;
    // (The label lines first: the bytes move.)
    hand_on_lines();
    if (!hand_on_bytes(kLabelBlock)) return false;
    loop.size -= kLabelBlock;
    std::memmove(data, data + kLabelBlock, loop.size);
    return true;
  }

  // Room for the next label line's parts. (The room grows as lines come,
  // so a loop made for a small file fills no more than it needs.)
  LabelLine& next_line() {
    if (loop.lines_made == loop.lines.size()) {
      if (loop.lines_made == kLinesAtOnce)
        hand_on_lines();
      else
        loop.lines.resize(std::min(kLinesAtOnce, 2 * loop.lines_made + 16));
    }
    return loop.lines[loop.lines_made++];
  }

  // Line `number`, `wyraz`, gives no label.
  void skip(long number, std::string_view wyraz, Skip why, int field) {
    hand_on_lines();  // those before it first
    const SkippedLine line{number, wyraz, why,
                           static_cast<std::uint8_t>(field)};
    for (Receiver* r : loop.to) r->skipped(line);
  }

  // The record columns of `wyraz`, a line made on its own, copied where
  // they stay as they are until its label line is handed on (a line that
  // ran across blocks is kept only until the next), and kLabelSlack bytes
  // may be read after them.
  std::string_view lasting(std::string_view wyraz) {
    if (loop.padded_lines == kPaddedLines) hand_on_lines();
    char* const at = loop.padded.data() + loop.padded_lines++ * kPadded;
    const std::size_t size = std::min(wyraz.size(), kRecordLength);
    std::memcpy(at, wyraz.data(), size);
    return std::string_view(at, size);
  }

  // A line after the records' end: counted where it is not empty.
  void unread(std::string_view wyraz, long number) {
    if (wyraz.empty()) return;
    if (blanks_only(wyraz)) {
      if (f.blanks++ == 0) f.first_blank = number;
      return;
    }
    UnreadLines& u = f.unread;
    if (u.count == 0) u.first = f.blanks > 0 ? f.first_blank : number;
    u.count += f.blanks + 1;
    f.blanks = 0;
  }

  // A line on its own.
  bool one(std::string_view wyraz, long number) {
    if (f.records_ended) {
      unread(wyraz, number);
      return true;
    }
    if (wyraz.empty()) {  // the records end; what follows is counted
      f.records_ended = true;
      f.unread.empty_line = number;
      f.ended_at = wyraz.data() == f.lines.kept.data() ? nullptr : wyraz.data();
      return false;
    }
    Record r;
    const RecordRead read = read_record(wyraz, r);
    if (read.kind != RecordRead::Kind::record) {
      skip(number, wyraz,
           read.kind == RecordRead::Kind::incomplete ? Skip::incomplete
                                                     : Skip::not_a_number,
           read.field);
      return true;
    }
    char* const at = loop.labels.data() + loop.size;
    LabelPlaces places{};
    char* const end = label(at, r, loop.k, kLines ? &places : nullptr);
    if (end == nullptr) {
      skip(number, wyraz, Skip::bad, 0);
      return true;
    }
    ++loop.one_by_one;
    if (read.doubt != Doubt::none) {
      const DoubtfulLine doubtful{number, wyraz, read.doubt, read.field,
                                  read.places[read.field]};
      for (Receiver* receiver : loop.to) receiver->doubtful(doubtful);
    }
    if constexpr (kLines) {
      const std::string_view columns = lasting(wyraz);
      LabelLine& l = next_line();
      l.number = number;
      l.columns = columns;
      l.label = std::string_view(at, static_cast<std::size_t>(end - at));
      l.at = places;
      std::copy(std::begin(read.places), std::end(read.places), l.fields);
      l.doubt = read.doubt;
      l.doubt_field = read.field;
    }
    return made(end);
  }

  // Line i of a computed batch, which the batch has taken.
  bool put(const Batch& b, int i) {
    char* const at = loop.labels.data() + loop.size;
    if constexpr (!kLines) {
      return made(batch_label<false>(at, b, i, loop.k, nullptr));
    } else {
      LabelLine& l = next_line();
      char* const end = batch_label<true>(at, b, i, loop.k, &l.at);
      l.number = b.number[i];
      l.columns = std::string_view(b.line[i], b.length[i]);
      l.label = std::string_view(at, static_cast<std::size_t>(end - at));
      batch_field_places(b, i, l.fields);
      l.doubt = Doubt::none;
      l.doubt_field = 0;
      return made(end);
    }
  }

  // The next piece of the text; false once a receiver refused. What the
  // piece's lines made is handed on before the next piece comes.
  bool text(std::string_view piece) {
    const auto take_one = [this](std::string_view line, long number) {
      return one(line, number);
    };
    if (f.records_ended) return split(f.lines, piece, take_one);
    const bool more =
        loop.path == nullptr
            ? split(f.lines, piece, take_one)
            : split_in_batches(
                  f.lines, piece, loop.batch, *loop.path, loop.k.a1, take_one,
                  [this](const Batch& b, int i) { return put(b, i); });
    if (f.refused) return false;
    hand_on_lines();
    if (more || !f.records_ended) return more;
    // The records ended at an empty line of this piece: the rest of it is
    // counted, from the line after it (after the piece's first line end,
    // where the empty line began in an earlier piece).
    const char* const from = f.ended_at != nullptr ? f.ended_at : piece.data();
    const char* const end = piece.data() + piece.size();
    const auto* lf = static_cast<const char*>(
        std::memchr(from, '\n', static_cast<std::size_t>(end - from)));
    if (lf == nullptr) return true;
    return split(
        f.lines,
        std::string_view(lf + 1, static_cast<std::size_t>(end - lf - 1)),
        take_one);
  }

  // The last line, where it has no line end.
  void last_line() {
    take_last_line(f.lines, [this](std::string_view line, long number) {
      return one(line, number);
    });
    if (!f.refused) hand_on_lines();
  }
};

template <bool kLines>
FileEnd read_file(RecordLoop& loop, Source& in) {
  File f;
  Taking<kLines> taking{loop, f};
  loop.size = 0;
  loop.one_by_one = 0;
  loop.lines_made = 0;
  for (;;) {
    const std::uint64_t at = f.offset;
    std::string_view block;
    if (!next_block(loop, in, f, block)) {
      // (What follows the records' end only goes uncounted.)
      if (!f.records_ended) return FileEnd::read_failed;
      f.text_ended = true;
      break;
    }
    if (block.empty()) break;
    if (!f.started) {
      f.started = true;
      std::size_t mark;
      f.encoding = marked_encoding(block.substr(0, kMarkMax), f.utf16, mark);
      block.remove_prefix(mark);
    }
    const char* stop = block.data() + block.size();
    if (f.encoding == Encoding::undecided) {
      const char* const end = stop;
      stop = loop.first_stop(block.data(), end);
      if (stop != end && *stop != '\x1A') {
        // The first byte beyond ASCII: the whole text decides. Where that
        // took more blocks, the loop goes back to this one.
        bool read_on = false, failed = false;
        const bool utf8 = utf8_to_its_end(
            in, std::string_view(stop, static_cast<std::size_t>(end - stop)),
            read_on, failed);
        if (failed) return FileEnd::read_failed;
        f.encoding = utf8 ? Encoding::utf8 : Encoding::bytes;
        if (read_on) {
          if (!in.back_to(at)) return FileEnd::read_failed;
          f.offset = at;
          continue;
        }
      }
    }
    std::string_view text;
    bool not_utf16 = false;
    switch (f.encoding) {
      case Encoding::undecided:  // ASCII, up to a 0x1A or the block's end
        text = block.substr(0, static_cast<std::size_t>(stop - block.data()));
        f.text_ended = stop != block.data() + block.size();
        break;
      case Encoding::bytes:
        text = before_end_of_text(block, f.text_ended);
        break;
      case Encoding::utf16:
        loop.utf8.clear();
        not_utf16 = !utf16_block(f.utf16, block, loop.utf8);
        block = loop.utf8;
        [[fallthrough]];
      case Encoding::utf8:
        if (loop.text.size() <= block.size())
          loop.text.resize(block.size() + 1);
        text = before_end_of_text(
            std::string_view(loop.text.data(),
                             static_cast<std::size_t>(
                                 utf8_columns(f.utf8, block, loop.text.data()) -
                                 loop.text.data())),
            f.text_ended);
        break;
    }
    // (What is not UTF-16 matters only where the text goes on there, and
    // once the records have ended, only to the count of what follows.)
    if (!taking.text(text) || f.text_ended) break;
    if (not_utf16) {
      if (!f.records_ended) return FileEnd::not_utf16;
      f.text_ended = true;
      break;
    }
  }
  if (f.refused) return FileEnd::refused;
  if (!f.text_ended) {  // at the end of the file
    if (!f.records_ended && f.encoding == Encoding::utf16 &&
        !utf16_ended_whole(f.utf16))
      return FileEnd::not_utf16;
    // A character it ends inside.
    loop.text.resize(std::max<std::size_t>(loop.text.size(), 1));
    char* const end = utf8_end(f.utf8, loop.text.data());
    taking.text(std::string_view(
        loop.text.data(), static_cast<std::size_t>(end - loop.text.data())));
  }
  taking.last_line();
  if (f.refused) return FileEnd::refused;
  if (loop.size > 0 && !taking.hand_on_bytes(loop.size))
    return FileEnd::refused;
  if (f.unread.count > 0)
    for (Receiver* r : loop.to) r->lines_after_records(f.unread);
  return FileEnd::read;
}

}  // namespace

FileEnd read_records(RecordLoop& loop, Source& in,
                     std::initializer_list<Receiver*> to) {
  loop.to.clear();
  loop.lines_to.clear();
  for (Receiver* r : to) {
    if (r == nullptr) continue;
    loop.to.push_back(r);
    if (r->wants_lines()) loop.lines_to.push_back(r);
  }
  return loop.lines_to.empty() ? read_file<false>(loop, in)
                               : read_file<true>(loop, in);
}
