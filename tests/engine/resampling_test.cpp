/*
 * Checks that the banded, threaded resample gives the same pixels as FreeImage_Rescale for every
 * picture kind, filter and target size, that its callback runs between bands with no worker thread
 * alive, which pictures it takes, and that it gives no result when memory runs short. A Banding
 * holds a thread count, a callback run between bands and, where given, a band size in bytes of
 * output rows; the tests choose that size so that a picture spans several bands.
 */
#include "engine/resampling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/loader.h"
#include "support/pictures.h"
#include "support/support.h"

namespace {

// A description for the trace and a maker, so each use builds its own source picture.
struct Picture {
  const char* what;
  std::function<Image()> make;
};

// Pictures as the resize receives them: the greyscale JPEG's 8 bits, 24 and
// 32 bits, odd sizes, one pixel wide or high, and a photo.
const Picture pictures[] = {
    {"8-bit greyscale photo 227 x 149", [] { return loadJpeg(dataFile("testimggray.jpg")).image; }},
    {"24-bit noise 20 x 13", [] { return noisePicture(20, 13, 24, 1); }},
    {"24-bit noise 1 x 9", [] { return noisePicture(1, 9, 24, 2); }},
    {"24-bit noise 9 x 1", [] { return noisePicture(9, 1, 24, 3); }},
    {"32-bit noise 13 x 11", [] { return noisePicture(13, 11, 32, 4); }},
    {"colour photo 227 x 149", [] { return loadJpeg(dataFile("testorig.jpg")).image; }},
};

const struct Filter {
  const char* name;
  FREE_IMAGE_FILTER filter;
} filters[] = {{"box", FILTER_BOX},         {"bilinear", FILTER_BILINEAR},      {"B-spline", FILTER_BSPLINE},
               {"bicubic", FILTER_BICUBIC}, {"Catmull-Rom", FILTER_CATMULLROM}, {"Lanczos", FILTER_LANCZOS3}};

// Target sizes from the source's: shrinking, enlarging, mixed, one way
// only, to a single pixel.
const struct Size {
  // Each function maps one side of the source to the same side of the target, never below one
  // pixel where it shrinks.
  const char* what;
  std::function<unsigned(unsigned)> width, height;
} sizes[] = {
    {"half", [](unsigned w) { return std::max(1u, w / 2); }, [](unsigned h) { return std::max(1u, h / 2); }},
    {"larger", [](unsigned w) { return w * 2 + 1; }, [](unsigned h) { return h * 3; }},
    {"narrower, taller", [](unsigned w) { return std::max(1u, w / 3); }, [](unsigned h) { return h * 2; }},
    {"wider, lower", [](unsigned w) { return w * 2; }, [](unsigned h) { return std::max(1u, h * 2 / 5); }},
    {"one pixel more and less", [](unsigned w) { return w + 1; }, [](unsigned h) { return h > 1 ? h - 1 : 2; }},
    {"width only", [](unsigned w) { return w * 3 / 2 + 1; }, [](unsigned h) { return h; }},
    {"height only", [](unsigned w) { return w; }, [](unsigned h) { return h * 3 / 2 + 1; }},
    {"one pixel", [](unsigned) { return 1u; }, [](unsigned) { return 1u; }},
};

TEST(ResamplingTest, givesFreeImagesBytesForEveryFilterAndSize) {
  for (const Picture& picture : pictures) {
    Image source = picture.make();
    ASSERT_TRUE(source) << picture.what;
    ASSERT_TRUE(resamples(source.get())) << picture.what;
    const unsigned width = FreeImage_GetWidth(source.get()), height = FreeImage_GetHeight(source.get());
    for (const Size& size : sizes) {
      const unsigned targetWidth = size.width(width), targetHeight = size.height(height);
      if (targetWidth == width && targetHeight == height) continue;
      for (const Filter& filter : filters) {
        // One result from FreeImage is the reference for every thread count, so the way the work
        // is split may not change a single pixel.
        Image expected(FreeImage_Rescale(source.get(), targetWidth, targetHeight, filter.filter));
        for (int threads : {1, 2, 4}) {
          SCOPED_TRACE(std::string(picture.what) + " to " + std::to_string(targetWidth) + " x " +
                       std::to_string(targetHeight) + " (" + size.what + "), " + filter.name + ", " +
                       std::to_string(threads) + " threads");
          // Bands of five output rows, so that the temporary rows kept from
          // band to band are used.
          long samplesPerRow = targetWidth * FreeImage_GetBPP(source.get()) / 8;
          // For the 24-bit 20 x 13 picture halved to 10 x 6, a row is 10 * 24 / 8 = 30 bytes, so
          // the band is 150 bytes, five rows, and the six rows make two bands.
          Image resized =
              resample(source.get(), targetWidth, targetHeight, filter.filter, {threads, [] {}, 5 * samplesPerRow});
          EXPECT_TRUE(samePixels(resized.get(), expected.get()));
        }
      }
    }
  }
}

TEST(ResamplingTest, aRealPhotoHalvedAsFreeImageHalvesIt) {
  // 1800 x 1200 to 900 x 600, Lanczos, bands of the default size.
  Image source = loadJpeg(dataFile("orientation/Landscape_1.jpg")).image;
  ASSERT_TRUE(source);
  Image expected(FreeImage_Rescale(source.get(), 900, 600, FILTER_LANCZOS3));
  // With no band size given, the resample uses its own band size.
  EXPECT_TRUE(samePixels(resample(source.get(), 900, 600, FILTER_LANCZOS3, {2, [] {}}).get(), expected.get()));
}

TEST(ResamplingTest, pausesBetweenBandsWithNoOtherThreadRunning) {
  Image source = noisePicture(60, 50, 24, 5);
  // The count before the resample is the baseline; the busiest count seen in any pause must equal
  // it, so every worker thread has stopped before the callback runs.
  const int threadsBefore = runningThreads();
  int pauses = 0, busiest = 0;
  // 25 rows of 30 pixels, in bands of 4 rows.
  Banding banding{2,
                  [&] {
                    pauses++;
                    busiest = std::max(busiest, runningThreads(threadsBefore));
                  },
                  4 * 30 * 3};
  ASSERT_TRUE(resample(source.get(), 30, 25, FILTER_LANCZOS3, banding));
  // Bands of 4 * 30 * 3 = 360 bytes hold four rows of 90 bytes each, so the 25 rows make 7 bands,
  // six of four rows and one of a single row, and the callback runs once for each of them.
  EXPECT_EQ(pauses, 7);
  EXPECT_EQ(busiest, threadsBefore);
}

TEST(ResamplingTest, takesTheDecodersPicturesOnly) {
  // Only 24- and 32-bit pictures, and 8-bit ones whose palette runs from black to white with no
  // transparency table, are taken; 4 bits, a palette from white to black, or a transparency table,
  // even one that is fully opaque, are refused.
  EXPECT_TRUE(resamples(noisePicture(3, 3, 24, 6).get()));
  EXPECT_TRUE(resamples(noisePicture(3, 3, 32, 6).get()));
  EXPECT_TRUE(resamples(solidPicture(3, 3, 8, 9, 9, 9).get()));
  EXPECT_FALSE(resamples(solidPicture(3, 3, 4, 9, 9, 9).get()));
  // A palette from white to black.
  Image inverted = solidPicture(3, 3, 8, 9, 9, 9);
  RGBQUAD* palette = FreeImage_GetPalette(inverted.get());
  for (int i = 0; i < 256; i++)
    palette[i].rgbRed = palette[i].rgbGreen = palette[i].rgbBlue = static_cast<BYTE>(255 - i);
  EXPECT_FALSE(resamples(inverted.get()));
  Image transparent = solidPicture(3, 3, 8, 9, 9, 9);
  BYTE opaque[256];
  std::fill(opaque, opaque + 256, 255);
  FreeImage_SetTransparencyTable(transparent.get(), opaque, 256);
  EXPECT_FALSE(resamples(transparent.get()));
}

TEST(ResamplingTest, noResultWhenTheMemoryLeftCannotHoldIt) {
#ifdef ZORVANE_SANITIZE
  GTEST_SKIP() << "an address-space limit leaves no room for the sanitizers' shadow memory";
#endif
  // A 12 MB result of a 3 MB picture, with 32 MB kept for the libraries.
  Image source = noisePicture(1000, 1000, 24, 7);
  const uint64_t megabyte = 1 << 20;
  // The limit covers the whole address space, so 40 MB leaves about 8 MB beyond the 32 MB kept for
  // the libraries, less than the 12 MB result needs; the resample must then give an empty image
  // rather than fail in some other way.
  AddressSpaceLimit limit(40 * megabyte);
  EXPECT_FALSE(resample(source.get(), 2000, 2000, FILTER_BILINEAR, {2, [] {}}));
}

}  // namespace
