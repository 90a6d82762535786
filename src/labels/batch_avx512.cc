// The batch computation for processors with AVX-512: 8 doubles a step.

#define CZOLOWKI_LANES 8
#define CZOLOWKI_PATH(name) name##_avx512
#include "batch_kernel.inc"
