/*
 * Tells whether the processor at hand has a wanted set of features, by pairing each feature bit
 * with the compiler's run-time check of the same name and looking for a wanted bit that is not
 * present.
 */
#include "processor.h"

bool has_features(std::uint32_t features) {
  // The compiler's check asks the system too: a processor's wider
  // registers count only where the system saves them.
  __builtin_cpu_init();
  const struct {
    std::uint32_t feature;
    bool present;
  } kFeatures[] = {
      {kSse2, __builtin_cpu_supports("sse2") != 0},
      {kSse3, __builtin_cpu_supports("sse3") != 0},
      {kSsse3, __builtin_cpu_supports("ssse3") != 0},
      {kSse41, __builtin_cpu_supports("sse4.1") != 0},
      {kSse42, __builtin_cpu_supports("sse4.2") != 0},
      {kPopcnt, __builtin_cpu_supports("popcnt") != 0},
      {kAvx, __builtin_cpu_supports("avx") != 0},
      {kAvx2, __builtin_cpu_supports("avx2") != 0},
      {kFma, __builtin_cpu_supports("fma") != 0},
      {kBmi, __builtin_cpu_supports("bmi") != 0},
      {kBmi2, __builtin_cpu_supports("bmi2") != 0},
      {kAvx512f, __builtin_cpu_supports("avx512f") != 0},
      {kAvx512bw, __builtin_cpu_supports("avx512bw") != 0},
      {kAvx512dq, __builtin_cpu_supports("avx512dq") != 0},
      {kAvx512vl, __builtin_cpu_supports("avx512vl") != 0},
      {kAvx512cd, __builtin_cpu_supports("avx512cd") != 0},
  };
  // A feature that is not asked for never fails the check, so a set of 0 gives true. A bit without
  // a row in the table is passed over.
  for (const auto& f : kFeatures)
    if ((features & f.feature) != 0 && !f.present) return false;
  return true;
}
