// The whole-picture coefficient arrays of a decoding that only checks the
// coded data, kept as one bit a coefficient: whether it is non-zero. The
// entropy decoder reads nothing else of what earlier scans left (a
// refinement scan codes a correction bit for each non-zero coefficient and
// new coefficients among the zero ones), so the check decodes exactly as
// with the library's own arrays, in a sixteenth of their memory. The values
// it leaves are not the picture's.
#pragma once
#include <cstdio>
#include <jpeglib.h>

// The bytes the arrays take beside the library's own of `bytes`.
constexpr unsigned long long coefficientBitsBytes(unsigned long long bytes) { return bytes / 16; }

// From now on, the arrays the library requests for the whole picture are
// kept as bits, with real blocks only for the rows it works on.
void keepCoefficientsAsBits(j_decompress_ptr cinfo);
