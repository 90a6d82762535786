// The batch computation for any x86-64 processor, with SSE2: 4 doubles a
// step.

#define CZOLOWKI_LANES 4
#define CZOLOWKI_NEEDS kSse2
#define CZOLOWKI_PATH kSse2Path
#define CZOLOWKI_NAME "sse2"
#include "batch_kernel.inc"
