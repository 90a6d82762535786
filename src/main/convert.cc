#include "convert.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

#include "labels.h"
#include "platform.h"

namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 16;

// Of a line, only the columns of a record and a CR after them matter; the
// rest of a long line is counted, not kept.
constexpr std::size_t kKept = kRecordLength + 1;

// The label file being written: the bytes not yet handed to it, and whether
// everything handed to it so far was taken.
struct Output {
  std::FILE* file;
  std::string pending;
  bool good;
};

void hand_over(Output& output) {
  if (output.good && !output.pending.empty())
    output.good = std::fwrite(output.pending.data(), 1, output.pending.size(),
                              output.file) == output.pending.size();
  output.pending.clear();
}

// Closes the label file; true when every byte reached it.
bool finish(Output& output) {
  hand_over(output);
  if (output.good) output.good = std::fflush(output.file) == 0;
  const bool closed = std::fclose(output.file) == 0;
  return output.good && closed;
}

// Handles one line without its line end; returns false where reading stops.
bool take_line(std::string_view wyraz, long number, const std::string& name,
               Output& output, double a, double a1) {
  if (wyraz.empty()) return false;
  Record r;
  if (!record(wyraz.substr(0, kRecordLength), r)) {
    std::cout << "Pominieto niepelny wiersz " << number << " w pliku " << name
              << '\n';
    return true;
  }
  label(output.pending, r, a, a1);
  if (output.pending.size() >= kBlockSize) hand_over(output);
  return output.good;
}

}  // namespace

void convert(const std::string& name, double a, double a1) {
  const std::string filePath = join_path("in", name);
  const std::string filePath1 = join_path("out", name);
  std::FILE* in = open_for_reading(filePath);
  if (in == nullptr) {
    std::cout << "Problem z otwarciem pliku " << name << '\n';
    return;
  }
  Output wyjscie{std::fopen(filePath1.c_str(), "wb"), {}, true};
  if (wyjscie.file == nullptr) {
    std::fclose(in);
    std::cout << "Problem z zapisem pliku " << name << '\n';
    return;
  }
  wyjscie.pending.reserve(kBlockSize + 1024);

  // Lines end at LF; a CR just before the LF belongs to the line end.
  std::vector<char> block(kBlockSize);
  std::string wyraz;       // the kept start of the current line
  std::size_t length = 0;  // the length of the current line so far
  long number = 0;
  bool reading = true;
  while (reading) {
    const std::size_t got = std::fread(block.data(), 1, block.size(), in);
    if (got == 0) break;
    const char* p = block.data();
    const char* const end = p + got;
    while (p < end) {
      const char* lf = static_cast<const char*>(std::memchr(p, '\n', end - p));
      if (lf != nullptr && length == 0) {  // a whole line within the block
        std::string_view line(p, lf - p);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        reading = take_line(line, ++number, name, wyjscie, a, a1);
        if (!reading) break;
        p = lf + 1;
        continue;
      }
      // A line that began in an earlier block, or goes on into the next.
      const char* const stop = lf != nullptr ? lf : end;
      const std::size_t size = stop - p;
      if (wyraz.size() < kKept)
        wyraz.append(p, std::min(size, kKept - wyraz.size()));
      length += size;
      if (lf == nullptr) break;
      if (length <= kKept && !wyraz.empty() && wyraz.back() == '\r')
        wyraz.pop_back();
      reading = take_line(wyraz, ++number, name, wyjscie, a, a1);
      if (!reading) break;
      wyraz.clear();
      length = 0;
      p = lf + 1;
    }
  }
  const bool read_failed = std::ferror(in) != 0;
  // A last line without a line end counts as well.
  if (reading && !read_failed && length > 0)
    take_line(wyraz, ++number, name, wyjscie, a, a1);
  std::fclose(in);

  const bool written = finish(wyjscie);
  if (written && !read_failed) return;
  std::remove(filePath1.c_str());
  if (!written) {
    std::cout << "Problem z zapisem pliku " << name << '\n';
  } else {
    std::cout << "Problem z odczytem pliku " << name << '\n';
  }
}
