// The text or picture watermark: a layer drawn apart, turned, cut to fit,
// placed by its anchor and blended over the picture. Text whose layer would
// be large is drawn, upright or turned, only where it reaches the picture.
#include "engine/watermark.h"

#include "engine/layers.h"
#include "engine/limits.h"
#include "engine/picture_watermark.h"
#include "engine/stages.h"
#include "engine/text_watermark.h"
#include "engine/watermark_placement.h"
#include "settings/choices.h"

bool loadWatermarkFont(const Settings& settings, std::string* cause) {
  FontRequest font = {settings.font,
                      settings.fontSize,
                      settings.fontStyle == 1 || settings.fontStyle == 3,
                      settings.fontStyle == 2 || settings.fontStyle == 3,
                      settings.fontEffect == 1,
                      settings.fontEffect == 2};
  // A font that the run will have no room to draw with is not loaded: the
  // run's check refuses it as it refuses one that is not installed.
  std::string why;
  const DrawingFunctions* draw = nullptr;
  if (!textRunFitsMemory())
    why = notEnoughMemory;
  else if (!(draw = drawing()))
    why = drawingModuleMissing;
  else if (draw->loadFont(font))
    return true;
  else
    why = "no installed font of that name at " + std::to_string(settings.fontSize) + " points";
  if (cause) *cause = why;
  return false;
}

void releaseWatermarkFont() {
  if (const DrawingFunctions* draw = drawing()) draw->releaseFont();
}

bool watermarkFontLoaded() {
  const DrawingFunctions* draw = drawing();
  return draw && draw->fontLoaded();
}

Image watermarkStage(Image image, int width, int height, const Settings& settings, const ConversionJob& job,
                     std::vector<std::string>& warnings) {
  if (!image || settings.doWatermark == watermarkNone) return image;
  if (FreeImage_GetBPP(image.get()) != 24) image.reset(FreeImage_ConvertTo24Bits(image.get()));
  if (!image) return image;
  bool text = settings.doWatermark == watermarkText;
  const char* name = text ? "text" : "watermark picture";
  int angle = text ? settings.textRotation : settings.watermarkImageRotation;
  bool turned = angle >= 1 && angle <= 359;
  Image layer;
  if (text) {
    // Without room to draw, without the drawing module or the font (the
    // run's check loads it), the text is left out, and said to be.
    const char* cause = !drawingFitsMemory(true) ? notEnoughMemory
                        : !drawing()             ? drawingModuleMissing
                        : !watermarkFontLoaded() ? "the font is not loaded"
                                                 : nullptr;
    if (cause) {
      warnings.push_back(leftOut(name, cause));
      return image;
    }
    // A box of no pixels (a padding that takes away more than the text
    // needs) is nothing to draw.
    TextRequest request = textRequest(settings, job);
    int64_t layerWidth, layerHeight;
    if (!drawing()->measureText(request, layerWidth, layerHeight)) return image;
    if (turned && turnsWhole(layerWidth, layerHeight, angle, width, height)) {
      layer = textLayer(request, layerWidth, layerHeight, angle);
      if (!layer) warnings.push_back(leftOut(name, notEnoughMemory));
    } else {
      if (turned) turnText(request, layerWidth, layerHeight, angle);
      return textWatermark(std::move(image), width, height, settings, request, layerWidth, layerHeight, warnings);
    }
  } else if (settings.doWatermark == watermarkPicture) {
    std::string cause;
    layer = pictureLayer(settings, cause);
    if (!layer) warnings.push_back(leftOut(name, cause));
  }
  if (!layer) return image;

  if (turned) {
    // The uncovered corners of a turned 32-bit layer are transparent.
    if (bytesFitMemory(turningBytes(FreeImage_GetWidth(layer.get()), FreeImage_GetHeight(layer.get()), angle)))
      layer.reset(FreeImage_Rotate(layer.get(), angle, nullptr));
    else
      layer.reset();
    if (!layer) {
      warnings.push_back(leftOut(name, notEnoughMemory));
      return image;
    }
  }

  int64_t w = FreeImage_GetWidth(layer.get()), h = FreeImage_GetHeight(layer.get());
  Placement place;
  // A layer that lies wholly outside the area is no fault.
  if (!placeLayer(settings, text, w, h, width, height, place)) return image;
  // The cut layer lives with the two 24-bit copies compositing makes.
  bool fits = bytesFitMemory(10.0 * place.width * place.height);
  if (fits && (place.width < w || place.height < h))
    layer.reset(FreeImage_Copy(layer.get(), 0, 0, static_cast<int>(place.width), static_cast<int>(place.height)));
  if (!fits || !layer) {
    warnings.push_back(leftOut(name, notEnoughMemory));
    return image;
  }
  if (!compositeLayer(image, layer.get(), static_cast<int>(place.x), static_cast<int>(place.y)))
    warnings.push_back(leftOut(name, notEnoughMemory));
  return image;
}
