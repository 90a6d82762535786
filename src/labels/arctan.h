// The arctangent in single precision, correctly rounded on every platform.

#ifndef CZOLOWKI_LABELS_ARCTAN_H_
#define CZOLOWKI_LABELS_ARCTAN_H_

// The single-precision value nearest to the arctangent of `q`, in radians,
// ties to even. NaN gives NaN.
float arctan(float q);

#endif  // CZOLOWKI_LABELS_ARCTAN_H_
