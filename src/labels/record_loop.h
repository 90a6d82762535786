// The record loop: a measurement file, block by block, into its label
// lines. The program, its tests and its benchmark all read a file through
// it; what it makes goes to receivers (receiver.h), the program's label
// file, its messages and its preview page, or a test's record, any number
// of them at once.
//
// It reads the text as an editor shows it (encoding.h): after a UTF-8 or
// UTF-16 byte-order mark, or in a file that is well-formed UTF-8 from its
// start to the end of its text, one column for each character; otherwise
// one for each byte. The text ends at the file's end or at its first 0x1A
// (Ctrl-Z), the records at the first empty line. The usual record lines
// are computed in batches where a batch path is given (batch.h), every
// other line on its own; the label lines are the same either way, and so
// is what the receivers are told of them.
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

#ifndef CZOLOWKI_LABELS_RECORD_LOOP_H_
#define CZOLOWKI_LABELS_RECORD_LOOP_H_

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "label.h"
#include "receiver.h"

struct BatchPath;

// The bytes of a file, block by block.
class Source {
 public:
  // The next block, empty at the end of the file; false where reading
  // failed. The block stays as it is until the next call.
  virtual bool next(std::string_view& block) = 0;

  // Makes the next block start `offset` bytes into the file, at the start
  // of a block read before; false where that failed.
  virtual bool back_to(std::uint64_t offset) = 0;

 protected:
  ~Source() = default;
};

// The size of the blocks of label bytes that a receiver gets.
constexpr std::size_t kLabelBlock = std::size_t{1} << 16;

// What the loop keeps from one file to the next, made once for a run: the
// parts of a label line that are the same for every record, the way
// batches are computed, and room for the label bytes and the text.
struct RecordLoop;
struct LoopDeleter {
  void operator()(RecordLoop* loop) const;
};
using Loop = std::unique_ptr<RecordLoop, LoopDeleter>;

// The loop of a run at text height `a`, computing batches on `path`, or
// every line on its own where that is null.
Loop make_loop(double a, const BatchPath* path);

// The parts of a label line that are the same for every record of the
// loop's run.
const LabelConstants& loop_constants(const RecordLoop& loop);

// How many label lines of the file read last were made on their own, not
// in a batch: the tests' check that the batches take the usual lines.
long lines_one_by_one(const RecordLoop& loop);

// Reads the file that `in` gives up to the end of its records and hands
// its label lines and its lines without a label to each receiver of `to`
// (a null one is left out), in the order of the file. Says how the
// reading ended.
FileEnd read_records(RecordLoop& loop, Source& in,
                     std::initializer_list<Receiver*> to);

#endif  // CZOLOWKI_LABELS_RECORD_LOOP_H_
