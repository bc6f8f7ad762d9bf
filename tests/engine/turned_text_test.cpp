// Turned text too large for FreeImage to turn whole is drawn turned instead;
// it must come out where FreeImage's turn of the whole layer puts it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/layers.h"
#include "engine/watermark.h"
#include "settings/settings.h"
#include "support/pictures.h"

namespace {

// The centre of a 32-bit layer's pixels weighted by their alpha, and by one
// colour channel too unless `channel` is negative.
struct Centre {
  double x, y;
};
Centre centreOf(FIBITMAP* layer, int channel) {
  int width = static_cast<int>(FreeImage_GetWidth(layer)), height = static_cast<int>(FreeImage_GetHeight(layer));
  double x = 0, y = 0, sum = 0;
  for (int row = 0; row < height; row++) {
    const BYTE* p = FreeImage_GetScanLine(layer, height - 1 - row);
    for (int column = 0; column < width; column++, p += 4) {
      double weight = p[FI_RGBA_ALPHA] * (channel < 0 ? 255 : p[channel]);
      x += weight * column;
      y += weight * row;
      sum += weight;
    }
  }
  return {x / sum, y / sum};
}

// The mean difference of the colour bytes of two layers laid over white.
double meanDifference(FIBITMAP* a, FIBITMAP* b) {
  RGBQUAD white = {255, 255, 255, 0};
  Image first(FreeImage_Composite(a, FALSE, &white, nullptr)), second(FreeImage_Composite(b, FALSE, &white, nullptr));
  unsigned bytes = FreeImage_GetWidth(a) * 3, height = FreeImage_GetHeight(a);
  double sum = 0;
  for (unsigned y = 0; y < height; y++) {
    const BYTE *p = FreeImage_GetScanLine(first.get(), y), *q = FreeImage_GetScanLine(second.get(), y);
    for (unsigned x = 0; x < bytes; x++) sum += std::abs(p[x] - q[x]);
  }
  return sum / (bytes * height);
}

TEST(TurnedText, liesWhereFreeImageTurnsTheWholeLayer) {
  Settings settings = defaultSettings(true);
  settings.font = "Arial";
  settings.fontSize = 40;
  ASSERT_TRUE(loadWatermarkFont(settings));
  // Red lines of two lengths on a half-opaque blue box: turned the wrong
  // way, or about another point, the text moves by several pixels.
  const TextRequest upright = {{"Turned", "text"}, true, 4, 12, 1, true, {255, 0, 0, 255}, {0, 0, 255, 160}};
  int64_t width, height;
  ASSERT_TRUE(drawing()->measureText(upright, width, height));
  Image layer = transparentLayer(static_cast<int>(width), static_cast<int>(height));
  ASSERT_TRUE(drawing()->drawText(upright, canvasOf(layer.get())));
  for (int angle : {30, 90, 137, 300}) {
    SCOPED_TRACE(angle);
    Image rotated(FreeImage_Rotate(layer.get(), angle, nullptr));
    TextRequest turned = upright;
    int64_t turnedWidth = width, turnedHeight = height;
    turnText(turned, turnedWidth, turnedHeight, angle);
    ASSERT_EQ(turnedWidth, FreeImage_GetWidth(rotated.get()));
    ASSERT_EQ(turnedHeight, FreeImage_GetHeight(rotated.get()));
    Image drawn = transparentLayer(static_cast<int>(turnedWidth), static_cast<int>(turnedHeight));
    ASSERT_TRUE(drawing()->drawText(turned, canvasOf(drawn.get())));
    // FreeImage's shears blur the edges; the box and the text lie within a
    // pixel of where it puts them.
    Centre box = centreOf(drawn.get(), -1), expectedBox = centreOf(rotated.get(), -1);
    EXPECT_NEAR(box.x, expectedBox.x, 0.5);
    EXPECT_NEAR(box.y, expectedBox.y, 0.5);
    Centre text = centreOf(drawn.get(), FI_RGBA_RED), expectedText = centreOf(rotated.get(), FI_RGBA_RED);
    EXPECT_NEAR(text.x, expectedText.x, 1);
    EXPECT_NEAR(text.y, expectedText.y, 1);
    EXPECT_LT(meanDifference(drawn.get(), rotated.get()), 4);
  }
  releaseWatermarkFont();
}

}  // namespace
