// Rotation, resize and flips: the stages that change the picture's geometry.
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include "engine/conversion_outcome.h"
#include "engine/limits.h"
#include "engine/resampling.h"
#include "engine/spline_rotation.h"
#include "engine/stages.h"
#include "platform/cores.h"
#include "settings/choices.h"

namespace {

// The filter of each `Image Resize Algorithm`, in the order of its keywords.
constexpr FREE_IMAGE_FILTER resizeFilters[] = {FILTER_BOX,     FILTER_BILINEAR,   FILTER_BSPLINE,
                                               FILTER_BICUBIC, FILTER_CATMULLROM, FILTER_LANCZOS3};
static_assert(std::size(resizeFilters) == std::size(resizeAlgorithmItems) && valuesAreIndices(resizeAlgorithmItems));

// A number the list does not hold (a configuration file may say anything)
// resizes bicubic, the default.
FREE_IMAGE_FILTER resizeFilter(int algorithm) {
  return algorithm >= 0 && algorithm < std::ssize(resizeFilters) ? resizeFilters[algorithm] : FILTER_BICUBIC;
}

// A target side in pixels: as given, or a percentage of the current side
// rounded half to even; 0 for an unknown unit.
int64_t targetSide(int32_t value, int8_t unit, int side) {
  if (unit == 0) return value;
  if (unit == 1) return static_cast<int64_t>(std::nearbyint(value / 100.0 * side));
  return 0;
}

}  // namespace

ImageOrCause rotateStage(Image image, const Settings& settings, const PausePoint& pause) {
  if (!image) return {nullptr, noPicture};
  if (!settings.doImageRotation) return {std::move(image)};
  int angle = settings.imageRotation;
  if (angle < 1 || angle > 359) return {std::move(image)};
  unsigned bpp = FreeImage_GetBPP(image.get());
  if (bpp <= 16 || bpp > 32) image.reset(FreeImage_ConvertTo24Bits(image.get()));
  if (!image) return {nullptr, notEnoughMemory};

  switch (settings.imageRotationType) {
    case 0: {
      // The turned picture is larger: one the pipeline's copies could not
      // hold fails the file before FreeImage makes it.
      uint64_t turnedWidth, turnedHeight;
      turnedSize(FreeImage_GetWidth(image.get()), FreeImage_GetHeight(image.get()), angle, turnedWidth, turnedHeight);
      if (!pictureFitsMemory(turnedWidth, turnedHeight))
        return {nullptr, tooLargeForMemory("turned picture", turnedWidth, turnedHeight)};
      Colour colour = colourFromHex(settings.imageRotationBackColor);
      RGBQUAD background = {colour.blue, colour.green, colour.red, 0};
      Image turned(FreeImage_Rotate(image.get(), angle, &background));
      if (!turned) return {nullptr, notEnoughMemory};
      return {std::move(turned)};
    }
    case 1:
      // About the centre with the size kept; the uncovered corners mirror
      // the picture. No room for its coefficients fails the file.
      if (!splineRotate(image.get(), angle, {static_cast<int>(usableCores()), pause}))
        return {nullptr, notEnoughMemory};
      return {std::move(image)};
    default:
      return {std::move(image)};
  }
}

ImageOrCause resizeStage(Image image, int width, int height, const Settings& settings, const PausePoint& pause) {
  if (!image) return {nullptr, noPicture};
  if (!settings.doImageResize) return {std::move(image)};
  int64_t targetWidth = targetSide(settings.imageWidth, settings.imageWidthUnit, width);
  int64_t targetHeight = targetSide(settings.imageHeight, settings.imageHeightUnit, height);
  if (targetWidth <= 0 || targetHeight <= 0) return {std::move(image)};
  if (targetWidth == width && targetHeight == height) return {std::move(image)};
  // "Large Images" leaves a picture alone that is smaller in both directions.
  if (settings.imageResizeType == 1 && width < targetWidth && height < targetHeight) return {std::move(image)};
  if (settings.keepAspectRatio) {
    // The longer side decides; the ratio is held in single precision.
    if (width >= height) {
      float ratio = static_cast<float>(width) / static_cast<float>(height);
      targetHeight = static_cast<int64_t>(std::round(static_cast<float>(targetWidth) / ratio));
    } else {
      float ratio = static_cast<float>(height) / static_cast<float>(width);
      targetWidth = static_cast<int64_t>(std::round(static_cast<float>(targetHeight) / ratio));
    }
  }
  // The ratio may leave a side of no pixels.
  if (targetWidth <= 0 || targetHeight <= 0)
    return {nullptr, "resized picture without pixels (" + std::to_string(targetWidth) + " x " +
                         std::to_string(targetHeight) + ")"};
  // A size the writer or the pipeline's copies could not hold fails the
  // file here rather than exhausting the machine; no later stage changes
  // it. The writer's limit is named first: no memory would lift it.
  uint64_t newWidth = static_cast<uint64_t>(targetWidth), newHeight = static_cast<uint64_t>(targetHeight);
  if (!pictureFitsWriter(newWidth, newHeight)) return {nullptr, tooLargeForPcx("resized picture", newWidth, newHeight)};
  if (!pictureFitsMemory(newWidth, newHeight))
    return {nullptr, tooLargeForMemory("resized picture", newWidth, newHeight)};
  FREE_IMAGE_FILTER filter = resizeFilter(settings.imageResizeAlgorithm);
  // Pictures no JPEG decodes to are left to FreeImage.
  Image resized =
      resamples(image.get())
          ? resample(image.get(), static_cast<unsigned>(newWidth), static_cast<unsigned>(newHeight), filter,
                     {static_cast<int>(usableCores()), pause})
          : Image(FreeImage_Rescale(image.get(), static_cast<int>(newWidth), static_cast<int>(newHeight), filter));
  if (!resized) return {nullptr, notEnoughMemory};
  return {std::move(resized)};
}

void flipStage(FIBITMAP* image, const Settings& settings) {
  if (!image) return;
  if (settings.doImageFlipHorizontal) FreeImage_FlipHorizontal(image);
  if (settings.doImageFlipVertical) FreeImage_FlipVertical(image);
}
