// The batch computation for processors with AVX2: 4 doubles a step.

#define CZOLOWKI_LANES 4
#define CZOLOWKI_PATH(name) name##_avx2
#include "batch_kernel.inc"
