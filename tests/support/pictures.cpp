/*
 * Builds and inspects FreeImage pictures for tests. FreeImage stores rows bottom-up, so the pixel
 * writers and pixelAt flip y to make (0, 0) the top left. noisePicture and samePixels work in
 * storage order, where orientation does not matter. pixelsOf and pictureOf convert between a
 * bitmap and the tests' Rgb triples, and boxOf scans with pixelAt to find a colour's bounds. The
 * PrintTo overloads let gtest print Pixel and Box values in failed checks.
 */
#include "support/pictures.h"

#include <algorithm>
#include <cstring>
#include <random>

Image patternPicture(int width, int height) {
  Image image(FreeImage_Allocate(width, height, 24));
  for (int y = 0; y < height; y++) {
    BYTE* row = FreeImage_GetScanLine(image.get(), height - 1 - y);
    for (int x = 0; x < width; x++) {
      // Red climbs by 7 per column and green by 11 per row, both wrapping at 256, while blue stays
      // between 40 and 239, so no pixel is black. At (1, 2): red 27, green 52, blue 40 + (3 + 10)
      // % 200 = 53.
      row[x * 3 + FI_RGBA_RED] = static_cast<BYTE>(20 + x * 7);
      row[x * 3 + FI_RGBA_GREEN] = static_cast<BYTE>(30 + y * 11);
      row[x * 3 + FI_RGBA_BLUE] = static_cast<BYTE>(40 + (x * 3 + y * 5) % 200);
    }
  }
  return image;
}

Image noisePicture(int width, int height, int bpp, unsigned seed) {
  Image image(FreeImage_Allocate(width, height, bpp));
  std::mt19937 random(seed);
  for (int y = 0; y < height; y++) {
    BYTE* row = FreeImage_GetScanLine(image.get(), y);
    // Only width * bpp / 8 bytes of each row are filled, each from the top byte of one draw; row
    // padding is left as allocated.
    for (int k = 0; k < width * bpp / 8; k++) row[k] = static_cast<BYTE>(random() >> 24);
  }
  return image;
}

Image solidPicture(int width, int height, int bpp, BYTE red, BYTE green, BYTE blue) {
  // Painted at 24 bits first and then converted, so each depth gets the colour through FreeImage's
  // own conversion; the 1-bit picture thresholds at 128.
  Image colour(FreeImage_Allocate(width, height, 24));
  RGBQUAD value = {blue, green, red, 0};
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) FreeImage_SetPixelColor(colour.get(), x, y, &value);
  switch (bpp) {
    case 8:
      return Image(FreeImage_ConvertToGreyscale(colour.get()));
    case 32:
      return Image(FreeImage_ConvertTo32Bits(colour.get()));
    case 4:
      return Image(FreeImage_ConvertTo4Bits(colour.get()));
    case 1:
      return Image(FreeImage_Threshold(colour.get(), 128));
    default:
      // Any depth other than 8, 32, 4 and 1 returns the 24-bit picture.
      return colour;
  }
}

bool samePixels(FIBITMAP* a, FIBITMAP* b) {
  if (!a || !b) return false;
  unsigned width = FreeImage_GetWidth(a), height = FreeImage_GetHeight(a);
  if (width != FreeImage_GetWidth(b) || height != FreeImage_GetHeight(b) || FreeImage_GetBPP(a) != FreeImage_GetBPP(b))
    return false;
  // Only the bytes holding pixels are compared, rounded up: 10 pixels at 4 bits give (40 + 7) / 8
  // = 5, and row padding is ignored.
  unsigned bytes = (width * FreeImage_GetBPP(a) + 7) / 8;
  // At 8 bits and fewer the palettes must match too, over as many entries as a uses.
  if (FreeImage_GetBPP(a) <= 8 &&
      memcmp(FreeImage_GetPalette(a), FreeImage_GetPalette(b), FreeImage_GetColorsUsed(a) * sizeof(RGBQUAD)) != 0)
    return false;
  for (unsigned y = 0; y < height; y++)
    if (memcmp(FreeImage_GetScanLine(a, y), FreeImage_GetScanLine(b, y), bytes) != 0) return false;
  return true;
}

Image pictureOf(const Rgb& pixels) {
  Image image(FreeImage_Allocate(pixels.width, pixels.height, 24));
  for (int y = 0; y < pixels.height; y++) {
    BYTE* row = FreeImage_GetScanLine(image.get(), pixels.height - 1 - y);
    for (int x = 0; x < pixels.width; x++) {
      row[x * 3 + FI_RGBA_RED] = pixels.at(x, y)[0];
      row[x * 3 + FI_RGBA_GREEN] = pixels.at(x, y)[1];
      row[x * 3 + FI_RGBA_BLUE] = pixels.at(x, y)[2];
    }
  }
  return image;
}

Rgb pixelsOf(FIBITMAP* image) {
  // Triples are appended row by row from the top, which is the order Rgb expects.
  Rgb pixels{static_cast<int>(FreeImage_GetWidth(image)), static_cast<int>(FreeImage_GetHeight(image)), {}};
  for (int y = 0; y < pixels.height; y++)
    for (int x = 0; x < pixels.width; x++) {
      Pixel pixel = pixelAt(image, x, y);
      pixels.pixels.insert(pixels.pixels.end(), {pixel.red, pixel.green, pixel.blue});
    }
  return pixels;
}

Pixel pixelAt(FIBITMAP* image, int x, int y) {
  RGBQUAD value{};
  // Turns the top-based y into FreeImage's bottom-up row number.
  int row = static_cast<int>(FreeImage_GetHeight(image)) - 1 - y;
  // At 8 bits and fewer the pixel holds a palette index, which is looked up to give the colour.
  if (FreeImage_GetBPP(image) <= 8) {
    BYTE index = 0;
    FreeImage_GetPixelIndex(image, x, row, &index);
    RGBQUAD* palette = FreeImage_GetPalette(image);
    return {palette[index].rgbRed, palette[index].rgbGreen, palette[index].rgbBlue};
  }
  FreeImage_GetPixelColor(image, x, row, &value);
  return {value.rgbRed, value.rgbGreen, value.rgbBlue};
}

Box boxOf(FIBITMAP* image, Pixel colour) {
  int width = static_cast<int>(FreeImage_GetWidth(image)), height = static_cast<int>(FreeImage_GetHeight(image));
  // Bounds start inverted (left at width, right at -1) so the first match sets all four; if right
  // is still -1 afterwards, no pixel matched and the empty box is returned.
  int left = width, top = height, right = -1, bottom = -1;
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++)
      if (pixelAt(image, x, y) == colour) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
  if (right < 0) return {};
  // Width and height count both edges: one matching pixel at (3, 4) gives 1 x 1 at (3, 4).
  return {left, top, right - left + 1, bottom - top + 1};
}

void PrintTo(const Pixel& pixel, std::ostream* out) {
  *out << "(" << int{pixel.red} << ", " << int{pixel.green} << ", " << int{pixel.blue} << ")";
}

void PrintTo(const Box& box, std::ostream* out) {
  *out << box.width << " x " << box.height << " at (" << box.x << ", " << box.y << ")";
}
