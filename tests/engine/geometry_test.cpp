/*
 * Tests the geometry stages (rotateStage, resizeStage and flipStage) and turnedSize, mostly by
 * comparing them with FreeImage's own calls on the same input. Stages that return ImageOrCause are
 * checked for either a picture or a cause string. onAllCoresAndOne runs a check on every core the
 * process may use and again pinned to one core, so both the threaded path and the one-thread path
 * must give FreeImage's bytes. The memory test limits the address space inside a block and then
 * repeats a resize after that block.
 */
#include <gtest/gtest.h>
#include <sched.h>

#include <cmath>

#include "engine/limits.h"
#include "engine/loader.h"
#include "engine/stages.h"
#include "settings/settings.h"
#include "support/pictures.h"
#include "support/support.h"

namespace {

struct GeometryTest : testing::Test {
  Settings settings = defaultSettings(true);
  // Turns rotation on with the given angle and type, passes a callback that does nothing, and
  // keeps only the image of the result.
  Image rotated(Image image, int angle, int type = 0) {
    settings.doImageRotation = 1;
    settings.imageRotation = angle;
    settings.imageRotationType = static_cast<int8_t>(type);
    return rotateStage(std::move(image), settings, [] {}).image;
  }
  // Always switches resize on and starts from a pattern picture of the given size.
  Image resized(int width, int height, int32_t targetWidth, int32_t targetHeight) {
    settings.doImageResize = 1;
    settings.imageWidth = targetWidth;
    settings.imageHeight = targetHeight;
    return resizeStage(patternPicture(width, height), width, height, settings, [] {}).image;
  }
};

void expectSize(FIBITMAP* image, unsigned width, unsigned height) {
  // A fatal assertion in a helper returns only from the helper, so the size checks after it are
  // skipped when the image is null.
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(FreeImage_GetWidth(image), width);
  EXPECT_EQ(FreeImage_GetHeight(image), height);
}

TEST_F(GeometryTest, simpleRotationGrowsThePictureAndFillsTheCorners) {
  settings.imageRotationBackColor = "ff8000";
  // A quarter turn swaps the sides, so 200x100 becomes 100x200.
  Image quarter = rotated(patternPicture(200, 100), 90);
  expectSize(quarter.get(), 100, 200);
  Image slanted = rotated(patternPicture(200, 100), 45);
  ASSERT_TRUE(slanted);
  EXPECT_GT(FreeImage_GetWidth(slanted.get()), 200u);
  EXPECT_GT(FreeImage_GetHeight(slanted.get()), 100u);
  // At 45 degrees, corner (0,0) lies outside the turned picture and takes the background colour. A
  // colour string that cannot be read gives black.
  EXPECT_EQ(pixelAt(slanted.get(), 0, 0), (Pixel{255, 128, 0}));
  settings.imageRotationBackColor = "bad";
  EXPECT_EQ(pixelAt(rotated(patternPicture(200, 100), 45).get(), 0, 0), (Pixel{0, 0, 0}));
}

TEST_F(GeometryTest, fourQuarterTurnsGiveThePictureBack) {
  Image original = patternPicture(31, 17);
  // A clone keeps the original for the comparison; each rotated call takes in a picture and
  // returns a new one.
  Image turned(FreeImage_Clone(original.get()));
  for (int i = 0; i < 4; i++) turned = rotated(std::move(turned), 90);
  EXPECT_TRUE(samePixels(turned.get(), original.get()));
}

TEST_F(GeometryTest, advancedRotationKeepsTheSizeAndMirrorsIntoTheCorners) {
  // Type 1 keeps 200x100 and fills the corners with mirrored picture, so they are not black.
  Image turned = rotated(patternPicture(200, 100), 90, 1);
  expectSize(turned.get(), 200, 100);
  EXPECT_NE(pixelAt(turned.get(), 0, 0), (Pixel{0, 0, 0}));
  EXPECT_NE(pixelAt(turned.get(), 199, 99), (Pixel{0, 0, 0}));
  // An unknown type leaves the picture unturned but in 24 bits.
  Image grey = solidPicture(20, 10, 8, 90, 90, 90);
  Image unturned = rotated(std::move(grey), 90, 2);
  expectSize(unturned.get(), 20, 10);
  EXPECT_EQ(FreeImage_GetBPP(unturned.get()), 24u);
}

// Pictures as the pipeline hands them to the geometry stages: a greyscale
// JPEG's 8 bits, a colour JPEG's 24, and 32 bits.
struct StageInput {
  const char* what;
  Image (*make)();
};
// Each entry makes a new picture on every call, because the stages take ownership of what they are
// given.
const StageInput stageInputs[] = {
    {"8-bit greyscale photo", [] { return loadJpeg(dataFile("testimggray.jpg")).image; }},
    {"24-bit colour photo", [] { return loadJpeg(dataFile("testorig.jpg")).image; }},
    {"32-bit noise", [] { return noisePicture(41, 27, 32, 11); }},
};

// Runs `check` once on the cores the process may use and once held to one
// core, where the stages take the one-thread path.
template <typename Check>
void onAllCoresAndOne(Check check) {
  check();
  cpu_set_t all, one;
  // The current mask is saved so it can be put back after the one-core run.
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  int first = 0;
  while (!CPU_ISSET(first, &all)) first++;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  check();
  // An ASSERT failing inside check returns only from the lambda, so this restore still runs.
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}

TEST_F(GeometryTest, advancedRotationGivesFreeImagesBytes) {
  onAllCoresAndOne([&] {
    for (const StageInput& input : stageInputs)
      for (int angle : {7, 137}) {
        SCOPED_TRACE(std::string(input.what) + ", " + std::to_string(angle) + " degrees");
        // FreeImage's call on the picture brought to 24 bits as the stage does.
        Image picture = input.make();
        // Pictures of 16 bits or fewer are brought to 24 bits, as the stage does, so the expected
        // result starts from the same pixels.
        if (FreeImage_GetBPP(picture.get()) <= 16) picture.reset(FreeImage_ConvertTo24Bits(picture.get()));
        double width = FreeImage_GetWidth(picture.get()), height = FreeImage_GetHeight(picture.get());
        // Turns about the centre with no shift; FALSE means no mask, so the corners are filled
        // from the picture.
        Image expected(FreeImage_RotateEx(picture.get(), angle, 0, 0, width / 2, height / 2, FALSE));
        EXPECT_TRUE(samePixels(rotated(input.make(), angle, 1).get(), expected.get()));
      }
  });
}

TEST_F(GeometryTest, resizeGivesFreeImagesBytes) {
  settings.doImageResize = 1;
  // Unit 1 makes both targets percentages.
  settings.imageWidthUnit = settings.imageHeightUnit = 1;
  const struct Case {
    int8_t algorithm;
    FREE_IMAGE_FILTER filter;
    int32_t percentWide, percentHigh;
  } cases[] = {{5, FILTER_LANCZOS3, 50, 50}, {3, FILTER_BICUBIC, 150, 70}, {0, FILTER_BOX, 60, 230}};
  onAllCoresAndOne([&] {
    for (const StageInput& input : stageInputs)
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(input.what) + ", filter " + std::to_string(c.filter));
        settings.imageResizeAlgorithm = c.algorithm;
        settings.imageWidth = c.percentWide;
        settings.imageHeight = c.percentHigh;
        Image picture = input.make();
        int width = static_cast<int>(FreeImage_GetWidth(picture.get()));
        int height = static_cast<int>(FreeImage_GetHeight(picture.get()));
        // nearbyint rounds halves to even in the default rounding mode; for example, 50% of 1001
        // is 500.5, which gives 500.
        Image expected(FreeImage_Rescale(picture.get(), static_cast<int>(std::nearbyint(c.percentWide / 100.0 * width)),
                                         static_cast<int>(std::nearbyint(c.percentHigh / 100.0 * height)), c.filter));
        EXPECT_TRUE(
            samePixels(resizeStage(std::move(picture), width, height, settings, [] {}).image.get(), expected.get()));
      }
  });
  // A picture no JPEG decodes to is resized by FreeImage itself.
  Image fourBits = solidPicture(30, 20, 4, 200, 10, 10);
  Image expected(FreeImage_Rescale(fourBits.get(), 15, 10, FILTER_LANCZOS3));
  settings.imageResizeAlgorithm = 5;
  settings.imageWidth = settings.imageHeight = 50;
  EXPECT_TRUE(samePixels(resizeStage(std::move(fourBits), 30, 20, settings, [] {}).image.get(), expected.get()));
}

TEST_F(GeometryTest, anglesOutsideOneTo359LeaveThePictureAlone) {
  // Each of these angles lies outside 1 to 359, so the same 8-bit bitmap comes back unconverted.
  for (int angle : {0, 360, -90, 450}) {
    SCOPED_TRACE(angle);
    Image grey = solidPicture(20, 10, 8, 90, 90, 90);
    FIBITMAP* before = grey.get();
    Image result = rotated(std::move(grey), angle);
    EXPECT_EQ(result.get(), before);
    EXPECT_EQ(FreeImage_GetBPP(result.get()), 8u);
  }
  // A real turn brings a greyscale picture to 24 bits first.
  EXPECT_EQ(FreeImage_GetBPP(rotated(solidPicture(20, 10, 8, 90, 90, 90), 90).get()), 24u);
}

TEST_F(GeometryTest, resizeFollowsUnitsAspectRatioAndType) {
  // Keeping the ratio, 1000x750 at width 640 gives 640 x 750/1000 = 480. With type 1, 300x200 fits
  // inside 640x480 and stays as it is, while 800x200 is too wide and is brought to exactly
  // 640x480, since no ratio is kept. An unknown unit or a negative target leaves the size
  // unchanged.
  const struct Case {
    const char* what;
    int width, height;
    int32_t targetWidth, targetHeight;
    int8_t widthUnit, heightUnit, keepAspect, type;
    unsigned resultWidth, resultHeight;
  } cases[] = {
      {"percent rounds half to even", 1001, 601, 50, 50, 1, 1, 0, 0, 500, 300},
      {"pixels", 300, 200, 64, 48, 0, 0, 0, 0, 64, 48},
      {"landscape keeps its ratio by the width", 1000, 750, 640, 1, 0, 0, 1, 0, 640, 480},
      {"portrait keeps its ratio by the height", 750, 1000, 1, 640, 0, 0, 1, 0, 480, 640},
      {"large images only: smaller both ways", 300, 200, 640, 480, 0, 0, 0, 1, 300, 200},
      {"large images only: one side larger", 800, 200, 640, 480, 0, 0, 0, 1, 640, 480},
      {"the same size", 300, 200, 300, 200, 0, 0, 0, 0, 300, 200},
      {"an unknown unit", 300, 200, 50, 50, 2, 0, 0, 0, 300, 200},
      {"a negative target", 300, 200, -5, 50, 0, 0, 0, 0, 300, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings.imageWidthUnit = c.widthUnit;
    settings.imageHeightUnit = c.heightUnit;
    settings.keepAspectRatio = c.keepAspect;
    settings.imageResizeType = c.type;
    Image result = resized(c.width, c.height, c.targetWidth, c.targetHeight);
    expectSize(result.get(), c.resultWidth, c.resultHeight);
  }
}

TEST_F(GeometryTest, aSizeNoMemoryCouldHoldFailsThePicture) {
  // A size of 2000000000 both ways yields no picture, whether given in pixels or as a percentage
  // of 100.
  EXPECT_FALSE(resized(100, 100, 2000000000, 2000000000));
  settings.imageWidthUnit = settings.imageHeightUnit = 1;
  EXPECT_FALSE(resized(100, 100, 2000000000, 2000000000));
}

// A resize that cannot be made says why: a size no PCX file holds (named
// first, since no memory would lift it), or a side the ratio leaves without
// pixels.
TEST_F(GeometryTest, aRefusedResizeNamesItsCause) {
  // The too-large-for-PCX cause is given even for sizes no memory could hold. In the ratio case,
  // 1000x1 brought to width 100 gets a height of 100 x 1/1000, which is 0, so the cause names 100
  // x 0.
  const struct Case {
    const char* what;
    int width, height;
    int32_t targetWidth, targetHeight;
    int8_t unit, keepAspect;
    const char* cause;
  } cases[] = {
      {"wider than a PCX line", 100, 100, 70000, 10, 0, 0, "resized picture too large for a PCX file (70000 x 10)"},
      {"more rows than a PCX file", 100, 100, 10, 70000, 0, 0, "resized picture too large for a PCX file (10 x 70000)"},
      {"more than 4 GiB of pixels", 100, 100, 65000, 65000, 0, 0,
       "resized picture too large for a PCX file (65000 x 65000)"},
      {"beyond any memory and any PCX file", 100, 100, 2000000000, 2000000000, 0, 0,
       "resized picture too large for a PCX file (2000000000 x 2000000000)"},
      {"by percent beyond 32 bits", 100, 100, 2000000000, 2000000000, 1, 0,
       "resized picture too large for a PCX file (2000000000 x 2000000000)"},
      {"a line kept in its ratio", 1000, 1, 100, 5, 0, 1, "resized picture without pixels (100 x 0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings.doImageResize = 1;
    settings.imageWidth = c.targetWidth;
    settings.imageHeight = c.targetHeight;
    settings.imageWidthUnit = settings.imageHeightUnit = c.unit;
    settings.keepAspectRatio = c.keepAspect;
    ImageOrCause result = resizeStage(patternPicture(c.width, c.height), c.width, c.height, settings, [] {});
    EXPECT_FALSE(result.image);
    EXPECT_EQ(result.cause, c.cause);
  }
}

// A turn or a resize the memory left cannot hold is refused before it is
// made, with its size; one that is made has no cause.
TEST_F(GeometryTest, aTurnOrResizeTheMemoryCannotHoldSaysSo) {
#ifdef ZORVANE_SANITIZE
  // The test is skipped in sanitizer builds.
  GTEST_SKIP() << "an address-space limit leaves no room for the sanitizers' shadow memory";
#endif
  // 3 MB pictures; copies of 6 and 12 MB with 32 MB kept for the libraries.
  Image square = patternPicture(1000, 1000), other = patternPicture(1000, 1000);
  settings.doImageRotation = 1;
  settings.imageRotation = 45;
  settings.doImageResize = 1;
  settings.imageWidth = settings.imageHeight = 2000;
  const uint64_t megabyte = 1 << 20;
  {
    // The limit of 40 MB holds only inside this block.
    AddressSpaceLimit limit(40 * megabyte);
    ImageOrCause turned = rotateStage(std::move(square), settings, [] {});
    EXPECT_FALSE(turned.image);
    // At 45 degrees, a 1000x1000 picture turns to 1000 x (cos 45 + sin 45), about 1414.2, which
    // gives 1415.
    EXPECT_EQ(turned.cause, "turned picture too large for the memory left (1415 x 1415)");
    ImageOrCause resized = resizeStage(std::move(other), 1000, 1000, settings, [] {});
    EXPECT_FALSE(resized.image);
    EXPECT_EQ(resized.cause, "resized picture too large for the memory left (2000 x 2000)");
  }
  // After the block, the same resize is made and returns no cause.
  ImageOrCause resized = resizeStage(patternPicture(1000, 1000), 1000, 1000, settings, [] {});
  EXPECT_TRUE(resized.image);
  EXPECT_EQ(resized.cause, "");
}

// The memory checks size a turn before FreeImage makes it, and turned text
// drawn without it takes its size.
TEST_F(GeometryTest, theForetoldTurnedSizeIsWhatFreeImageMakes) {
  // The sizes include 1x1, and the angles sit on both sides of 45 and of each quarter turn.
  for (auto [width, height] : {std::pair{200, 100}, {7, 300}, {1, 1}, {320, 41}})
    for (int angle : {1, 30, 44, 45, 46, 89, 90, 91, 135, 180, 200, 270, 300, 359}) {
      SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " " + std::to_string(angle));
      // FreeImage_Rotate is given a null background.
      Image turned(FreeImage_Rotate(patternPicture(width, height).get(), angle, nullptr));
      uint64_t turnedWidth, turnedHeight;
      turnedSize(width, height, angle, turnedWidth, turnedHeight);
      EXPECT_EQ(turnedWidth, FreeImage_GetWidth(turned.get()));
      EXPECT_EQ(turnedHeight, FreeImage_GetHeight(turned.get()));
    }
}

TEST_F(GeometryTest, bothFlipsEqualAHalfTurn) {
  Image flipped = patternPicture(31, 17);
  settings.doImageFlipHorizontal = settings.doImageFlipVertical = 1;
  // flipStage works on the bitmap in place.
  flipStage(flipped.get(), settings);
  // A horizontal flip together with a vertical one equals a turn of 180 degrees.
  EXPECT_TRUE(samePixels(flipped.get(), rotated(patternPicture(31, 17), 180).get()));
  // One flip twice is no change.
  settings.doImageFlipVertical = 0;
  Image twice = patternPicture(31, 17);
  flipStage(twice.get(), settings);
  flipStage(twice.get(), settings);
  EXPECT_TRUE(samePixels(twice.get(), patternPicture(31, 17).get()));
}

}  // namespace
