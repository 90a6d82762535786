// Choosing the batch computation for the processor at hand.

#include "batch.h"

#include "batch_paths.h"

bool can_run(BatchPath path) {
  // The compiler's check asks the system too: a processor's wider registers
  // count only where the system saves them.
  __builtin_cpu_init();
  const bool bits = __builtin_cpu_supports("bmi") &&
                    __builtin_cpu_supports("bmi2") &&
                    __builtin_cpu_supports("popcnt");
  switch (path) {
    case BatchPath::kAvx512:
      return bits && __builtin_cpu_supports("avx512f");
    case BatchPath::kAvx2:
      return bits && __builtin_cpu_supports("avx2");
    case BatchPath::kSse2:
      break;
  }
  return true;
}

BatchPath fastest_batch_path() {
  if (can_run(BatchPath::kAvx512)) return BatchPath::kAvx512;
  if (can_run(BatchPath::kAvx2)) return BatchPath::kAvx2;
  return BatchPath::kSse2;
}

const char* batch_path_name(BatchPath path) {
  switch (path) {
    case BatchPath::kAvx512:
      return "avx512";
    case BatchPath::kAvx2:
      return "avx2";
    case BatchPath::kSse2:
      break;
  }
  return "sse2";
}

void compute_batch(BatchPath path, Batch& b, double a1) {
  switch (path) {
    case BatchPath::kAvx512:
      return compute_batch_avx512(b, a1);
    case BatchPath::kAvx2:
      return compute_batch_avx2(b, a1);
    case BatchPath::kSse2:
      break;
  }
  compute_batch_sse2(b, a1);
}

void arctangents(BatchPath path, const float* q, float* a, int n) {
  switch (path) {
    case BatchPath::kAvx512:
      return arctangents_avx512(q, a, n);
    case BatchPath::kAvx2:
      return arctangents_avx2(q, a, n);
    case BatchPath::kSse2:
      break;
  }
  arctangents_sse2(q, a, n);
}

void arctan_estimates(BatchPath path, const float* q, double* r, int n) {
  switch (path) {
    case BatchPath::kAvx512:
      return arctan_estimates_avx512(q, r, n);
    case BatchPath::kAvx2:
      return arctan_estimates_avx2(q, r, n);
    case BatchPath::kSse2:
      break;
  }
  arctan_estimates_sse2(q, r, n);
}
