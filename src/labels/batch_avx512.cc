// The batch computation for processors with AVX-512: 8 doubles a step.

#define CZOLOWKI_LANES 8
#define CZOLOWKI_NEEDS (kAvx512f | kBmi | kBmi2 | kPopcnt)
#define CZOLOWKI_PATH kAvx512Path
#define CZOLOWKI_NAME "avx512"
#include "batch_kernel.inc"
