#include "convert.h"

#include <cstdio>
#include <iostream>
#include <vector>

#include "label_file.h"
#include "labels.h"
#include "lines.h"
#include "platform.h"

namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 16;

}  // namespace

void convert(const std::string& name, double a, double a1) {
  const std::string filePath = join_path("in", name);
  const std::string filePath1 = join_path("out", name);
  std::FILE* in = open_for_reading(filePath);
  if (in == nullptr) {
    std::cout << "Problem z otwarciem pliku " << name << '\n';
    return;
  }
  StdioFile wyjscie{std::fopen(filePath1.c_str(), "wb")};
  if (wyjscie.file == nullptr) {
    std::fclose(in);
    std::cout << "Problem z zapisem pliku " << name << '\n';
    return;
  }
  Pending pending;
  pending.bytes.reserve(kBlockSize + 2048);

  // One label line for each record, up to the first empty line.
  auto take = [&](std::string_view wyraz, long number) {
    if (wyraz.empty()) return false;
    Record r;
    if (!record(wyraz, r)) {
      std::cout << "Pominieto niepelny wiersz " << number << " w pliku " << name
                << '\n';
      return true;
    }
    if (!label(pending.bytes, r, a, a1)) {
      std::cout << "Pominieto bledny wiersz " << number << " w pliku " << name
                << '\n';
      return true;
    }
    if (pending.bytes.size() >= kBlockSize) hand_over(wyjscie, pending);
    return pending.good;
  };
  std::vector<char> block(kBlockSize);
  Lines lines;
  bool reading = true;
  while (reading) {
    const std::size_t got = std::fread(block.data(), 1, block.size(), in);
    if (got == 0) break;
    reading = split(lines, std::string_view(block.data(), got), take);
  }
  const bool read_failed = reading && std::ferror(in) != 0;
  if (reading && !read_failed) last(lines, take);
  std::fclose(in);

  const bool written = finish(wyjscie, pending);
  if (written && !read_failed) return;
  std::remove(filePath1.c_str());
  if (!written) {
    std::cout << "Problem z zapisem pliku " << name << '\n';
  } else {
    std::cout << "Problem z odczytem pliku " << name << '\n';
  }
}
