#include "engine/watermark_placement.h"

#include "engine/limits.h"
#include "settings/choices.h"

double turningBytes(double width, double height, int angle) {
  if (angle < 1 || angle > 359) return 0;
  uint64_t turnedWidth, turnedHeight;
  turnedSize(static_cast<uint64_t>(width), static_cast<uint64_t>(height), angle, turnedWidth, turnedHeight);
  return 3 * 4 * static_cast<double>(turnedWidth) * static_cast<double>(turnedHeight);
}

namespace {

// The anchor's position of a w x h layer in an a x b area with offsets.
void anchorPosition(int anchor, int64_t a, int64_t b, int64_t w, int64_t h, int64_t ox, int64_t oy, int64_t& x,
                    int64_t& y) {
  int column = anchor >= 0 && anchor <= 8 ? anchor % 3 : -1;
  int row = anchor >= 0 && anchor <= 8 ? anchor / 3 : -1;
  x = column == 0 ? ox : column == 1 ? (a - w) / 2 : column == 2 ? a - w - ox : 0;
  y = row == 0 ? oy : row == 1 ? (b - h) / 2 : row == 2 ? b - h - oy : 0;
}

}  // namespace

bool placeLayer(const Settings& settings, bool text, int64_t w, int64_t h, int width, int height, Placement& place) {
  // The area within which the layer is placed: the whole picture, or the
  // part inside the frame.
  bool insideFrame = (text ? settings.textBoundary : settings.imageBoundary) == 1 && settings.doFrame != frameNone;
  int64_t areaWidth = insideFrame ? int64_t{width} - settings.solidLeft - settings.solidRight : width;
  int64_t areaHeight = insideFrame ? int64_t{height} - settings.solidTop - settings.solidBottom : height;
  int64_t ox = text ? settings.textXOffset : settings.imageXOffset;
  int64_t oy = text ? settings.textYOffset : settings.imageYOffset;

  // A layer too large for the area keeps its top-left part.
  if (w + ox > areaWidth) w = areaWidth - ox;
  if (h + oy > areaHeight) h = areaHeight - oy;
  if (w <= 0 || h <= 0) return false;

  int64_t x, y;
  anchorPosition(text ? settings.textPosition : settings.imagePosition, areaWidth, areaHeight, w, h, ox, oy, x, y);
  if (insideFrame) {
    x += settings.solidLeft;
    y += settings.solidTop;
  }
  // FreeImage refuses to paste a layer at a negative position or past the
  // picture's edge: no watermark then.
  if (x < 0 || y < 0 || x + w > width || y + h > height) return false;
  place = {x, y, w, h};
  return true;
}
