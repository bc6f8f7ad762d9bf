#include "engine/layers.h"

#include <algorithm>
#include <cmath>

#include "engine/limits.h"

std::string leftOut(const std::string& layer, const std::string& why, bool inPart) {
  return layer + (inPart ? " partly left out: " : " left out: ") + why;
}

uint8_t opacityByte(int32_t opacity) { return static_cast<uint8_t>(opacity < 0 ? 0 : opacity > 255 ? 255 : opacity); }

Image transparentLayer(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  // FreeImage clears new pixels: every byte 0, alpha included.
  return Image(FreeImage_Allocate(width, height, 32));
}

Canvas canvasOf(FIBITMAP* layer) {
  return {FreeImage_GetBits(layer), static_cast<int>(FreeImage_GetWidth(layer)),
          static_cast<int>(FreeImage_GetHeight(layer)), static_cast<int>(FreeImage_GetPitch(layer))};
}

bool compositeLayer(Image& picture, FIBITMAP* layer, int x, int y) {
  int width = static_cast<int>(FreeImage_GetWidth(layer)), height = static_cast<int>(FreeImage_GetHeight(layer));
  int pictureWidth = static_cast<int>(FreeImage_GetWidth(picture.get()));
  int pictureHeight = static_cast<int>(FreeImage_GetHeight(picture.get()));
  if (x < 0 || y < 0 || x > pictureWidth - width || y > pictureHeight - height) return true;
  if (width == pictureWidth && height == pictureHeight) {
    Image blended(FreeImage_Composite(layer, FALSE, nullptr, picture.get()));
    if (!blended) return false;
    picture = std::move(blended);
    return true;
  }
  // Only the part under the layer can change, so only that part is
  // composited: the same pixels as with a picture-sized transparent canvas.
  Image under(FreeImage_Copy(picture.get(), x, y, x + width, y + height));
  if (!under) return false;
  Image blended(FreeImage_Composite(layer, FALSE, nullptr, under.get()));
  return blended && FreeImage_Paste(picture.get(), blended.get(), x, y, 256);
}

bool drawInPieces(int64_t left, int64_t top, int width, int height, const DrawPiece& draw, const TakePiece& take) {
  // A piece is at most one column of the drawing wide and as many rows
  // high; it lives with the two 24-bit copies its taker may composite it
  // with.
  const int rows = drawingColumn;
  if (!bytesFitMemory(double{drawingColumn} * rows * (4 + 2 * 3))) return false;
  for (int y = 0; y < height; y += rows)
    for (int x = 0, next; x < width; x = next) {
      // Pieces end on the drawing's column lines, where it draws as whole.
      int64_t column = (left + x) / drawingColumn + 1;
      next = static_cast<int>(std::min<int64_t>(column * drawingColumn - left, width));
      Image piece = transparentLayer(next - x, std::min(rows, height - y));
      if (!piece) return false;
      Canvas canvas = canvasOf(piece.get());
      canvas.left = left + x;
      canvas.top = top + y;
      if (!draw(canvas) || !take(piece.get(), x, y)) return false;
    }
  return true;
}

void turnText(TextRequest& request, int64_t& width, int64_t& height, int angle) {
  uint64_t turnedWidth, turnedHeight;
  turnedSize(static_cast<uint64_t>(width), static_cast<uint64_t>(height), angle, turnedWidth, turnedHeight);
  // FreeImage's shears leave the turned box against the layer's left side
  // and its bottom, and up to a pixel short of its right side and top.
  double radians = angle * M_PI / 180, c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
  double w = static_cast<double>(width), h = static_cast<double>(height);
  request.angle = angle;
  request.centreX = (w * c + h * s) / 2;
  request.centreY = static_cast<double>(turnedHeight) - (w * s + h * c) / 2;
  width = static_cast<int64_t>(turnedWidth);
  height = static_cast<int64_t>(turnedHeight);
}
