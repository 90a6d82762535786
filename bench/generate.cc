// Writes a measurement file of realistic records to standard output:
// coordinates like those of the Polish 2000 grid (X 5 400 000 to 6 100 000,
// Y 7 400 000 to 7 600 000) with two decimals, segments of 0.3 to 400 m,
// fields right- or left-aligned in their columns, CR LF line ends. The same
// arguments always give the same bytes.
//
//   czolowki_generate RECORDS [SERIES]

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "helpers.h"

namespace {

// A whole number from `low` to `high`.
std::int64_t between(Dice& dice, std::int64_t low, std::int64_t high) {
  return low + static_cast<std::int64_t>(
                   dice.next() % static_cast<std::uint64_t>(high - low + 1));
}

// A coordinate given in hundredths, as ten characters.
void field(std::string& line, std::int64_t hundredths, bool left) {
  char text[32];
  const int n = std::snprintf(text, sizeof text, "%lld.%02lld",
                              static_cast<long long>(hundredths / 100),
                              static_cast<long long>(hundredths % 100));
  const std::string padding(n < 10 ? 10 - n : 0, ' ');
  line += left ? text + padding : padding + text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: czolowki_generate RECORDS [SERIES]\n");
    return 2;
  }
  const long long records = std::atoll(argv[1]);
  Dice state{argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1};
  std::string out;
  for (long long i = 0; i < records; ++i) {
    const std::int64_t x1 = between(state, 540000000, 610000000);
    const std::int64_t y1 = between(state, 740000000, 760000000);
    std::int64_t dx, dy;
    const std::int64_t kind = between(state, 0, 19);
    do {  // mostly any direction; now and then along an axis
      dx = kind == 0 ? 0 : between(state, -40000, 40000);
      dy = kind == 1 ? 0 : between(state, -40000, 40000);
    } while (dx * dx + dy * dy < 30 * 30 || dx * dx + dy * dy > 40000 * 40000);
    const bool left = between(state, 0, 1) == 0;
    std::string line;
    field(line, x1, left);
    line += "        ";
    field(line, y1, left);
    line += "        ";
    field(line, x1 + dx, left);
    line += "        ";
    field(line, y1 + dy, left);
    line += "\r\n";
    out += line;
    if (out.size() >= (1 << 16)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
