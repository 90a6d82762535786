/*
 * Turns what the reader reports about a file's lines into messages for the user. The skipped and
 * doubtful reports each build their text and pass it through say_line, which applies the limit for
 * the file. Totals for the run keep growing, while file_started clears the counts of one file, so
 * say_the_rest has to be called before the next file starts.
 */
#include "line_messages.h"

#include <string>

#include "cp1250.h"
#include "messages.h"
#include "platform.h"
#include "record.h"
#include "utf8.h"

namespace {

// Trims spaces only, so a TAB stays in the quoted text. A field of nothing but spaces gives an
// empty view.
std::string_view without_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// The numbers of field f's first and last columns, from 1.
std::string first_column(std::size_t f) {
  // Fields count from 0 and columns from 1, so field 0 starts at column 1.
  return std::to_string(f * kFieldStep + 1);
}
std::string last_column(std::size_t f) {
  return std::to_string(f * kFieldStep + kFieldWidth);
}

// Says `line` of the file, and `why` under it, where fewer than kLinesSaid
// were said; counts it otherwise.
void say_line(LineMessages& m, const std::string& line,
              const std::string& why) {
  // With 13 such lines, `said` stops at 10 and `more` reaches 3. A line and its reason count as
  // one.
  if (m.said == kLinesSaid) {
    ++m.more;
    return;
  }
  ++m.said;
  say(line);
  if (!why.empty()) say(why);
}

}  // namespace

// The text is converted before it is measured, so the limit applies to characters as shown and the
// cut never splits one. 25 plain letters give 20 and "...", while exactly 20 are left as they are.
std::string quoted(std::string_view columns) {
  std::string text = terminal_text(cp1250_text(columns));
  std::size_t characters = 0, at = 0;
  while (at < text.size() && characters < kQuotedMax) {
    at += utf8_piece(std::string_view(text).substr(at)).size;
    ++characters;
  }
  if (at < text.size()) text = text.substr(0, at) + "...";
  return text;
}

void LineMessages::file_started(std::string_view file) {
  name = std::string(file);
  said = more = label_bytes_taken = not_numbers = 0;
  unread = UnreadLines{0, 0, 0};
}

bool LineMessages::label_bytes(std::string_view bytes) {
  label_bytes_taken += static_cast<long>(bytes.size());
  return true;
}

void LineMessages::skipped(const SkippedLine& line) {
  // Counted before the limit is applied, so the run's total includes lines that are not said.
  ++skipped_lines;
  const std::string number = std::to_string(line.number);
  switch (line.why) {
    case Skip::incomplete:
      say_line(
          *this,
          filled(message::kIncompleteLine, {{"N", number}, {"NAME", name}}),
          "");
      return;
    case Skip::bad:
      say_line(*this,
               filled(message::kBadLine, {{"N", number}, {"NAME", name}}), "");
      return;
    case Skip::not_a_number:
      break;
  }
  ++not_numbers;
  // Where what stands there looks like a usual mistake, which.
  const std::string_view field = field_of(line.columns, line.field);
  const char* text = message::kNotANumber;
  // The TAB is looked for first, so a field with both a TAB and a comma gets the TAB message. A
  // comma counts as a decimal one only beside some digit: "2,5" does, "a,b" keeps the general
  // message.
  if (field.find('\t') != std::string_view::npos) {
    text = message::kTabNotBlank;
  } else if (field.find(',') != std::string_view::npos &&
             field.find_first_of("0123456789") != std::string_view::npos) {
    text = message::kCommaNotPoint;
  }
  const std::string why =
      filled(text, {{"A", first_column(line.field)},
                    {"B", last_column(line.field)},
                    {"TEXT", quoted(without_blanks(field))}});
  say_line(*this,
           filled(message::kSkippedLine, {{"N", number}, {"NAME", name}}), why);
}

void LineMessages::doubtful(const DoubtfulLine& line) {
  ++doubtful_lines;
  const std::size_t f = line.field;
  std::string why;
  switch (line.why) {
    case Doubt::note: {
      const std::string_view field = field_of(line.columns, f);
      // `place` is where the number stands within the field. In "2.5 m" it starts at 0 with size
      // 3, so the rest is " m", quoted as "m". The position is held to the field's size because
      // substr throws beyond it.
      const std::size_t after = line.place.first + line.place.size;
      why = filled(
          message::kNoteAfter,
          {{"A", first_column(f)},
           {"B", last_column(f)},
           {"TEXT", quoted(without_blanks(field.substr(
                        after < field.size() ? after : field.size())))}});
      break;
    }
    case Doubt::runs_on:
      // C is the column just after the field's last one; for runs_in it is the column just before
      // its first.
      why = filled(message::kRunsOn,
                   {{"A", first_column(f)},
                    {"B", last_column(f)},
                    {"C", std::to_string(f * kFieldStep + kFieldWidth + 1)}});
      break;
    case Doubt::runs_in:
      why = filled(message::kRunsIn, {{"A", first_column(f)},
                                      {"B", last_column(f)},
                                      {"C", std::to_string(f * kFieldStep)}});
      break;
    case Doubt::none:
      return;
  }
  say_line(*this,
           filled(message::kDoubtfulLine,
                  {{"N", std::to_string(line.number)}, {"NAME", name}}),
           why);
}

void LineMessages::lines_after_records(const UnreadLines& lines) {
  unread = lines;
}

void say_the_rest(LineMessages& m) {
  if (m.more > 0) {
    say(filled(
        message::kMoreLines,
        {{"N wierszy", counted(m.more, message::kLines)}, {"NAME", m.name}}));
  }
  // file_started sets the count to 0, so a file for which lines_after_records was not called says
  // nothing here.
  if (m.unread.count > 0) {
    say(filled(message::kUnreadLines,
               {{"N wierszy", counted(m.unread.count, message::kLines)},
                {"K", std::to_string(m.unread.first)},
                {"NAME", m.name}}));
    say(filled(message::kAfterEmptyLine,
               {{"E", std::to_string(m.unread.empty_line)}}));
  }
}
