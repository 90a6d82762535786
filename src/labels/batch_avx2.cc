// The batch computation for processors with AVX2 and the bit instructions
// that every such processor has: 4 doubles a step.

#define CZOLOWKI_LANES 4
#define CZOLOWKI_NEEDS (kAvx2 | kBmi | kBmi2 | kPopcnt)
#define CZOLOWKI_PATH kAvx2Path
#define CZOLOWKI_NAME "avx2"
#include "batch_kernel.inc"
