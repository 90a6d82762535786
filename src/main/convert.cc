#include "convert.h"

#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "batch.h"
#include "label_file.h"
#include "line_messages.h"
#include "messages.h"
#include "page_file.h"
#include "paths.h"
#include "platform.h"
#include "preview.h"
#include "receiver.h"
#include "record_loop.h"

namespace {

// What a run keeps from one measurement file to the next, made once: the
// block files are read into, the record loop with the way this processor
// computes batches fastest, and what the names of temporary files are made
// from.
struct Run {
  std::vector<char> block;
  Loop loop;
  LabelFile label_file;  // its paths keep their room
  DraftNames names;
  LineMessages messages;  // and the counts of the run's lines
};

// Says why, on a line of its own, where the system or the run said.
void say_why(const Why& why) {
  if (why.failure != Failure::none) say(reason_line(why));
}

constexpr std::size_t kBlockSize = std::size_t{1} << 16;

// A measurement file, block by block, as far as the size it had when it
// was opened: what another program adds while it is read is not read. A
// read that finds it shorter than that fails, as one that finds it
// changed.
struct MeasurementSource final : Source {
  MeasurementFile& in;
  std::vector<char>& block;
  std::uint64_t at = 0;  // bytes read so far

  MeasurementSource(MeasurementFile& file, std::vector<char>& room)
      : in(file), block(room) {}

  bool next(std::string_view& got) override {
    got = {};
    // A file read up to the size it had when it was opened is at its end:
    // no further read is needed to find that out. (A size of 0 may not be
    // the truth, as in /proc: such a file is read until a read gives
    // nothing.)
    std::size_t asked = block.size();
    if (in.size != 0) {
      if (at >= in.size) return true;
      if (in.size - at < asked) asked = static_cast<std::size_t>(in.size - at);
    }
    const long long n = read_bytes(in, block.data(), asked);
    if (n < 0) return false;
    if (n == 0 && in.size != 0) {  // it ended before its size
      note(in.why, {Failure::changed, 0});
      return false;
    }
    got = std::string_view(block.data(), static_cast<std::size_t>(n));
    at += static_cast<std::uint64_t>(n);
    return true;
  }

  bool back_to(std::uint64_t offset) override {
    if (!read_from(in, offset)) return false;
    at = offset;
    return true;
  }
};

// The label file being written.
struct ToLabelFile final : Receiver {
  LabelFile& wyjscie;

  explicit ToLabelFile(LabelFile& file) : wyjscie(file) {}

  bool label_bytes(std::string_view bytes) override {
    return write_bytes(wyjscie, bytes.data(), bytes.size()) == bytes.size();
  }
};

// A run with text height `a`.
Run start_run(double a) {
  Run run;
  run.block.resize(kBlockSize);
  run.loop = make_loop(a, &fastest_batch_path());
  run.names = draft_names();
  return run;
}

// Says that `name` was not converted, in `message`, and why; keeps the
// reason in `said`.
FileResult not_converted(FileResult result, const char* message,
                         const std::string& name, const Why& why, Why& said) {
  say(filled(message, {{"NAME", name}}));
  say_why(why);
  said = why;
  return result;
}

// Converts the measurement file `name`, telling `also` of its lines where
// that is not null: convert() without the file's start and end.
FileResult convert_file(Run& run, const std::string& name, Receiver* also,
                        Why& why) {
  MeasurementFile in;
  if (!open_measurement_file(join_path("in", name), in)) {
    return not_converted(FileResult::not_opened, message::kNotOpened, name,
                         in.why, why);
  }
  LabelFile& wyjscie = run.label_file;
  if (!start_label_file(wyjscie, run.names, "out", name, in)) {
    close_file(in);
    return not_converted(FileResult::not_written, message::kNotWritten, name,
                         wyjscie.why, why);
  }
  MeasurementSource source(in, run.block);
  ToLabelFile to(wyjscie);
  LineMessages& said = run.messages;
  said.file_started(name);
  const FileEnd end = read_records(*run.loop, source, {&to, &said, also});
  say_the_rest(said);
  // What was read is the file as it was opened, or the file is not
  // converted.
  const bool changed = end == FileEnd::read && !unchanged(in);
  close_file(in);
  if (changed) {
    abandon_label_file(wyjscie);
    return not_converted(FileResult::not_read, message::kNotRead, name, in.why,
                         why);
  }
  switch (end) {
    case FileEnd::read:
      // A file none of whose lines is a record of numbers (a whole export
      // with decimal commas) would leave an empty label file in place of
      // the earlier one.
      if (said.label_bytes_taken == 0 && said.not_numbers > 0) {
        abandon_label_file(wyjscie);
        return not_converted(FileResult::no_labels, message::kNotConverted,
                             name, Why{Failure::no_labels, 0}, why);
      }
      if (replace_label_file(wyjscie)) return FileResult::converted;
      break;
    case FileEnd::refused:
      abandon_label_file(wyjscie);
      break;
    case FileEnd::read_failed:
    case FileEnd::not_utf16:
      abandon_label_file(wyjscie);
      return not_converted(
          FileResult::not_read, message::kNotRead, name,
          end == FileEnd::not_utf16 ? Why{Failure::not_utf16, 0} : in.why, why);
  }
  return not_converted(FileResult::not_written, message::kNotWritten, name,
                       wyjscie.why, why);
}

// Reads the measurement file `name` in the folder `in` up to its end or its
// first empty line and writes one label line for each record into the label
// file of the same name in the folder `out`. Says on standard output what it
// could not do: a file that does not open, a line that is not a complete
// record or whose numbers are too large for a label, a measurement file
// that could not be read to its end (or, begun as UTF-16, is not), a label
// file that could not be written in full or is the measurement file itself.
// The label file is replaced only by a whole new one: after any failure the
// earlier label file of that name is left as it was. Where `also` is not
// null (the preview page), it is told of the file too, as a receiver of
// the run (receiver.h). Returns how the file ended: converted when the new
// label file is in place; and in `why` the reason said with the message
// where it was not.
FileResult convert(Run& run, const std::string& name, Receiver* also,
                   Why& why) {
  why = Why{};
  if (also != nullptr) also->file_started(name);
  const FileResult result = convert_file(run, name, also, why);
  if (also != nullptr)
    also->file_ended(result,
                     why.failure == Failure::none ? "" : reason_text(why));
  return result;
}

// Starts the search of `in` for measurement files, with the first name in
// `name`, where `out` is there too. Otherwise says what is wrong, with the
// full path of the folder concerned, and returns null.
Search* start_search(std::string& name) {
  Why why;
  Search* const search = first_text_file("in", name, why);
  if (search == nullptr) {
    say(message::kSearchFailed);
    // Where it looked, for the usual first tries: the program started in
    // its own folder, or the folder in given for the working folder.
    const std::string folder = working_folder();
    if (!is_folder("in")) {
      say(filled(message::kNoIn, {{"FOLDER", folder}}));
      say_if_in_of_working_folder(folder);
      say(message::kWhatToGive);
    } else if (why.failure == Failure::none) {
      say(filled(message::kNoTextFiles, {{"FOLDER", join_path(folder, "in")}}));
    } else {
      say(filled(message::kInUnlisted, {{"FOLDER", join_path(folder, "in")}}));
      say_why(why);
    }
    return nullptr;
  }
  // Checked once, not reported for every file.
  if (!is_folder("out")) {
    end_search(search);
    say(filled(message::kNoOut, {{"FOLDER", working_folder()}}));
    return nullptr;
  }
  return search;
}

}  // namespace

bool folders_ready() {
  std::string name;
  Search* const search = start_search(name);
  if (search == nullptr) return false;
  end_search(search);
  return true;
}

void say_if_in_of_working_folder(const std::string& folder) {
  const std::string parent = parent_of(folder);
  if (named_in(last_name(folder)) && holds_in_and_out(parent))
    say(filled(message::kWorkingFolderThen, {{"FOLDER", parent}}));
}

void say_done(const RunCounts& counts, long folders, long left_out) {
  const std::string files = counted(counts.written, message::kFiles);
  std::string done =
      counts.reported == 0
          ? filled(message::kDone, {{"N plikow", files}})
          : filled(message::kDoneBut,
                   {{"N plikow", files},
                    {"M plikow",
                     counted(counts.reported, message::kFilesNotConverted)}});
  if (counts.skipped_lines > 0 || counts.doubtful_lines > 0) {
    done += filled(message::kDoneLines,
                   {{"N", std::to_string(counts.skipped_lines)},
                    {"M", std::to_string(counts.doubtful_lines)}});
  }
  if (folders > 1 || left_out > 0) {
    done += filled(message::kDoneFolders, {{"K", std::to_string(folders)}});
    if (left_out > 0)
      done += filled(message::kFoldersLeftOut, {{"L", std::to_string(left_out)}});
  }
  say(done);
}

int convert_all(double a, bool preview, RunCounts* counts) {
  std::string name;
  Search* const hFind = start_search(name);
  if (hFind == nullptr) return -1;
  look_at_new_files("out");
  Run run = start_run(a);
  PageFile page;
  if (preview) start_page_file(page, run.names, loop_constants(*run.loop));
  Preview* const shown = page.started ? &page.preview : nullptr;
  long written = 0, reported = 0;
  do {
    Why why;
    const FileResult result = convert(run, name, shown, why);
    ++(result == FileResult::converted ? written : reported);
  } while (next_text_file(hFind, name));
  // A listing that broke off may have left measurement files unconverted:
  // the run does not end as one that converted them all.
  const Why search_broke = search_failure(hFind);
  const bool broken_off = search_broke.failure != Failure::none;
  if (broken_off) {
    say(message::kSearchBrokeOff);
    say_why(search_broke);
  }
  end_search(hFind);
  const RunCounts these{written, reported, run.messages.skipped_lines,
                        run.messages.doubtful_lines};
  // A word that the run is over, for whoever watches it; scripts that read
  // its output get what they always got. (Of several working folders, the
  // run says it once, at their end.)
  if (counts != nullptr) {
    counts->written += these.written;
    counts->reported += these.reported;
    counts->skipped_lines += these.skipped_lines;
    counts->doubtful_lines += these.doubtful_lines;
  } else if (output_is_terminal()) {
    say_done(these, 1, 0);
  }
  bool page_written = true;
  if (preview) {
    const std::string where = join_path(working_folder(), kPageName);
    page_written = end_page_file(page);
    if (page_written) {
      say(filled(message::kPageAt, {{"PATH", where}}));
      if (console_of_its_own() && !open_page(where))
        say(filled(message::kPageNotOpened, {{"PATH", where}}));
    } else {
      say(filled(message::kPageNotWritten, {{"PATH", where}}));
      say_why(page.file.why);
    }
  }
  return reported > 0 || broken_off || !page_written ? 1 : 0;
}
