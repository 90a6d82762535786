// Fixed-point notation, exact on every platform: std::to_chars is compiled
// into the program, whereas printf belongs to the platform's C runtime.

#include "fixed.h"

#include <charconv>

void fixed(std::string& out, double v, int digits) {
  char buffer[400];  // the largest double has 309 digits before the point
  const std::to_chars_result result =
      std::to_chars(buffer, buffer + sizeof buffer, v,
                    std::chars_format::fixed, digits);
  out.append(buffer, result.ptr);
}
