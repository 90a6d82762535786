// The batch computation for processors with AVX-512: 16 doubles a step.

#define CZOLOWKI_LANES 16
#define CZOLOWKI_PATH(name) name##_avx512
#include "batch_kernel.inc"
