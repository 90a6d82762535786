// The batch computation compiled for each instruction set, behind
// compute_batch, arctangents and arctan_estimates.

#ifndef CZOLOWKI_LABELS_BATCH_PATHS_H_
#define CZOLOWKI_LABELS_BATCH_PATHS_H_

#include "batch.h"

void compute_batch_sse2(Batch& b, double a1);
void arctangents_sse2(const float* q, float* a, int n);
void arctan_estimates_sse2(const float* q, double* r, int n);

void compute_batch_avx2(Batch& b, double a1);
void arctangents_avx2(const float* q, float* a, int n);
void arctan_estimates_avx2(const float* q, double* r, int n);

void compute_batch_avx512(Batch& b, double a1);
void arctangents_avx512(const float* q, float* a, int n);
void arctan_estimates_avx512(const float* q, double* r, int n);

#endif  // CZOLOWKI_LABELS_BATCH_PATHS_H_
