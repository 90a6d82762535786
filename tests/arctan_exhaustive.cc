// Checks the single-precision arctangent over every float from zero up to
// infinity (negative arguments mirror these by construction) against
// libquadmath's quadruple-precision arctangent rounded to single precision:
// arctan() and the batch's arctangents on every path this processor runs.
// It also measures the batch's double estimate against the quadruple value,
// relative to it, where the estimate is used (from 2^-13 on), and holds it to
// the bound the batch relies on. About a minute on 15 cores; too long for
// the test suite, so run by hand:
//
//   czolowki_arctan_check [THREADS]

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "arctan.h"
#include "batch.h"

__extension__ typedef __float128 quad;
extern "C" quad atanq(quad);
extern "C" quad fabsq(quad);

namespace {

// The estimate's error that the batch's test for a rounding boundary allows
// for, relative to the value: 2^-41 of its binade is at least this much.
constexpr double kEstimateBound = 0x1p-42;

constexpr std::uint32_t kEnd = 0x7f800001u;  // the bits of +inf, and one more
constexpr std::uint32_t kChunk = 4096;

}  // namespace

int main(int argc, char** argv) {
  const unsigned threads =
      argc > 1 ? static_cast<unsigned>(std::atoi(argv[1]))
               : std::max(1u, std::thread::hardware_concurrency());
  std::vector<const BatchPath*> paths;
  for (const BatchPath* path : kBatchPaths)
    if (can_run(*path)) paths.push_back(path);
  std::printf("batch paths checked:");
  for (const BatchPath* path : paths) std::printf(" %s", path->name);
  std::printf("\n");

  std::atomic<std::uint64_t> mismatches{0};
  std::mutex worst_lock;
  double worst = 0;
  float worst_at = 0;
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&, t] {
      std::vector<float> q(kChunk), exact(kChunk), got(kChunk);
      std::vector<quad> e(kChunk);
      std::vector<double> estimate(kChunk);
      double my_worst = 0;
      float my_worst_at = 0;
      const auto report = [&](const char* way, float arg, float value,
                              float want) {
        if (std::memcmp(&value, &want, sizeof value) != 0 && mismatches++ < 10)
          std::printf("%s(%a) = %a, correctly rounded %a\n", way, arg, value,
                      want);
      };
      for (std::uint64_t start = std::uint64_t{t} * kChunk; start < kEnd;
           start += std::uint64_t{threads} * kChunk) {
        const auto n =
            static_cast<int>(std::min<std::uint64_t>(kChunk, kEnd - start));
        for (int i = 0; i < n; ++i) {
          const auto bits = static_cast<std::uint32_t>(start + i);
          std::memcpy(&q[i], &bits, sizeof bits);
          e[i] = atanq(quad{q[i]});
          exact[i] = static_cast<float>(e[i]);
          report("arctan", q[i], arctan(q[i]), exact[i]);
        }
        for (const BatchPath* path : paths) {
          path->arctangents(q.data(), got.data(), n);
          for (int i = 0; i < n; ++i)
            report(path->name, q[i], got[i], exact[i]);
          path->arctan_estimates(q.data(), estimate.data(), n);
          for (int i = 0; i < n; ++i) {
            if (!(q[i] >= 0x1p-13f)) continue;
            const auto error =
                static_cast<double>(fabsq(quad{estimate[i]} - e[i]) / e[i]);
            if (!(error <= my_worst)) {
              my_worst = error;
              my_worst_at = q[i];
            }
          }
        }
      }
      const std::lock_guard<std::mutex> hold(worst_lock);
      if (!(my_worst <= worst)) {
        worst = my_worst;
        worst_at = my_worst_at;
      }
    });
  for (std::thread& thread : pool) thread.join();
  std::printf("%u floats checked, %llu mismatches\n", kEnd,
              static_cast<unsigned long long>(mismatches.load()));
  if (!paths.empty())
    std::printf(
        "largest error of the batch's estimate: %.3g at %a "
        "(allowed for: %.3g)\n",
        worst, static_cast<double>(worst_at), kEstimateBound);
  return mismatches == 0 && worst <= kEstimateBound ? 0 : 1;
}
