/*
 * Builds the watermark's 32-bit layer: JPEG goes through loadJpeg, while PNG and BMP are decoded
 * only after their header size passes a memory check. The picture is converted to 32 bits, its
 * alpha is judged meaningful or not, and then greyscale and opacity are applied to each pixel in
 * place. On failure it returns none, with `cause` set by the step that failed.
 */
#include "engine/picture_watermark.h"

#include "engine/bmp_check.h"
#include "engine/layers.h"
#include "engine/limits.h"
#include "engine/loader.h"
#include "engine/watermark_placement.h"

Image pictureLayer(const Settings& settings, std::string& cause) {
  const char* path = settings.image.c_str();
  FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path, 0);
  Image source;
  // Any other format keeps this cause; the branches below overwrite it.
  cause = "not a readable picture";
  if (format == FIF_JPEG) {
    ImageOrCause loaded = loadJpeg(settings.image);
    source = std::move(loaded.image);
    cause = loaded.cause;
  } else if (format == FIF_PNG || format == FIF_BMP) {
    // Watermark files are untrusted too: the size is checked before
    // decoding, against the decoded picture, its 32-bit layer and the
    // layer's rotation.
    Image header(FreeImage_Load(format, path, FIF_LOAD_NOPIXELS));
    if (header && (format != FIF_BMP || bmpHoldsItsPixels(settings.image))) {
      double width = FreeImage_GetWidth(header.get()), height = FreeImage_GetHeight(header.get());
      // For a 1000 x 500 24-bit picture this is 1,500,000 bytes, and the 32-bit layer adds
      // 2,000,000 more.
      double decoded = width * height * FreeImage_GetBPP(header.get()) / 8;
      if (bytesFitMemory(decoded + 4 * width * height + turningBytes(width, height, settings.watermarkImageRotation)))
        source.reset(FreeImage_Load(format, path, 0));
      else
        cause = tooLargeForMemory("picture", static_cast<uint64_t>(width), static_cast<uint64_t>(height));
    }
  }
  if (!source || FreeImage_GetWidth(source.get()) == 0 || FreeImage_GetHeight(source.get()) == 0) return nullptr;
  // This is checked before conversion, so a palette or 24-bit picture marked transparent counts
  // too.
  bool carriesAlpha = FreeImage_GetBPP(source.get()) == 32 || FreeImage_IsTransparent(source.get());
  Image layer(FreeImage_ConvertTo32Bits(source.get()));
  source.reset();
  // Past loading, only the conversion can fail, and only for want of memory.
  cause = notEnoughMemory;
  if (!layer) return nullptr;

  unsigned width = FreeImage_GetWidth(layer.get()), height = FreeImage_GetHeight(layer.get());
  // A picture whose every alpha is 0 says nothing by it: the fourth byte of
  // a 32-bit BMP is commonly unused. It is taken as opaque.
  bool anyAlpha = false;
  // The scan stops at the first nonzero alpha.
  for (unsigned y = 0; carriesAlpha && !anyAlpha && y < height; y++) {
    const BYTE* p = FreeImage_GetScanLine(layer.get(), static_cast<int>(y));
    for (unsigned x = 0; x < width && !anyAlpha; x++) anyAlpha = p[x * 4 + FI_RGBA_ALPHA] != 0;
  }
  carriesAlpha = anyAlpha;

  unsigned opacity = opacityByte(settings.imageOpacity);
  for (unsigned y = 0; y < height; y++) {
    BYTE* p = FreeImage_GetScanLine(layer.get(), static_cast<int>(y));
    for (unsigned x = 0; x < width; x++, p += 4) {
      unsigned blue = p[FI_RGBA_BLUE], green = p[FI_RGBA_GREEN], red = p[FI_RGBA_RED];
      unsigned alpha = carriesAlpha ? p[FI_RGBA_ALPHA] : 255;
      // The weights sum to 256, so white (255, 255, 255) stays 255.
      if (settings.imageGreyscale) red = green = blue = (77 * red + 150 * green + 29 * blue) / 256;
      // With alpha 255 and opacity 128: (32640 + 127) / 255 = 128.
      unsigned drawn = (alpha * opacity + 127) / 255;
      if (carriesAlpha) {
        p[FI_RGBA_ALPHA] = static_cast<BYTE>(drawn);
      } else {
        // Blended onto opaque black: darker, but still opaque.
        red = (red * drawn + 127) / 255;
        green = (green * drawn + 127) / 255;
        blue = (blue * drawn + 127) / 255;
        p[FI_RGBA_ALPHA] = 255;
      }
      p[FI_RGBA_RED] = static_cast<BYTE>(red);
      p[FI_RGBA_GREEN] = static_cast<BYTE>(green);
      p[FI_RGBA_BLUE] = static_cast<BYTE>(blue);
    }
  }
  return layer;
}
