// The record loop: a measurement file, block by block, into its label
// lines. The program, its tests and its benchmark all read a file through
// it; what it makes goes to a receiver, the program's label file or a
// test's record, or any number of them at once.
//
// It reads the text as an editor shows it (encoding.h): after a UTF-8 or
// UTF-16 byte-order mark, or in a file that is well-formed UTF-8 from its
// start to the end of its text, one column for each character; otherwise
// one for each byte. The text ends at the file's end or at its first 0x1A
// (Ctrl-Z), the records at the first empty line. The usual record lines
// are computed in batches where a batch path is given (batch.h), every
// other line on its own; the label lines are the same either way.
//
// A file without a mark that holds more than ASCII is decided on when its
// first byte beyond ASCII comes: the loop reads on from there to the end
// of the text, or to the first byte that is not UTF-8, to see whether it
// is UTF-8, then goes back to the block it was in (where it read past it),
// and reads on from there as that says. Nothing of that block has been
// handed on yet, and what came before it was ASCII, which reads the same
// either way; so every line is handed on once, in its place. A file of
// ASCII alone costs no more than a look at each byte, and one in ANSI, whose
// first letter is seldom UTF-8, little more.
//
// A Source gives the bytes of a file:
//   bool next(std::string_view& block)
//       the next block, empty at the end of the file; false where reading
//       failed. The block stays as it is until the next call.
//   bool back_to(std::uint64_t offset)
//       the next block starts `offset` bytes into the file, at the start of
//       a block read before; false where that failed.
// A Receiver takes what the loop makes, in the order of the file:
//   bool label_bytes(const char* data, std::size_t size)
//       the bytes of the label lines, in blocks of kLabelBlock bytes (the
//       last one shorter), which may end inside a line; false to take no
//       more, upon which the loop stops reading;
//   void label_line(const LabelLine& made)
//       each label line as soon as it is made (LabelLine, below);
//   void skipped(long number, std::string_view line, Skip why)
//       a line that gives no label: the number of the line, its columns as
//       read, and why.

#ifndef CZOLOWKI_LABELS_RECORD_LOOP_H_
#define CZOLOWKI_LABELS_RECORD_LOOP_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "batch.h"
#include "encoding.h"
#include "label.h"
#include "lines.h"
#include "record.h"
#include "utf16.h"
#include "utf8.h"

// Why a line gives no label.
enum class Skip {
  incomplete,  // a field is missing or blank
  bad,         // its numbers leave a value of the label line not finite
};

// A label line as the loop hands it on.
// kLabelSlack bytes may be read after its label, and where its record is
// null, kBatchReach bytes from the start of its line.
struct LabelLine {
  long number;             // of its line, from 1
  std::string_view line;   // the line's columns as read, one byte a column:
                           // its record columns at least
  std::string_view label;  // the label line, with its CR LF
  // The record's numbers; null where a batch computed the line, all of
  // whose fields are numbers as they stand (blanks, a sign or none, digits
  // with at most one full stop).
  const Record* record;
};
constexpr std::size_t kLabelSlack = 16;

// How the reading of a file ended.
enum class FileEnd {
  read,         // to the end of its records: every label handed on
  read_failed,  // a read of the source failed
  not_utf16,    // its mark says UTF-16, and its text is not
  refused,      // the receiver took no more label bytes
};

// The size of the blocks of label bytes that a receiver gets.
constexpr std::size_t kLabelBlock = std::size_t{1} << 16;

// What the loop keeps from one file to the next, made once for a run: the
// parts of a label line that are the same for every record, the way
// batches are computed, and room for the label bytes and the text.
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
};

// The loop of a run at text height `a`, computing batches on `path`, or
// every line on its own where that is null.
void start_loop(RecordLoop& loop, double a, const BatchPath* path);

namespace record_loop {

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
  bool refused = false;        // by the receiver
};

// The next block of the file. The first one is at least kMarkMax bytes,
// where the file has them, so that its mark shows whole.
template <typename Source>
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
template <typename Source>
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

// The lines of a file's text into labels for a receiver.
template <typename Receiver>
struct Taking {
  RecordLoop& loop;
  File& f;
  Receiver& to;

  // The label line that ends at `end` is made: hands on a block once
  // there is one.
  bool made(char* end) {
    char* const data = loop.labels.data();
    loop.size = static_cast<std::size_t>(end - data);
    if (loop.size < kLabelBlock) return true;
    if (!to.label_bytes(data, kLabelBlock)) {
      f.refused = true;
      return false;
    }
    loop.size -= kLabelBlock;
    std::memmove(data, data + kLabelBlock, loop.size);
    return true;
  }

  // A line on its own.
  bool one(std::string_view wyraz, long number) {
    if (wyraz.empty()) {
      f.records_ended = true;
      return false;
    }
    Record r;
    if (!record(wyraz, r)) {
      to.skipped(number, wyraz, Skip::incomplete);
      return true;
    }
    char* const at = loop.labels.data() + loop.size;
    char* const end = label(at, r, loop.k);
    if (end == nullptr) {
      to.skipped(number, wyraz, Skip::bad);
      return true;
    }
    to.label_line(LabelLine{
        number, wyraz, std::string_view(at, static_cast<std::size_t>(end - at)),
        &r});
    return made(end);
  }

  // Line i of a computed batch, which the batch has taken.
  bool put(const Batch& b, int i) {
    char* const at = loop.labels.data() + loop.size;
    char* const end = batch_label(at, b, i, loop.k);
    to.label_line(LabelLine{
        b.number[i], std::string_view(b.line[i], b.length[i]),
        std::string_view(at, static_cast<std::size_t>(end - at)), nullptr});
    return made(end);
  }

  // The next piece of the text; false once the records have ended or the
  // receiver refused.
  bool text(std::string_view piece) {
    const auto take_one = [this](std::string_view line, long number) {
      return one(line, number);
    };
    if (loop.path == nullptr) return split(f.lines, piece, take_one);
    return split_in_batches(
        f.lines, piece, loop.batch, *loop.path, loop.k.a1, take_one,
        [this](const Batch& b, int i) { return put(b, i); });
  }

  // The last line, where it has no line end.
  void last_line() {
    take_last_line(f.lines, [this](std::string_view line, long number) {
      return one(line, number);
    });
  }
};

}  // namespace record_loop

// Reads the file that `in` gives up to the end of its records and hands
// every label line and every line without a label to `to`, in order.
template <typename Source, typename Receiver>
FileEnd read_records(RecordLoop& loop, Source& in, Receiver& to) {
  using namespace record_loop;
  File f;
  Taking<Receiver> taking{loop, f, to};
  loop.size = 0;
  for (;;) {
    const std::uint64_t at = f.offset;
    std::string_view block;
    if (!next_block(loop, in, f, block)) return FileEnd::read_failed;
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
    // (What is not UTF-16 matters only where the text goes on there.)
    if (!taking.text(text) || f.text_ended) break;
    if (not_utf16) return FileEnd::not_utf16;
  }
  if (f.refused) return FileEnd::refused;
  if (!f.records_ended) {
    if (!f.text_ended) {  // at the end of the file
      if (f.encoding == Encoding::utf16 && !utf16_ended_whole(f.utf16))
        return FileEnd::not_utf16;
      // A character it ends inside.
      loop.text.resize(std::max<std::size_t>(loop.text.size(), 1));
      char* const end = utf8_end(f.utf8, loop.text.data());
      taking.text(std::string_view(
          loop.text.data(), static_cast<std::size_t>(end - loop.text.data())));
    }
    taking.last_line();
    if (f.refused) return FileEnd::refused;
  }
  if (loop.size > 0 && !to.label_bytes(loop.labels.data(), loop.size))
    return FileEnd::refused;
  return FileEnd::read;
}

#endif  // CZOLOWKI_LABELS_RECORD_LOOP_H_
