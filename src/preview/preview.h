// A page to look at a run's labels before they go into the map: one HTML
// file (podglad.html) that any browser opens from the disk, with its
// drawing code (preview.js, preview.css, page.html, built into the
// program) and the run's data inside. It shows every segment and every
// label as the mapping program draws it, the run's files and the lines
// that gave no label.
//
// The page is made as the run goes, from what the record loop hands on
// (record_loop.h): the preview is one more receiver of the label lines,
// beside the label file, and its bytes go to a sink a block at a time, so
// that memory stays the same however many labels there are. Nothing here
// touches a file.
//
// The data, in a script element that no browser runs, one entry a line:
//   H<height>       the text height as the label lines write it (first)
//   L<between> <before> <after>  what a label line holds between its
//                   numbers, before its length and after it, escaped as
//                   texts are
//   C<width> <step>  how many columns a field of a record takes, and how
//                   far apart fields start
//   F<name>         a measurement file begins
//   <label>         a label of the line after the last entry's (it starts
//                   with a small letter, every other entry with a capital)
//   N<n>            the next label is of the line after line n
//   D<what><f>      the label before is to be checked, for field f (1 to
//                   4): what 'n' (a note after its number), 'z' (its number
//                   may go on past its last column) or 'p' (before its
//                   first)
//   S<why><f><n> <text>  line n gave no label: why 'i' (field f missing or
//                   blank), 'n' (field f not a number) or 'b' (its numbers
//                   too large; f is 1)
//   U<e> <n> <count>  the records ended at the empty line e, and count
//                   lines from line n on were not read
//   E<how><labels> <skipped>[ <why>]  the file ends: 'z' converted, 'o'
//                   not opened, 'r' not read to its end, 'w' its label file
//                   not written, 'n' no line a record of numbers; how many
//                   labels and lines without one it had; and the reason the
//                   run gave, as it said it
//   P<labels> <lines>  how many labels and lines without one the page
//                   leaves out (last)
// A label is X Y ANGLE LENGTH X1 Y1 X2 Y2 TEXT, separated by blanks: the
// insertion point, the angle and the length as the label line writes them,
// the segment's end points, and the record's text as read. An end point is
// its field's number as it stands where that is written in digits (a sign,
// digits and a full stop), else the number it gives. Each number but the
// angle and the length is written after what it shares with another (X and
// Y with the last label's, the end points with X and Y): one letter, 'a'
// for nothing shared, 'b' for one character and so on, then the rest. The
// text escapes \ ` ~ < and control characters with a backslash (\\ \` \~
// \l \xHH); `1 to `4 stand for the number of field 1 to 4 where its end
// point is that number as it stands; ~ and a digit of 0-9A-Za-z+/ a run of
// that many blanks; bytes beyond ASCII are the letters of code page 1250
// (cp1250.h), in UTF-8. A text that is the four numbers alone, each at one
// end of its columns and each standing for its end point, is ` and a
// letter: 'a' and 1 for field 1 standing at the left, 2 for field 2, 4, 8.
// A text the page has no room for (it grows at most kPreviewBytesALabel a
// label, but for numbers of hundreds of digits) is \- instead: no label
// is left out for want of room.

#ifndef CZOLOWKI_PREVIEW_PREVIEW_H_
#define CZOLOWKI_PREVIEW_PREVIEW_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "label.h"
#include "receiver.h"

// The most labels a page shows, and the most lines without a label it
// lists; those after them are counted.
constexpr long kPreviewLabelsMax = 200000;

// How much a page grows at most for each label and each line without one
// it shows, beyond its fixed part (its page and this much room for the
// first entries, which share nothing with any before them), its file
// names and the reasons of files not converted.
constexpr std::size_t kPreviewBytesALabel = 80;
constexpr std::size_t kPreviewFirstRoom = 4096;
constexpr std::size_t kPreviewWhyMax = 200;

// Where a page's bytes go: take(to, data, size), false once it takes no
// more. The bytes stay as they are until its next call (it may write them
// while the page goes on); the last call, without bytes (null, 0), comes
// once the page is whole, and is true when every byte was taken.
struct PageSink {
  bool (*take)(void* to, const char* data, std::size_t size);
  void* to;
};

// A page being made: a receiver of the run (receiver.h), which takes each
// label line with its parts.
struct Preview final : Receiver {
  PageSink sink;
  std::vector<char> bytes;  // not yet handed on, and room
  std::vector<char> spare;  // the block handed on last, then the next one
  std::size_t size = 0;
  bool taken = true;            // every block so far
  std::size_t height_size = 0;  // of the height's text, with its TAB
  // The file being read: its counts, the number of the line its last
  // entry was for, and its last label's insertion point.
  long labels = 0, skipped_lines = 0, line = 0;
  char last_x[64], last_y[64];
  std::size_t last_x_size = 0, last_y_size = 0;
  // The run's.
  long shown = 0, listed = 0;            // labels and lines without one
  long labels_left = 0, lines_left = 0;  // not shown
  std::uint64_t room = 0;  // bytes the entries so far may still take

  void file_started(std::string_view name) override;
  bool wants_lines() const override { return true; }
  void label_lines(const LabelLine* lines, std::size_t size) override;
  void skipped(const SkippedLine& line) override;
  void lines_after_records(const UnreadLines& lines) override;
  void file_ended(FileResult result, std::string_view why) override;
};

// Starts a page of a run whose label lines have `k`'s height, its bytes
// going to `sink`.
void start_preview(Preview& p, const LabelConstants& k, PageSink sink);

// A measurement file named `name` begins.
void preview_file(Preview& p, std::string_view name);

// A label line of the file, and a line of it without one, as the record
// loop hands them on.
void preview_label(Preview& p, const LabelLine& made);
void preview_skipped(Preview& p, const SkippedLine& line);

// The file ends, as `result` says, for the reason `why` where one was
// given: the words of the run's own reason line, in ASCII (any other byte
// is shown as '?', and only the first kPreviewWhyMax bytes).
void preview_file_end(Preview& p, FileResult result, std::string_view why);

// Writes the end of the page. True when the sink took every byte of it.
bool end_preview(Preview& p);

#endif  // CZOLOWKI_PREVIEW_PREVIEW_H_
