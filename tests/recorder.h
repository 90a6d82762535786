// What a run hands on to its receivers (receiver.h), written down: the one
// receiver of the tests, the fuzz targets and the benchmark.

#ifndef CZOLOWKI_TESTS_RECORDER_H_
#define CZOLOWKI_TESTS_RECORDER_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "receiver.h"

struct Recorder final : Receiver {
  // With `lines`, it takes the label lines one by one too, and checks
  // each as it comes.
  explicit Recorder(bool lines = true) : lines_wanted(lines) {}

  bool lines_wanted;
  bool take = true;  // whether label bytes are taken
  // The label lines one by one (only where they are taken one by one),
  // each to be checked followed by "doubt WHAT F N", with a line
  // "incomplete N", "not a number F N" or "bad N" in the place of each line
  // that gives none.
  std::string text;
  std::string bytes;     // the label bytes as they were handed on
  std::string problems;  // what was wrong with what was handed on, a line each
  std::string files;     // each file's name and how it ended, a line each
  std::string doubts;    // "doubt WHAT F N" for each line to be checked
  long number = 0;       // of the last line handed on
  long label_lines_handed = 0;

  void file_started(std::string_view name) override {
    files += std::string(name) + ": ";
    number = 0;
  }
  bool label_bytes(std::string_view b) override {
    bytes.append(b.data(), b.size());
    return take;
  }
  bool wants_lines() const override { return lines_wanted; }
  void label_lines(const LabelLine* lines, std::size_t size) override {
    for (std::size_t i = 0; i < size; ++i) label_line(lines[i]);
  }
  void skipped(const SkippedLine& line) override {
    numbered(line.number);
    text += line.why == Skip::incomplete ? "incomplete "
            : line.why == Skip::bad
                ? "bad "
                : "not a number " + std::to_string(line.field + 1) + " ";
    text += std::to_string(line.number) + "\n";
  }
  void doubtful(const DoubtfulLine& line) override {
    doubts += doubt_text(line.why, line.field, line.number);
  }
  void file_ended(FileResult result, std::string_view why) override {
    files += std::to_string(static_cast<int>(result)) + " " + std::string(why) +
             "\n";
  }

 private:
  void problem(const std::string& what) { problems += what + "\n"; }

  static std::string doubt_text(Doubt why, int field, long number) {
    const char* const kWhat[] = {"", "note", "runs on", "runs in"};
    return std::string("doubt ") + kWhat[static_cast<int>(why)] + " " +
           std::to_string(field + 1) + " " + std::to_string(number) + "\n";
  }

  void numbered(long n) {
    if (n <= number) problem("line " + std::to_string(n) + " out of order");
    number = n;
  }

  // A label line, and whether its parts are where it says: its numbers
  // with what stands between them, its end points within their fields.
  void label_line(const LabelLine& made) {
    ++label_lines_handed;
    numbered(made.number);
    const std::string_view label = made.label;
    text.append(label.data(), label.size());
    if (made.doubt != Doubt::none)
      text += doubt_text(made.doubt, made.doubt_field, made.number);
    if (made.columns.find('\n') != std::string_view::npos)
      problem("an LF inside line " + std::to_string(made.number));
    const LabelPlaces& at = made.at;
    // (Piece by piece where the label line has them, without a copy.)
    std::size_t from = 0;
    bool rebuilt = at.X.data() == label.data();
    for (const std::string_view piece :
         {at.X, std::string_view(kBetweenParts), at.Y,
          std::string_view(kBetweenParts), at.height,
          std::string_view(kBetweenParts), at.angle,
          std::string_view(kBeforeLength), at.length,
          std::string_view(kAfterLength)}) {
      rebuilt = rebuilt && label.size() - from >= piece.size() &&
                label.substr(from, piece.size()) == piece;
      from += piece.size();
    }
    if (!rebuilt || from != label.size())
      problem("the parts of line " + std::to_string(made.number) +
              " are not its label line: " + std::string(label));
    for (const std::string_view part : {at.X, at.Y, at.angle, at.length})
      if (part.find_first_of("naif") != std::string_view::npos)
        problem("a value that is not finite in line " +
                std::to_string(made.number));
    for (const FieldPlace& place : made.fields)
      if (place.first + place.size > kFieldWidth)
        problem("a number beyond its field in line " +
                std::to_string(made.number));
  }
};

#endif  // CZOLOWKI_TESTS_RECORDER_H_
