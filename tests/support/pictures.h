// Small pictures made in memory for the engine's tests.
#pragma once
#include <ostream>

#include "engine/image.h"
#include "support/support.h"

// A 24-bit picture whose every pixel differs from its neighbours: red from
// x, green from y, blue from both; never black.
Image patternPicture(int width, int height);

// A picture of seeded random samples at 8 (greyscale), 24 or 32 bits:
// neighbours unrelated, every byte of every row used.
Image noisePicture(int width, int height, int bpp, unsigned seed);

// A picture of one colour at the given depth (8-bit pictures are greyscale).
Image solidPicture(int width, int height, int bpp, BYTE red, BYTE green, BYTE blue);

// True when both pictures have the same size, depth and pixel bytes, and
// for 8 bits and fewer the same palette.
bool samePixels(FIBITMAP* a, FIBITMAP* b);

// Decoded pixels as a 24-bit picture, and a picture's pixels as RGB triples
// (through its palette at 8 bits and fewer), to compare a program's file
// with what FreeImage makes of the same pixels.
Image pictureOf(const Rgb& pixels);
Rgb pixelsOf(FIBITMAP* image);

// The red, green and blue of one pixel, (0, 0) being the top left.
struct Pixel {
  BYTE red, green, blue;
  bool operator==(const Pixel&) const = default;
};
Pixel pixelAt(FIBITMAP* image, int x, int y);
// A failed comparison shows "(red, green, blue)", not raw bytes.
void PrintTo(const Pixel& pixel, std::ostream* out);

// The smallest rectangle holding every pixel of a colour; width 0 when none.
struct Box {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Box&) const = default;
};
Box boxOf(FIBITMAP* image, Pixel colour);
// A failed comparison shows "width x height at (x, y)".
void PrintTo(const Box& box, std::ostream* out);
