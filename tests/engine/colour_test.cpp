/*
 * Tests the colour stages (colour correction, greyscale, threshold and dither) on small made-up
 * pictures. Each test starts from the fixture's default settings and turns one stage's switch on.
 * The tests check the pixels a stage makes, the bit depth it leaves, and that a switched-off stage
 * hands back the same bitmap pointer. The dither test reads 1-bit results through bitAt;
 * repeatStep finds the tile size of the pattern and dotsOf finds how its dots lie, and both
 * results are compared with what each dither keyword should make.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>

#include "engine/stages.h"
#include "settings/choices.h"
#include "settings/settings.h"
#include "support/pictures.h"

namespace {

// gtest builds a new fixture for each test, so every test starts from fresh default settings.
struct ColourTest : testing::Test {
  Settings settings = defaultSettings(true);
};

TEST_F(ColourTest, neutralCorrectionChangesNothingAndInvertGivesTheNegative) {
  // With only the correction switch on and every other colour setting at its default, the
  // correction must be neutral: the pixels come back unchanged.
  settings.doImageColorCorrection = 1;
  Image neutral = colourStage(patternPicture(31, 17), settings);
  EXPECT_TRUE(samePixels(neutral.get(), patternPicture(31, 17).get()));

  // Correction stays on while invert is added, so the negative is made through the correction
  // path. Each channel becomes 255 minus its value; for example, red 200 becomes 55.
  settings.imageInvert = 1;
  Image negative = colourStage(patternPicture(31, 17), settings);
  // The first picture was moved into the stage, so a new one of the same size serves as the
  // original. This works only because patternPicture gives the same pixels for the same size.
  Image original = patternPicture(31, 17);
  for (int y = 0; y < 17; y++)
    for (int x = 0; x < 31; x++) {
      Pixel p = pixelAt(original.get(), x, y);
      ASSERT_EQ(pixelAt(negative.get(), x, y), (Pixel{BYTE(255 - p.red), BYTE(255 - p.green), BYTE(255 - p.blue)}));
    }
}

TEST_F(ColourTest, eachStageLeavesItsOwnDepth) {
  // Each case holds a stage function and a pointer to its switch member in Settings, so one loop
  // can turn any stage on and off. A case also holds the depth it feeds in and the depth it
  // expects back; for example, colour correction on a 4-bit picture is expected to return 24 bits.
  const struct Case {
    const char* stage;
    Image (*run)(Image, const Settings&);
    int8_t Settings::*switchField;
    int in, out;
  } cases[] = {
      {"colour on 8 bits", colourStage, &Settings::doImageColorCorrection, 8, 8},
      {"colour on 4 bits", colourStage, &Settings::doImageColorCorrection, 4, 24},
      {"colour on 32 bits", colourStage, &Settings::doImageColorCorrection, 32, 32},
      {"greyscale on 24 bits", greyscaleStage, &Settings::doImageGreyscale, 24, 8},
      {"greyscale on 1 bit", greyscaleStage, &Settings::doImageGreyscale, 1, 8},
      {"threshold on 24 bits", thresholdStage, &Settings::doImageThreshold, 24, 1},
      {"threshold on 1 bit", thresholdStage, &Settings::doImageThreshold, 1, 1},
      {"dither on 8 bits", ditherStage, &Settings::doImageDither, 8, 1},
      {"dither on 1 bit", ditherStage, &Settings::doImageDither, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    // Settings are reset for each case so that the switch of the previous case does not stay on.
    settings = defaultSettings(true);
    settings.*c.switchField = 1;
    // The input is a flat 12x5 picture in colour 200,100,50 at the case's input depth.
    Image result = c.run(solidPicture(12, 5, c.in, 200, 100, 50), settings);
    ASSERT_TRUE(result);
    EXPECT_EQ(static_cast<int>(FreeImage_GetBPP(result.get())), c.out);
    // Switched off, every stage hands back the very same picture.
    settings.*c.switchField = 0;
    // A fresh picture is needed because the first one was moved away. Comparing the pointers shows
    // the switched-off stage neither copies nor converts the picture.
    Image untouched = solidPicture(12, 5, c.in, 200, 100, 50);
    FIBITMAP* before = untouched.get();
    EXPECT_EQ(c.run(std::move(untouched), settings).get(), before);
  }
}

TEST_F(ColourTest, thresholdUsesTheLowEightBitsOfItsLevel) {
  settings.doImageThreshold = 1;
  // The cases show the rule: a pixel at or above the level turns white. At level 255, grey 254
  // turns black and 255 stays white. Level 256 acts like level 0, because only its low byte
  // counts, so black stays white under it.
  const struct Case {
    int32_t level;
    BYTE red, green, blue;
    Pixel result;
  } cases[] = {
      {0, 0, 0, 0, {255, 255, 255}},   {255, 254, 254, 254, {0, 0, 0}},       {255, 255, 255, 255, {255, 255, 255}},
      {256, 0, 0, 0, {255, 255, 255}}, {128, 200, 200, 200, {255, 255, 255}}, {128, 20, 20, 20, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    settings.imageThreshold = c.level;
    // The picture is flat, so any one pixel, here (1,1), stands for all of them.
    Image result = thresholdStage(solidPicture(4, 4, 24, c.red, c.green, c.blue), settings);
    EXPECT_EQ(pixelAt(result.get(), 1, 1), c.result);
  }
}

// A pixel of a 1-bit picture: 0 or 1.
BYTE bitAt(FIBITMAP* picture, int x, int y) {
  // Starts at 0 so that a failed FreeImage_GetPixelIndex still returns a defined value.
  BYTE index = 0;
  FreeImage_GetPixelIndex(picture, x, y, &index);
  return index;
}

// The smallest step by which a 1-bit picture repeats across and down; 0
// when it repeats by none up to half its size.
int repeatStep(FIBITMAP* picture) {
  // Uses the width for both axes, so the picture must be square; the dither test passes 96x96
  // pictures.
  int size = static_cast<int>(FreeImage_GetWidth(picture));
  // Steps are tried from 1 up, so the first step that fits is the smallest one. Stopping at half
  // the size means each step is compared over at least two repeats; at 96, steps 1 to 48 are
  // tried.
  for (int step = 1; step <= size / 2; step++) {
    bool repeats = true;
    // A step fits only if every pixel matches the pixel one step to its right. Where the row below
    // one step down exists, it must match that pixel too.
    for (int y = 0; y < size && repeats; y++)
      for (int x = 0; x + step < size && repeats; x++)
        repeats = bitAt(picture, x, y) == bitAt(picture, x + step, y) &&
                  (y + step >= size || bitAt(picture, x, y) == bitAt(picture, x, y + step));
    if (repeats) return step;
  }
  return 0;
}

// How the pixels of the rarer colour lie: each touching another (clustered
// dots), none touching another (dispersed dots), or neither throughout.
enum class Dots { Clustered, Dispersed, Mixed };

// gtest finds this overload by argument-dependent lookup and uses it to print Dots values in
// failure messages.
void PrintTo(Dots dots, std::ostream* out) {
  *out << (dots == Dots::Clustered ? "clustered" : dots == Dots::Dispersed ? "dispersed" : "mixed");
}

// Only interior pixels are tested, so each one has all four neighbours inside the picture. If no
// interior pixel has the rarer colour, joined and alone both stay 0 and the result is Clustered.
Dots dotsOf(FIBITMAP* picture) {
  int size = static_cast<int>(FreeImage_GetWidth(picture));
  int white = 0;
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++) white += bitAt(picture, x, y);
  // White is the rarer colour only when it covers less than half the picture; at exactly half,
  // black (0) counts as rarer. For a 96x96 picture at level 40, about 1445 of 9216 pixels are
  // white, so the rarer colour is 1.
  BYTE rarer = white * 2 < size * size ? 1 : 0;
  int alone = 0, joined = 0;
  for (int y = 1; y + 1 < size; y++)
    for (int x = 1; x + 1 < size; x++) {
      if (bitAt(picture, x, y) != rarer) continue;
      bool touching = bitAt(picture, x - 1, y) == rarer || bitAt(picture, x + 1, y) == rarer ||
                      bitAt(picture, x, y - 1) == rarer || bitAt(picture, x, y + 1) == rarer;
      (touching ? joined : alone)++;
    }
  return alone == 0 ? Dots::Clustered : joined == 0 ? Dots::Dispersed : Dots::Mixed;
}

// What each dither keyword's method makes of flat greys: the ordered ones
// tile the picture with their matrix, in dots clustered or dispersed at
// every level; error diffusion tiles nothing. Each keeps the grey's share
// of white.
TEST_F(ColourTest, eachDitherKeywordMakesItsOwnKindOfPattern) {
  // Dots are left out for error diffusion, because its pattern is checked only for its share of
  // white.
  const struct Case {
    const char* keyword;
    int tile;  // the largest repeat step over the greys; 0: none
    std::optional<Dots> dots;
  } cases[] = {{"FS", 0, std::nullopt},           {"BAYER4", 4, Dots::Dispersed},   {"BAYER8", 8, Dots::Dispersed},
               {"BAYER16", 16, Dots::Dispersed},  {"CLUSTER6", 6, Dots::Clustered}, {"CLUSTER8", 8, Dots::Clustered},
               {"CLUSTER16", 16, Dots::Clustered}};
  // There is one case per entry in ditherChoices, so adding a keyword without a case fails here.
  ASSERT_EQ(std::size(cases), ditherChoices.items.size());
  settings.doImageDither = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    settings.imageDitherAlgorithm = static_cast<int8_t>(keywordValue(ditherChoices, c.keyword));
    int tile = 0;
    // Taking the largest step over all the greys means a grey whose pattern happens to repeat
    // sooner cannot hide the size of the matrix.
    for (BYTE level : {40, 100, 128, 200}) {
      SCOPED_TRACE(static_cast<int>(level));
      Image dithered = ditherStage(solidPicture(96, 96, 8, level, level, level), settings);
      ASSERT_EQ(FreeImage_GetBPP(dithered.get()), 1u);
      tile = std::max(tile, repeatStep(dithered.get()));
      if (c.dots) {
        EXPECT_EQ(dotsOf(dithered.get()), *c.dots);
      }
      // The white share must be within 0.06 of level/255. At level 100 that is about 0.392, so
      // anything from about 0.33 to 0.45 passes.
      Rgb pixels = pixelsOf(dithered.get());
      double white = static_cast<double>(std::count(pixels.pixels.begin(), pixels.pixels.end(), 255)) /
                     static_cast<double>(pixels.pixels.size());
      EXPECT_NEAR(white, level / 255.0, 0.06);
    }
    EXPECT_EQ(tile, c.tile);
  }
}

// A number the list does not hold (a configuration file may say anything)
// dithers as the list's first method.
TEST_F(ColourTest, anUnknownDitherNumberDithersAsTheFirstMethod) {
  settings.doImageDither = 1;
  // An 8-bit grey input. Each run gets a clone because the stage takes ownership of the Image it
  // is given.
  Image grey = Image(FreeImage_ConvertToGreyscale(patternPicture(40, 40).get()));
  // The reference result uses the value of the list's first item.
  settings.imageDitherAlgorithm = static_cast<int8_t>(ditherChoices.items.front().value);
  Image first = ditherStage(Image(FreeImage_Clone(grey.get())), settings);
  for (int8_t unknown : {-1, 7, 100}) {
    SCOPED_TRACE(static_cast<int>(unknown));
    settings.imageDitherAlgorithm = unknown;
    EXPECT_TRUE(samePixels(ditherStage(Image(FreeImage_Clone(grey.get())), settings).get(), first.get()));
  }
}

TEST_F(ColourTest, thresholdThenDitherDithersTheBlackAndWhiteResult) {
  // Algorithm 1 is checked against FreeImage's 4x4 Bayer dither. The expected result comes from
  // the thresholded 1-bit picture brought to 24 bits and then dithered, so the stage must take
  // those same steps.
  settings.doImageThreshold = settings.doImageDither = 1;
  settings.imageThreshold = 128;
  settings.imageDitherAlgorithm = 1;
  Image thresholded = thresholdStage(patternPicture(40, 40), settings);
  Image expected(FreeImage_Dither(Image(FreeImage_ConvertTo24Bits(thresholded.get())).get(), FID_BAYER4x4));
  EXPECT_TRUE(samePixels(ditherStage(std::move(thresholded), settings).get(), expected.get()));
}

}  // namespace
