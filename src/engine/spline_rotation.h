// The advanced rotation: a turn about the picture's centre that keeps its
// size, each channel sampled from its cubic B-spline model with mirrored
// edges. It gives byte for byte what FreeImage_RotateEx gives for the same
// turn about the centre without a mask: the same arithmetic, in the same
// order, in doubles.
#pragma once
#include <FreeImage.h>

#include "engine/work_split.h"

// Turns a 24- or 32-bit picture by `degrees` (counter-clockwise as it is
// seen) in place, one channel at a time with one array of coefficients
// (8 bytes a pixel), in bands of rows. False, the picture untouched, for
// another depth or when the memory left cannot hold the coefficients.
[[nodiscard]] bool splineRotate(FIBITMAP* image, int degrees, const Banding& banding);
