// Checks the single-precision arctangent over every float from zero up to
// infinity (negative arguments mirror these by construction) against
// libquadmath's quadruple-precision arctangent rounded to single precision.
// About a minute on 15 cores; too long for the test suite, so run by hand:
//
//   czolowki_arctan_check [THREADS]

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "arctan.h"

__extension__ typedef __float128 quad;
extern "C" quad atanq(quad);

int main(int argc, char** argv) {
  const std::uint32_t end = 0x7f800001u;  // the bits of +inf, and one more
  const unsigned threads =
      argc > 1 ? static_cast<unsigned>(std::atoi(argv[1]))
               : std::max(1u, std::thread::hardware_concurrency());
  std::atomic<std::uint64_t> mismatches{0};
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&, t] {
      for (std::uint32_t bits = t; bits < end; bits += threads) {
        float q;
        std::memcpy(&q, &bits, sizeof q);
        const float exact = static_cast<float>(atanq(quad{q}));
        const float got = arctan(q);
        if (std::memcmp(&exact, &got, sizeof got) != 0 && mismatches++ < 10)
          std::printf("arctan(%a) = %a, correctly rounded %a\n", q, got, exact);
      }
    });
  for (std::thread& thread : pool) thread.join();
  std::printf("%u floats checked, %llu mismatches\n", end,
              static_cast<unsigned long long>(mismatches.load()));
  return mismatches == 0 ? 0 : 1;
}
