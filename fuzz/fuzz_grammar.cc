// Arbitrary bytes as a typed height and as a field of a usual record line:
// the one grammar of a number (number.h) holds for both. The height is a
// number exactly where the grammar says the line is one, with the value
// zamiana gives it; the batch, on every path this processor runs, takes a
// line only where the grammar says each field is a number alone and the
// plain way doubts none of them.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "batch.h"
#include "height.h"
#include "number.h"
#include "record.h"
#include "written.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz_grammar: %s\n", what);
    std::abort();
  }
}

bool same(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (text.find('\n') == std::string::npos &&
      text.find('\x1A') == std::string::npos) {
    std::stringbuf typed("\n" + text + "\n");
    const TypedHeight h = read_height(typed, false);
    const std::size_t first = text.find_first_not_of(" \t\r\v\f");
    bool grammar = false;
    if (first != std::string::npos) {
      const std::string number =
          text.substr(first, text.find_last_not_of(" \t\r\v\f") + 1 - first);
      grammar = number_length(number) == number.size();
    }
    check((h.kind == TypedHeight::Kind::height) == grammar,
          "the height and the grammar differ on what is a number");
    if (grammar && text.size() < 400)
      check(same(h.a, zamiana(text)), "the height is not zamiana's number");
  }
  if (size == 0 || size > kFieldWidth || text.find('\n') != std::string::npos)
    return 0;
  // The text right-aligned in the second field of a usual line, between
  // two lines that give it room.
  const std::string room =
      "5600000.00        7400000.00        5600003.00        7400004.00\r\n";
  std::string line = room;
  line.replace(kFieldStep + kFieldWidth - size, size, text);
  const std::string file = room + line + room;
  Record r;
  const RecordRead read = read_record(line.substr(0, line.size() - 2), r);
  const bool alone =
      read.kind == RecordRead::Kind::record && read.doubt == Doubt::none;
  for (const BatchPath* path : kBatchPaths) {
    if (!can_run(*path)) continue;
    const Written got = written(file, file.size(), Way::kBatches, path, 2.5);
    check(got.batched == 0 || alone,
          "the batch takes a field the grammar has for no number alone");
  }
  return 0;
}
