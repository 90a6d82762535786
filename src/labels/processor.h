// The features of x86-64 processors that the batch's code may be compiled
// for, and whether the processor at hand has them.

#ifndef CZOLOWKI_LABELS_PROCESSOR_H_
#define CZOLOWKI_LABELS_PROCESSOR_H_

#include <cstdint>

// One bit a feature; a set of them is their sum.
enum ProcessorFeature : std::uint32_t {
  kSse2 = 1u << 0,
  kSse3 = 1u << 1,
  kSsse3 = 1u << 2,
  kSse41 = 1u << 3,
  kSse42 = 1u << 4,
  kPopcnt = 1u << 5,
  kAvx = 1u << 6,
  kAvx2 = 1u << 7,
  kFma = 1u << 8,
  kBmi = 1u << 9,
  kBmi2 = 1u << 10,
  kAvx512f = 1u << 11,
  kAvx512bw = 1u << 12,
  kAvx512dq = 1u << 13,
  kAvx512vl = 1u << 14,
  kAvx512cd = 1u << 15,
};

// The features that the file which includes this is compiled for, from the
// compiler's own macros: what code compiled with its flags may use. (Each
// file has a constant of its own.)
constexpr std::uint32_t kCompiledFeatures = 0
#if defined(__SSE2__)
                                            | kSse2
#endif
#if defined(__SSE3__)
                                            | kSse3
#endif
#if defined(__SSSE3__)
                                            | kSsse3
#endif
#if defined(__SSE4_1__)
                                            | kSse41
#endif
#if defined(__SSE4_2__)
                                            | kSse42
#endif
#if defined(__POPCNT__)
                                            | kPopcnt
#endif
#if defined(__AVX__)
                                            | kAvx
#endif
#if defined(__AVX2__)
                                            | kAvx2
#endif
#if defined(__FMA__)
                                            | kFma
#endif
#if defined(__BMI__)
                                            | kBmi
#endif
#if defined(__BMI2__)
                                            | kBmi2
#endif
#if defined(__AVX512F__)
                                            | kAvx512f
#endif
#if defined(__AVX512BW__)
                                            | kAvx512bw
#endif
#if defined(__AVX512DQ__)
                                            | kAvx512dq
#endif
#if defined(__AVX512VL__)
                                            | kAvx512vl
#endif
#if defined(__AVX512CD__)
                                            | kAvx512cd
#endif
    ;

// True when this processor, and its system, has every feature of
// `features`.
bool has_features(std::uint32_t features);

#endif  // CZOLOWKI_LABELS_PROCESSOR_H_
