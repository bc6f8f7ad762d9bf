// What the frame and watermark stages share: 32-bit layers drawn in
// FreeImage's own bitmaps, and laying a layer over the picture.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/conversion_outcome.h"
#include "engine/image.h"
#include "platform/drawing.h"

// Why a layer was left out of the picture (beside notEnoughMemory), for the
// stage's warning.
constexpr const char* drawingModuleMissing = "the drawing module cannot be loaded";

// The warning for a layer left out, wholly or in part: "frame left out: not
// enough memory".
std::string leftOut(const std::string& layer, const std::string& why, bool inPart = false);

// An opacity setting as a byte: values outside 0..255 (unchecked on the
// command line) are held to it.
uint8_t opacityByte(int32_t opacity);

// A fully transparent 32-bit bitmap; none when it cannot be allocated.
Image transparentLayer(int width, int height);

// The pixels of a 32-bit bitmap as a drawing canvas.
Canvas canvasOf(FIBITMAP* layer);

// Blends a 32-bit layer over the 24-bit picture with its top-left corner at
// (x, y). False when the memory for blending cannot be had; the picture is
// then as it was. A layer that does not lie wholly within the picture
// (FreeImage refuses to paste it) leaves the picture as it is.
bool compositeLayer(Image& picture, FIBITMAP* layer, int x, int y);

// Draws the width x height part of a drawing whose top-left pixel is (left,
// top) of the whole (left at least 0), in pieces that the drawing functions
// accept and that take little memory: transparent 32-bit bitmaps that end
// on the drawing's column lines, so that together they give the pixels of
// one whole drawing. Each is handed to `take` with its place within the
// part. False when a piece cannot be made, drawn or taken; the pieces taken
// before stay taken.
using DrawPiece = std::function<bool(Canvas canvas)>;
using TakePiece = std::function<bool(FIBITMAP* piece, int x, int y)>;
bool drawInPieces(int64_t left, int64_t top, int width, int height, const DrawPiece& draw, const TakePiece& take);

// Sets the request to draw its width x height box turned by whole degrees
// as FreeImage_Rotate turns a layer of it, and gives that turned layer's
// size.
void turnText(TextRequest& request, int64_t& width, int64_t& height, int angle);
