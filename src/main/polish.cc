/*
 * Picks a Polish noun form by a number's last digits.
 */
#include "polish.h"

std::string counted(long n, const char* one, const char* few,
                    const char* many) {
  const long tens = n % 100, units = n % 10;
  const char* form = many;
  if (n == 1) {
    // 22 takes `few`; 12 is kept out by its tens.
    form = one;
  } else if (units >= 2 && units <= 4 && !(tens >= 12 && tens <= 14)) {
    form = few;
  }
  return std::to_string(n) + " " + form;
}
