#include "convert.h"

#include <iostream>
#include <string>

#include "batch.h"
#include "characters.h"
#include "label.h"
#include "label_file.h"
#include "lines.h"
#include "paths.h"
#include "platform.h"
#include "polish.h"
#include "utf16.h"

namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 16;

}  // namespace

Run start_run(double a) {
  Run run;
  run.block.resize(kBlockSize);
  // Written out whenever it holds a block's worth, so a line always fits.
  run.buffer.bytes.resize(kBlockSize + kLabelLineMax);
  run.constants = label_constants(a);
  run.path = &fastest_batch_path();
  run.names = draft_names();
  return run;
}

bool convert(Run& run, const std::string& name) {
  MeasurementFile in;
  if (!open_measurement_file(join_path("in", name), in)) {
    say("Problem z otwarciem pliku " + name);
    return false;
  }
  LabelFile& wyjscie = run.label_file;
  if (!start_label_file(wyjscie, run.names, "out", name, in)) {
    close_file(in);
    say("Problem z zapisem pliku " + name);
    return false;
  }
  WriteBuffer& buffer = run.buffer;
  buffer.size = 0;
  buffer.good = true;

  const auto written = [&](char* end) {
    buffer.size = static_cast<std::size_t>(end - buffer.bytes.data());
    if (buffer.size >= kBlockSize) write_block(wyjscie, buffer, kBlockSize);
    return buffer.good;
  };
  // One label line for each record, up to the first empty line: the usual
  // lines in batches, each other line on its own.
  const auto batched = [&](const Batch& batch, int i) {
    return written(batch_label(buffer.bytes.data() + buffer.size, batch, i,
                               run.constants));
  };
  auto take = [&](std::string_view wyraz, long number) {
    if (wyraz.empty()) return false;
    Record r;
    if (!record(wyraz, r)) {
      say("Pominieto niepelny wiersz " + std::to_string(number) + " w pliku " +
          name);
      return true;
    }
    char* const end =
        label(buffer.bytes.data() + buffer.size, r, run.constants);
    if (end == nullptr) {
      say("Pominieto bledny wiersz " + std::to_string(number) + " w pliku " +
          name);
      return true;
    }
    return written(end);
  };
  Lines lines;
  bool reading = true, first_block = true, ended = false;
  // A file that starts with a byte-order mark was saved by an editor as
  // UTF-8 or UTF-16: its columns are counted in characters, as the editor
  // aligned them. Any other file is read byte by byte.
  bool utf16 = false, not_utf16 = false, marked = false;
  Utf16Text utf16_text;
  long long got = 0;
  std::uint64_t total = 0;
  // A file read up to the size it had when it was opened is at its end: no
  // further read is needed to find that out. (A size of 0 may not be the
  // truth, as in /proc: such a file is read until a read gives nothing.)
  while (reading && !ended && (in.size == 0 || total < in.size)) {
    got = read_bytes(in, run.block.data(), run.block.size());
    if (got <= 0) break;
    total += static_cast<std::uint64_t>(got);
    std::string_view text(run.block.data(), static_cast<std::size_t>(got));
    if (first_block) {
      utf16 = starts_utf16(text, utf16_text);
      if (!utf16) {
        const std::size_t size = text.size();
        text = without_byte_order_mark(text);
        marked = text.size() != size;
      }
      marked = marked || utf16;
    }
    first_block = false;
    if (utf16) {  // the same text in UTF-8, as far as it is UTF-16
      run.utf8.clear();
      not_utf16 = !utf16_block(utf16_text, text, run.utf8);
      text = run.utf8;
    }
    if (marked) {
      run.text.clear();
      one_byte_a_character(text, run.text);
      text = run.text;
    }
    reading =
        split_in_batches(lines, before_end_of_text(text, ended), run.batch,
                         *run.path, run.constants.a1, take, batched);
    // What is not UTF-16 matters only where the text goes on there.
    if (not_utf16) break;
  }
  // (After a 0x1A nothing more is text, whatever it holds.)
  not_utf16 = !ended && (not_utf16 ||
                         (utf16 && reading && !utf16_ended_whole(utf16_text)));
  const bool read_failed = reading && (got < 0 || not_utf16);
  if (reading && !read_failed) take_last_line(lines, take);
  close_file(in);

  if (read_failed) {
    abandon_label_file(wyjscie);
    say("Problem z odczytem pliku " + name);
    return false;
  }
  if (!replace_label_file(wyjscie, buffer)) {
    say("Problem z zapisem pliku " + name);
    return false;
  }
  return true;
}

int convert_all(double a) {
  std::string name;
  Search* hFind = first_text_file("in", name);
  if (hFind == nullptr) {
    std::cout << "Blad wyszukiwania katalogu" << std::endl;
    // Where it looked, for the usual first tries: the program started in
    // its own folder, or the folder in given for the working folder.
    const std::string folder = working_folder();
    if (is_folder("in")) {
      say("w " + join_path(folder, "in") + " nie ma plikow .txt");
    } else {
      say("nie ma folderu in w " + folder);
    }
    return -1;
  }
  // Checked once, not reported for every file.
  if (!is_folder("out")) {
    end_search(hFind);
    say("Nie ma folderu out w " + working_folder());
    return -1;
  }
  Run run = start_run(a);
  long written = 0, reported = 0;
  do {
    ++(convert(run, name) ? written : reported);
  } while (next_text_file(hFind, name));
  // A listing that broke off may have left measurement files unconverted:
  // the run does not end as one that converted them all.
  const bool broken_off = search_failed(hFind);
  if (broken_off)
    std::cout << "Cos poszlo nie tak podczas wyszukiwania" << std::endl;
  end_search(hFind);
  // A word that the run is over, for whoever watches it; scripts that read
  // its output get what they always got.
  if (output_is_terminal()) {
    std::string done =
        "Gotowe: " + counted(written, "plik", "pliki", "plikow") +
        " czolowek w out";
    if (reported > 0)
      done += ", nie zamieniono " + std::to_string(reported) +
              (reported == 1 ? " pliku" : " plikow");
    say(done);
  }
  return reported > 0 || broken_off ? 1 : 0;
}
