// A measurement file held in memory, as a source of the record loop
// (record_loop.h): given in blocks of a chosen size, each in a buffer of
// its own, so that the address sanitizer catches a read past a block.

#ifndef CZOLOWKI_TESTS_MEMORY_SOURCE_H_
#define CZOLOWKI_TESTS_MEMORY_SOURCE_H_

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "record_loop.h"

struct MemorySource final : Source {
  MemorySource(const std::string& text, std::size_t block_size)
      : file(text), size(block_size) {}

  const std::string& file;
  std::size_t size;  // of a block
  std::size_t at = 0;
  std::unique_ptr<char[]> block{};
  std::size_t room = 0;  // of `block`: as large as the block, no larger
  long blocks = 0;       // given so far

  bool next(std::string_view& got) override {
    const std::size_t n = std::min(size, file.size() - at);
    if (n != room || block == nullptr) {
      block.reset(new char[n]);
      room = n;
    }
    std::memcpy(block.get(), file.data() + at, n);
    got = std::string_view(block.get(), n);
    at += n;
    blocks += n > 0;
    return true;
  }

  bool back_to(std::uint64_t offset) override {
    at = static_cast<std::size_t>(offset);
    return true;
  }
};

#endif  // CZOLOWKI_TESTS_MEMORY_SOURCE_H_
