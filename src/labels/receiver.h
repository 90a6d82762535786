// What a run hands on as it reads its measurement files, and to whom. The
// record loop (record_loop.h) makes each file's label lines and hands them,
// with every line that gives no label, to a list of receivers: the label
// file, the messages, the preview page, a test's record. The run tells them
// where each file starts and how it ended. Each receiver takes what it
// needs and leaves the rest: as LevelDB's WriteBatch::Iterate hands a
// handler the parts of each entry, the loop hands the parts of each label
// line, so that no receiver takes a label line apart.

#ifndef CZOLOWKI_LABELS_RECEIVER_H_
#define CZOLOWKI_LABELS_RECEIVER_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "label.h"
#include "record.h"

// Why a line gives no label.
enum class Skip {
  incomplete,    // a field is missing or blank
  not_a_number,  // a field holds something else than a number (number.h)
  bad,           // its numbers leave a value of the label line not finite
};

// How the loop's reading of a file ended.
enum class FileEnd {
  read,         // to the end of its records: every label handed on
  read_failed,  // a read of the source failed
  not_utf16,    // its mark says UTF-16, and its text is not
  refused,      // a receiver took no more label bytes
};

// How a measurement file of the run ended.
enum class FileResult {
  converted,    // its new label file is in place
  not_opened,   // it could not be opened
  not_read,     // it could not be read to its end
  not_written,  // its label file could not be written
  no_labels,    // none of its lines was a record of numbers
  kinds,        // how many kinds there are (no result itself)
};

// A label line as the loop made it. kLabelSlack bytes may be read after
// each of its parts, and after its record columns (or its end, where it is
// shorter).
struct LabelLine {
  long number;               // of its line, from 1
  std::string_view columns;  // the line as read, one byte a column: its
                             // record columns at least, where it has them,
                             // with kLabelSlack bytes readable after them
  std::string_view label;    // the label line, with its line end
  LabelPlaces at;            // where the label line's parts stand in it
  FieldPlace fields[4];      // where each field's number stands
  Doubt doubt;               // what to check in its record (record.h)
  std::uint8_t doubt_field;  // in which field
};

constexpr std::size_t kLabelSlack = 16;

// A line that gives no label.
struct SkippedLine {
  long number;               // of its line, from 1
  std::string_view columns;  // the line as read, one byte a column
  Skip why;
  std::uint8_t field;  // the field missing, blank or not a number
};

// A line that gives a label that should be checked (record.h).
struct DoubtfulLine {
  long number;               // of its line, from 1
  std::string_view columns;  // the line as read, one byte a column
  Doubt why;
  std::uint8_t field;  // in which field
  FieldPlace place;    // where its number stands
};

// The lines after the empty line that ended a file's records, which give
// no label: those that are not empty, and the lines of blanks among them
// that more than blanks follows.
struct UnreadLines {
  long empty_line;  // its number
  long first;       // the first of them
  long count;       // how many
};

// Takes what a run hands on. Everything handed on is valid only during
// the call. The default takes everything and does nothing with it.
class Receiver {
 public:
  // A measurement file named `name` begins.
  virtual void file_started(std::string_view /*name*/) {}

  // The next bytes of the file's label lines, in blocks of kLabelBlock
  // (record_loop.h; the last one shorter), which may end inside a line.
  // False to take no more, upon which the loop stops reading the file.
  virtual bool label_bytes(std::string_view /*bytes*/) { return true; }

  // True where this receiver takes the label lines one by one, with their
  // parts (label_lines), not only their bytes: where no receiver does, the
  // loop spends nothing on them.
  virtual bool wants_lines() const { return false; }

  // The next `size` label lines of the file, in order, each with its
  // parts, from `lines` on; the lines without a label in between come to
  // skipped() in their place.
  virtual void label_lines(const LabelLine* /*lines*/, std::size_t /*size*/) {}

  // A line of the file that gives no label.
  virtual void skipped(const SkippedLine& /*line*/) {}

  // A line of the file that gives a label to be checked, as soon as it is
  // made (before it is handed on).
  virtual void doubtful(const DoubtfulLine& /*line*/) {}

  // Lines of the file that were not read after the empty line that ended
  // its records, at the end of the file.
  virtual void lines_after_records(const UnreadLines& /*lines*/) {}

  // The file ended as `result` says, for the reason `why` where it was
  // not converted (the words of the run's own reason line).
  virtual void file_ended(FileResult /*result*/, std::string_view /*why*/) {}

 protected:
  ~Receiver() = default;
};

#endif  // CZOLOWKI_LABELS_RECEIVER_H_
