// The resize: a separable filter run along the rows and along the columns,
// through a temporary picture of 8-bit samples (rounded like the result),
// that gives byte for byte what FreeImage_Rescale gives for the pictures it
// takes: the same weights, sums in the same order, in doubles.
#pragma once
#include "engine/image.h"
#include "engine/work_split.h"

// True for the pictures `resample` takes: 24- and 32-bit ones, and 8-bit
// ones with the plain grey ramp as palette and no transparency (what the
// JPEG decoder makes of a greyscale file).
bool resamples(FIBITMAP* image);

// The picture resampled to `width` x `height` with one of FreeImage's
// filters, in bands of output rows. Of the temporary picture it keeps only
// the rows the next band still needs. No image when the memory left cannot
// hold the result and those rows.
Image resample(FIBITMAP* image, unsigned width, unsigned height, FREE_IMAGE_FILTER filter, const Banding& banding);
