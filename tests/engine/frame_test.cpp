/*
 * Tests frameStage through a fixture that turns framing on, sets the four solid band widths with
 * widths, and passes the picture's own size to the stage, collecting any warnings. The checks
 * cover the black default ring, corners split between two colours, opacity blending, the move to
 * 24 bits, and the untouched pointer when framing is off.
 */
#include <gtest/gtest.h>

#include "engine/stages.h"
#include "settings/settings.h"
#include "support/pictures.h"

namespace {

struct FrameTest : testing::Test {
  Settings settings = defaultSettings(true);
  // Framing is on in every test; a test that needs another doFrame value sets it itself.
  void SetUp() override { settings.doFrame = 1; }
  void widths(int left, int right, int top, int bottom) {
    settings.solidLeft = left;
    settings.solidRight = right;
    settings.solidTop = top;
    settings.solidBottom = bottom;
  }
  Image framed(Image picture) {
    // The size is read before the call because the picture is moved into it, and the order in
    // which arguments are evaluated is unspecified.
    int width = static_cast<int>(FreeImage_GetWidth(picture.get()));
    int height = static_cast<int>(FreeImage_GetHeight(picture.get()));
    return frameStage(std::move(picture), width, height, settings, warnings);
  }
  // Warnings pile up across calls within a test; these tests never read them.
  std::vector<std::string> warnings;
};

TEST_F(FrameTest, paintsTheOuterRingAndLeavesTheInsideAlone) {
  widths(10, 10, 10, 10);
  Image result = framed(solidPicture(100, 80, 24, 255, 255, 255));
  ASSERT_EQ(FreeImage_GetWidth(result.get()), 100u);
  ASSERT_EQ(FreeImage_GetHeight(result.get()), 80u);
  // With 10-pixel bands on a 100x80 picture, the white inside is 80x60, starting at (10,10).
  EXPECT_EQ(boxOf(result.get(), {255, 255, 255}), (Box{10, 10, 80, 60}));
  for (int y = 0; y < 80; y++)
    for (int x = 0; x < 100; x++) {
      bool ring = x < 10 || x >= 90 || y < 10 || y >= 70;
      if (ring) {
        ASSERT_EQ(pixelAt(result.get(), x, y), (Pixel{0, 0, 0})) << x << "," << y;
      }
    }
}

TEST_F(FrameTest, cornersAreSplitAlongTheirDiagonal) {
  // Only the left and top bands are set, so the 20x20 top-left corner is the only one they share.
  widths(20, 0, 20, 0);
  settings.solidTopColor = "FF0000";
  settings.solidLeftColor = "0000FF";
  Image result = framed(solidPicture(100, 80, 24, 255, 255, 255));
  for (int y = 0; y < 20; y++)
    for (int x = 0; x < 20; x++) {
      // Pixels within one step of the diagonal are skipped, so either band may own them. Above the
      // diagonal the pixel must be the top colour; below it, the left colour.
      if (x > y + 1) {
        ASSERT_EQ(pixelAt(result.get(), x, y), (Pixel{255, 0, 0})) << x << "," << y;
      } else if (y > x + 1) {
        ASSERT_EQ(pixelAt(result.get(), x, y), (Pixel{0, 0, 255})) << x << "," << y;
      }
    }
  // The top band runs to the right edge; there is no right or bottom band.
  EXPECT_EQ(pixelAt(result.get(), 99, 10), (Pixel{255, 0, 0}));
  EXPECT_EQ(pixelAt(result.get(), 99, 30), (Pixel{255, 255, 255}));
  EXPECT_EQ(pixelAt(result.get(), 50, 79), (Pixel{255, 255, 255}));
}

TEST_F(FrameTest, opacityBlendsTheBorderOverThePicture) {
  widths(5, 5, 5, 5);
  // 128 of 255 blends black over white to about 255 x 127/255 = 127 in each channel.
  settings.solidOpacity = 128;
  Pixel border = pixelAt(framed(solidPicture(40, 30, 24, 255, 255, 255)).get(), 2, 15);
  EXPECT_NEAR(border.red, 127, 1);
  EXPECT_EQ(border.red, border.green);
  EXPECT_EQ(border.red, border.blue);
}

TEST_F(FrameTest, anyFrameSettingBringsThePictureTo24Bits) {
  // With zero widths, framing kinds 1 and 2 only bring an 8-bit grey picture to 24 bits, with the
  // same pixels.
  for (int8_t kind : {1, 2}) {
    SCOPED_TRACE(static_cast<int>(kind));
    settings.doFrame = kind;
    widths(0, 0, 0, 0);
    Image result = framed(solidPicture(30, 20, 8, 90, 90, 90));
    EXPECT_TRUE(samePixels(result.get(), solidPicture(30, 20, 24, 90, 90, 90).get()));
  }
  settings.doFrame = 2;
  // With doFrame 2, the solid widths paint nothing, so the picture is unchanged.
  widths(5, 5, 5, 5);
  EXPECT_TRUE(
      samePixels(framed(solidPicture(30, 20, 24, 90, 90, 90)).get(), solidPicture(30, 20, 24, 90, 90, 90).get()));
  // With framing off, the same 8-bit bitmap comes back, neither converted nor copied.
  settings.doFrame = 0;
  Image untouched = solidPicture(30, 20, 8, 90, 90, 90);
  FIBITMAP* before = untouched.get();
  EXPECT_EQ(framed(std::move(untouched)).get(), before);
}

}  // namespace
