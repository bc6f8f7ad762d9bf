#include "engine/picture_resolution.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// libjpeg reads a JFIF header only when it holds its 14 fixed bytes.
const size_t jfifHeaderBytes = 14;
const unsigned inches = 2, centimetres = 3;
// The most a 32-bit dots-per-metre field holds, far beyond any PCX resolution.
const double mostDotsPerMetre = 4e9;

// A SHORT of the picture's first Exif directory; `absent` without one.
unsigned shortTag(FIBITMAP* picture, const char* key, unsigned absent) {
  FITAG* tag = nullptr;
  if (!FreeImage_GetMetadata(FIMD_EXIF_MAIN, picture, key, &tag) || !tag || FreeImage_GetTagType(tag) != FIDT_SHORT ||
      FreeImage_GetTagCount(tag) < 1)
    return absent;
  return *static_cast<const WORD*>(FreeImage_GetTagValue(tag));
}

// A RATIONAL of the picture's first Exif directory; 0 without one.
double rationalTag(FIBITMAP* picture, const char* key) {
  FITAG* tag = nullptr;
  if (!FreeImage_GetMetadata(FIMD_EXIF_MAIN, picture, key, &tag) || !tag ||
      FreeImage_GetTagType(tag) != FIDT_RATIONAL || FreeImage_GetTagCount(tag) < 1)
    return 0;
  const DWORD* value = static_cast<const DWORD*>(FreeImage_GetTagValue(tag));
  return value[1] ? static_cast<double>(value[0]) / value[1] : 0;
}

unsigned dotsPerMetre(double dots, unsigned unit) {
  return static_cast<unsigned>(std::min(mostDotsPerMetre, std::round(unit == inches ? dots / 0.0254 : dots * 100)));
}

}  // namespace

bool jfifDensityHasUnit(const std::string& bytes, const JpegLayout& layout) {
  bool hasUnit = false;
  for (const JpegSegment& segment : layout.segments) {
    if (segment.marker != 0xE0 || segment.size < 4 + jfifHeaderBytes) continue;
    const char* header = bytes.data() + segment.offset + 4;
    if (memcmp(header, "JFIF\0", 5) == 0) hasUnit = header[7] == 1 || header[7] == 2;
  }
  return hasUnit;
}

void settleResolution(FIBITMAP* picture, bool jfifHasUnit) {
  unsigned x = FreeImage_GetDotsPerMeterX(picture), y = FreeImage_GetDotsPerMeterY(picture);
  if (!jfifHasUnit) {
    // Exif's resolution is in inches unless it says otherwise.
    unsigned unit = shortTag(picture, "ResolutionUnit", inches);
    double exifX = rationalTag(picture, "XResolution"), exifY = rationalTag(picture, "YResolution");
    if ((unit == inches || unit == centimetres) && exifX > 0 && exifY > 0) {
      x = dotsPerMetre(exifX, unit);
      y = dotsPerMetre(exifY, unit);
    }
  }
  // The decoder turns the picture but keeps its resolution as read.
  unsigned orientation = shortTag(picture, "Orientation", 1);
  if (orientation >= 5 && orientation <= 8) std::swap(x, y);
  FreeImage_SetDotsPerMeterX(picture, x);
  FreeImage_SetDotsPerMeterY(picture, y);
}
