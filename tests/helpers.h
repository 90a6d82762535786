// Small helpers that the tests, the fuzz targets and the record generator
// share.

#ifndef CZOLOWKI_TESTS_HELPERS_H_
#define CZOLOWKI_TESTS_HELPERS_H_

#include <cstdint>
#include <string>

#include "fixed.h"

// `v` as the label line writes it, with `digits` digits after the full stop.
inline std::string text(double v, int digits) {
  char out[kFixedMax];
  return std::string(out, fixed(out, v, digits));
}

// splitmix64: a deterministic stream of numbers, the same on every platform.
struct Dice {
  std::uint64_t state;
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
  }
  // A whole number from 0 to n - 1.
  int below(int n) {
    return static_cast<int>(next() % static_cast<std::uint64_t>(n));
  }
};

#endif  // CZOLOWKI_TESTS_HELPERS_H_
