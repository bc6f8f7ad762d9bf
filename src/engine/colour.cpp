// Colour correction, greyscale, threshold and dither. Each stage first
// brings the picture to a depth its FreeImage call accepts; the depths differ
// on purpose.
#include "engine/stages.h"

#include <iterator>

#include "settings/choices.h"

namespace {

// Converts to 24 bits when the depth lies outside [lowest, 32].
Image withDepthFrom(Image image, unsigned lowest) {
  unsigned bpp = FreeImage_GetBPP(image.get());
  if (bpp < lowest || bpp > 32) image.reset(FreeImage_ConvertTo24Bits(image.get()));
  return image;
}

// The method of each `Image Dither Algorithm`, in the order of its keywords.
constexpr FREE_IMAGE_DITHER ditherMethods[] = {FID_FS,         FID_BAYER4x4,   FID_BAYER8x8,    FID_BAYER16x16,
                                               FID_CLUSTER6x6, FID_CLUSTER8x8, FID_CLUSTER16x16};
static_assert(std::size(ditherMethods) == std::size(ditherItems) && valuesAreIndices(ditherItems));

// A number the list does not hold dithers as Floyd-Steinberg, the default.
FREE_IMAGE_DITHER ditherMethod(int algorithm) {
  return algorithm >= 0 && algorithm < std::ssize(ditherMethods) ? ditherMethods[algorithm] : FID_FS;
}

}  // namespace

Image colourStage(Image image, const Settings& settings) {
  if (!image || !settings.doImageColorCorrection) return image;
  image = withDepthFrom(std::move(image), 8);
  // Works in place; a picture FreeImage refuses (16 bits) stays as it is.
  if (image)
    FreeImage_AdjustColors(image.get(), settings.imageBrightness, settings.imageContrast, settings.imageGamma,
                           settings.imageInvert ? TRUE : FALSE);
  return image;
}

Image greyscaleStage(Image image, const Settings& settings) {
  if (!image || !settings.doImageGreyscale) return image;
  image = withDepthFrom(std::move(image), 1);
  return image ? Image(FreeImage_ConvertToGreyscale(image.get())) : nullptr;
}

Image thresholdStage(Image image, const Settings& settings) {
  if (!image || !settings.doImageThreshold) return image;
  image = withDepthFrom(std::move(image), 4);
  // Only the low eight bits of the level count: 256 acts as 0.
  BYTE level = static_cast<BYTE>(settings.imageThreshold & 0xFF);
  return image ? Image(FreeImage_Threshold(image.get(), level)) : nullptr;
}

Image ditherStage(Image image, const Settings& settings) {
  if (!image || !settings.doImageDither) return image;
  image = withDepthFrom(std::move(image), 4);
  return image ? Image(FreeImage_Dither(image.get(), ditherMethod(settings.imageDitherAlgorithm))) : nullptr;
}
