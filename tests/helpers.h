// Small helpers that the tests and the record generator share.

#ifndef CZOLOWKI_TESTS_HELPERS_H_
#define CZOLOWKI_TESTS_HELPERS_H_

#include <cstdint>
#include <limits>
#include <string>

#include "fixed.h"

// `v` as the label line writes it, with `digits` digits after the full stop.
inline std::string text(double v, int digits) {
  char out[kFixedMax];
  return std::string(out, fixed(out, v, digits));
}

// Fields and the values zamiana gives them: the rule every number read
// from text follows. `alone` where the field is that one number and
// nothing else but blanks (a typed height is read only from such a line).
struct Conversion {
  const char* field;
  double value;
  bool alone;
};

inline const Conversion kConversions[] = {
    {"501.23    ", 501.23, true},
    {"     -12.5", -12.5, true},
    {"+7", 7, true},
    {"1,5", 1, false},
    {"12.5.3", 12.5, false},
    {"1e3", 1000, true},
    {"1E+3", 1000, true},
    {"2.5e-1x", 0.25, false},
    {".5", 0.5, true},
    {"5.", 5, true},
    {"-.5", -0.5, true},
    {"\t 7\t", 7, true},
    {"abc", 0, false},
    {"-", 0, false},
    {"+.", 0, false},
    {".e3", 0, false},
    {"1e", 0, false},
    {"12.5e", 0, false},
    {"100.00E", 0, false},
    {"1e+", 0, false},
    {"1ex", 0, false},
    {"- 5", 0, false},
    {"inf", 0, false},
    {"nan", 0, false},
    {"0x1A", 0, false},
    {"5400123.45", 5400123.45, true},
    {"0.1", 0.1, true},
    {"1e999", std::numeric_limits<double>::max(), true},
    {"-1e999", -std::numeric_limits<double>::max(), true},
    {"181e306", std::numeric_limits<double>::max(), true},
    {"1e-999", 0, true},
    {"0.0001e-330", 0, true},
    {"", 0, false},
    {"4.9e-324", 4.9406564584124654e-324, true},  // the smallest subnormal
};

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
