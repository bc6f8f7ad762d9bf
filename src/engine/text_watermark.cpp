/*
 * Builds the text watermark's drawing request from the settings and draws the text with the
 * drawing module piece by piece, either into one whole transparent layer for the caller to turn or
 * straight onto the picture where placeLayer puts it. turnsWhole chooses between the two by the
 * turned layer's size beside the picture's.
 */
#include "engine/text_watermark.h"

#include <algorithm>

#include "engine/layers.h"
#include "engine/limits.h"
#include "engine/name_mask.h"
#include "engine/watermark_placement.h"
#include "text/text.h"

namespace {

Rgba withAlpha(const std::string& hex, int32_t opacity) {
  Colour colour = colourFromHex(hex);
  return {colour.red, colour.green, colour.blue, opacityByte(opacity)};
}

// The lines of the watermark text, split at "%eol%" in any letter case.
std::vector<std::string> textLines(const std::string& text) {
  std::vector<std::string> lines;
  // Markers are found in a lowered copy but cut from the original at the same offsets, which ASCII
  // lowering keeps; "A%EOL%b" gives "A" and "b".
  std::string lowered = toLowerAscii(text);
  size_t start = 0;
  for (size_t found; (found = lowered.find("%eol%", start)) != std::string::npos; start = found + 5)
    lines.push_back(text.substr(start, found - start));
  // Text without a marker is one line; a trailing marker leaves an empty last line.
  lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

TextRequest textRequest(const Settings& settings, const ConversionJob& job) {
  TextRequest request;
  // Bytes that are not UTF-8 are read as ISO-8859-1, as profiles are.
  std::string text = substitutePlaceholders(settings.text, job);
  if (!isValidUtf8(text)) text = latin1ToUtf8(text);
  request.lines = textLines(text);
  request.severalLines = request.lines.size() > 1;
  request.leading = settings.fontLeading;
  request.padding = settings.textPadding;
  request.alignment = settings.textAlignment;
  request.antialiased = settings.textAntialiasing != 0;
  request.text = withAlpha(settings.fontColor, settings.textOpacity);
  request.back = withAlpha(settings.backColor, settings.backOpacity);
  return request;
}

bool turnsWhole(int64_t width, int64_t height, int angle, int pictureWidth, int pictureHeight) {
  uint64_t turnedWidth, turnedHeight;
  turnedSize(static_cast<uint64_t>(width), static_cast<uint64_t>(height), angle, turnedWidth, turnedHeight);
  // In doubles, so no product overflows. A 1000 x 1000 picture gives 4,000,000, below the floor of
  // 4,194,304, so a layer turning to 3000 x 1000 is made whole.
  double modest = std::max(4.0 * pictureWidth * pictureHeight, 4.0 * 1024 * 1024);
  return static_cast<double>(turnedWidth) * static_cast<double>(turnedHeight) <= modest;
}

Image textLayer(const TextRequest& request, int64_t width, int64_t height, int angle) {
  // Sides beyond int range are refused before the casts below, and the room for the 4-byte-a-pixel
  // layer and for FreeImage's turn of it is checked before anything is made.
  if (width > INT32_MAX || height > INT32_MAX ||
      !bytesFitMemory(4.0 * width * height + turningBytes(width, height, angle)))
    return nullptr;
  Image layer = transparentLayer(static_cast<int>(width), static_cast<int>(height));
  const DrawingFunctions* draw = drawing();
  // A layer that cannot be made, or any piece that fails, gives no layer. Alpha 256 is above
  // FreeImage's 0 to 255 blending range, so each piece replaces the transparent pixels under it.
  if (!layer ||
      !drawInPieces(
          0, 0, static_cast<int>(width), static_cast<int>(height),
          [&](Canvas canvas) { return draw->drawText(request, canvas); },
          [&](FIBITMAP* piece, int x, int y) { return FreeImage_Paste(layer.get(), piece, x, y, 256) != FALSE; }))
    return nullptr;
  return layer;
}

Image textWatermark(Image image, int width, int height, const Settings& settings, const TextRequest& request,
                    int64_t layerWidth, int64_t layerHeight, std::vector<std::string>& warnings) {
  Placement place;
  if (!placeLayer(settings, true, layerWidth, layerHeight, width, height, place)) return image;
  // A piece that cannot be made leaves those before it laid on; the memory
  // they take is checked before the first.
  const DrawingFunctions* draw = drawing();
  bool anyDrawn = false;
  bool drawn = drawInPieces(
      0, 0, static_cast<int>(place.width), static_cast<int>(place.height),
      [&](Canvas canvas) { return draw->drawText(request, canvas); },
      [&](FIBITMAP* piece, int x, int y) {
        // Piece offsets count from the placed part's corner; anyDrawn tells the warning whether
        // some text already lies on the picture.
        if (!compositeLayer(image, piece, static_cast<int>(place.x) + x, static_cast<int>(place.y) + y)) return false;
        anyDrawn = true;
        return true;
      });
  if (!drawn) warnings.push_back(leftOut("text", notEnoughMemory, anyDrawn));
  return image;
}
