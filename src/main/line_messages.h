// What a run says of the lines of its measurement files: each line that
// gives no label and each one whose label is to be checked, with why and
// what stands in its columns, up to kLinesSaid a file, then how many more
// there were; and the lines that an empty line left unread. A receiver of
// the run (receiver.h).

#ifndef CZOLOWKI_MAIN_LINE_MESSAGES_H_
#define CZOLOWKI_MAIN_LINE_MESSAGES_H_

#include <string>
#include <string_view>

#include "receiver.h"

// The most lines said of one file; the others are counted.
constexpr long kLinesSaid = 10;

// The most characters of a field's text that a message quotes.
constexpr std::size_t kQuotedMax = 20;

struct LineMessages final : Receiver {
  std::string name;         // of the file being read
  long said = 0, more = 0;  // of its lines: said, and not said
  UnreadLines unread{0, 0, 0};
  long label_bytes_taken = 0;  // of the file's label lines, so far
  long not_numbers = 0;        // its lines skipped for a field not a number
  // The run's.
  long skipped_lines = 0, doubtful_lines = 0;

  void file_started(std::string_view file) override;
  bool label_bytes(std::string_view bytes) override;
  void skipped(const SkippedLine& line) override;
  void doubtful(const DoubtfulLine& line) override;
  void lines_after_records(const UnreadLines& lines) override;
};

// Says what is left to say of the file once its lines are read: how many
// lines were not said, and the lines an empty line left unread.
void say_the_rest(LineMessages& m);

// The text of `columns` (one byte a column) as a message quotes it: in
// UTF-8, what a terminal may be shown, cut after kQuotedMax characters
// with "..." where more followed.
std::string quoted(std::string_view columns);

#endif  // CZOLOWKI_MAIN_LINE_MESSAGES_H_
