#include "convert.h"

#include <string>
#include <vector>

#include "label_file.h"
#include "labels.h"
#include "lines.h"
#include "platform.h"

namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 16;

}  // namespace

void convert(const std::string& name, double a, double a1) {
  MeasurementFile in;
  if (!open_measurement_file(join_path("in", name), in)) {
    say("Problem z otwarciem pliku " + name);
    return;
  }
  LabelFile wyjscie;
  if (!start_label_file("out", name, in, wyjscie)) {
    close_file(in);
    say("Problem z zapisem pliku " + name);
    return;
  }
  WriteBuffer buffer;
  buffer.bytes.reserve(kBlockSize + 2048);

  // One label line for each record, up to the first empty line.
  auto take = [&](std::string_view wyraz, long number) {
    if (wyraz.empty()) return false;
    Record r;
    if (!record(wyraz, r)) {
      say("Pominieto niepelny wiersz " + std::to_string(number) + " w pliku " +
          name);
      return true;
    }
    if (!label(buffer.bytes, r, a, a1)) {
      say("Pominieto bledny wiersz " + std::to_string(number) + " w pliku " +
          name);
      return true;
    }
    if (buffer.bytes.size() >= kBlockSize) write_buffered(wyjscie, buffer);
    return buffer.good;
  };
  std::vector<char> block(kBlockSize);
  Lines lines;
  bool reading = true, first_block = true, ended = false;
  long long got = 0;
  while (reading && !ended) {
    got = read_bytes(in, block.data(), block.size());
    if (got <= 0) break;
    std::string_view text(block.data(), static_cast<std::size_t>(got));
    if (first_block) text = without_byte_order_mark(text);
    first_block = false;
    reading = split(lines, before_end_of_text(text, ended), take);
  }
  const bool read_failed = reading && got < 0;
  if (reading && !read_failed) take_last_line(lines, take);
  close_file(in);

  if (read_failed) {
    abandon_label_file(wyjscie);
    say("Problem z odczytem pliku " + name);
  } else if (!replace_label_file(wyjscie, buffer)) {
    say("Problem z zapisem pliku " + name);
  }
}
