// The resolution a JPEG records, as the decoded picture carries it.
#pragma once
#include <string>

#include "engine/image.h"
#include "engine/jpeg_markers.h"

// Whether the JFIF header the decoder reads (the last one in the file)
// gives its density in dots per inch or per centimetre; a density without
// a unit is only an aspect ratio.
bool jfifDensityHasUnit(const std::string& bytes, const JpegLayout& layout);

// Completes the resolution of a picture the decoder read with its Exif
// orientation applied: without a JFIF density in a unit, the X and Y
// resolution of the first Exif directory (in inches or centimetres) stand
// in for the decoder's default; when the orientation turned the picture a
// quarter (5 to 8), the two resolutions change places with its sides.
void settleResolution(FIBITMAP* picture, bool jfifHasUnit);
