#include "engine/spline_rotation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "engine/loader.h"
#include "support/pictures.h"
#include "support/support.h"

namespace {

// What FreeImage makes of the same turn: about the centre, no shift, no mask.
Image freeImageTurn(FIBITMAP* picture, int degrees) {
  double width = FreeImage_GetWidth(picture), height = FreeImage_GetHeight(picture);
  return Image(FreeImage_RotateEx(picture, degrees, 0, 0, width / 2, height / 2, FALSE));
}

struct Picture {
  const char* what;
  std::function<Image()> make;
};

// Pictures as the rotation receives them (24 or 32 bits): odd sizes, one
// pixel wide or high, lines either side of the length where the first
// coefficient's sum is cut short (28 samples), a greyscale photo brought to
// 24 bits and a colour photo.
const Picture pictures[] = {
    {"24-bit noise 20 x 13", [] { return noisePicture(20, 13, 24, 1); }},
    {"24-bit noise 1 x 40", [] { return noisePicture(1, 40, 24, 2); }},
    {"24-bit noise 40 x 1", [] { return noisePicture(40, 1, 24, 3); }},
    {"24-bit 1 x 1", [] { return noisePicture(1, 1, 24, 4); }},
    {"24-bit noise 2 x 3", [] { return noisePicture(2, 3, 24, 5); }},
    {"24-bit noise 28 x 29", [] { return noisePicture(28, 29, 24, 6); }},
    {"24-bit pattern 64 x 47", [] { return patternPicture(64, 47); }},
    {"32-bit noise 17 x 31", [] { return noisePicture(17, 31, 32, 7); }},
    {"32-bit noise 1 x 5", [] { return noisePicture(1, 5, 32, 8); }},
    {"greyscale photo in 24 bits",
     [] { return Image(FreeImage_ConvertTo24Bits(loadJpeg(dataFile("testimggray.jpg")).image.get())); }},
    {"colour photo 227 x 149", [] { return loadJpeg(dataFile("testorig.jpg")).image; }},
};

const int angles[] = {1, 7, 30, 90, 137, 180, 271, 359};

TEST(SplineRotationTest, givesFreeImagesBytesWithAnyNumberOfThreads) {
  for (const Picture& picture : pictures) {
    Image original = picture.make();
    ASSERT_TRUE(original) << picture.what;
    for (int angle : angles) {
      Image expected = freeImageTurn(original.get(), angle);
      for (int threads : {1, 2, 4}) {
        SCOPED_TRACE(std::string(picture.what) + ", " + std::to_string(angle) + " degrees, " + std::to_string(threads) +
                     " threads");
        Image turned(FreeImage_Clone(original.get()));
        // Bands of seven rows, so that the recursions down the columns
        // cross band edges.
        long samplesPerRow = FreeImage_GetWidth(original.get());
        ASSERT_TRUE(splineRotate(turned.get(), angle, {threads, [] {}, 7 * samplesPerRow}));
        EXPECT_TRUE(samePixels(turned.get(), expected.get()));
      }
    }
  }
}

TEST(SplineRotationTest, aRealPhotoTurnsAsFreeImageTurnsIt) {
  // 1800 x 1200: bands of the default size, several of them.
  Image original = loadJpeg(dataFile("orientation/Landscape_1.jpg")).image;
  ASSERT_TRUE(original);
  Image expected = freeImageTurn(original.get(), 30);
  Image turned(FreeImage_Clone(original.get()));
  ASSERT_TRUE(splineRotate(turned.get(), 30, {2, [] {}}));
  EXPECT_TRUE(samePixels(turned.get(), expected.get()));
}

TEST(SplineRotationTest, pausesBetweenBandsWithNoOtherThreadRunning) {
  Image picture = noisePicture(50, 40, 24, 9);
  const int threadsBefore = runningThreads();
  int pauses = 0, busiest = 0;
  bool elsewhere = false;
  const std::thread::id caller = std::this_thread::get_id();
  Banding banding{2,
                  [&] {
                    pauses++;
                    busiest = std::max(busiest, runningThreads(threadsBefore));
                    elsewhere |= std::this_thread::get_id() != caller;
                  },
                  10 * 50};
  ASSERT_TRUE(splineRotate(picture.get(), 30, banding));
  // Bands of ten rows: four for each of the four passes over each channel.
  EXPECT_GE(pauses, 3 * 4 * 4);
  EXPECT_EQ(busiest, threadsBefore);
  EXPECT_FALSE(elsewhere);
}

TEST(SplineRotationTest, leavesThePictureAloneWhenTheCoefficientsDoNotFit) {
#ifdef ZORVANE_SANITIZE
  GTEST_SKIP() << "an address-space limit leaves no room for the sanitizers' shadow memory";
#endif
  // 16 MB of coefficients for a 6 MB picture; 32 MB are kept for the
  // libraries besides.
  Image picture = noisePicture(1000, 2000, 24, 10);
  Image original(FreeImage_Clone(picture.get()));
  const uint64_t megabyte = 1 << 20;
  {
    AddressSpaceLimit limit(40 * megabyte);
    EXPECT_FALSE(splineRotate(picture.get(), 30, {2, [] {}}));
  }
  EXPECT_TRUE(samePixels(picture.get(), original.get()));
  {
    // Room for the coefficients and for the threads' stacks.
    AddressSpaceLimit limit(80 * megabyte);
    EXPECT_TRUE(splineRotate(picture.get(), 30, {4, [] {}}));
  }
  EXPECT_TRUE(samePixels(picture.get(), freeImageTurn(original.get(), 30).get()));
}

TEST(SplineRotationTest, takesOnly24And32BitPictures) {
  for (int bpp : {8, 16}) {
    SCOPED_TRACE(bpp);
    Image picture(FreeImage_Allocate(4, 4, bpp));
    EXPECT_FALSE(splineRotate(picture.get(), 30, {1, [] {}}));
  }
}

}  // namespace
