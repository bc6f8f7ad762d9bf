/*
 * Checks the bit-depth stage and the PCX writer on small patterned pictures made in memory. A
 * fixture builds the output catalogue and resets the shared job settings before each test, because
 * bitDepthStage reads the job's extension, target and keep-depth flag and may write the target
 * back into it. The writer tests hand each depth the stage may produce to writePcx, decode the
 * file independently and compare its pixels with FreeImage's 24-bit form, then check that an
 * existing file, a missing folder or a null picture each fail with the expected cause.
 */
#include <gtest/gtest.h>

#include "batch/job_state.h"
#include "engine/pcx_writer.h"
#include "engine/stages.h"
#include "formats/catalogue.h"
#include "support/pictures.h"
#include "support/support.h"

namespace {

// A patterned picture, 24-bit or as an 8-bit palette picture.
Image picture(int bpp, int width = 8, int height = 4) {
  Image pattern = patternPicture(width, height);
  // Eight bits means a palette picture made by Wu quantization; any other value returns the 24-bit
  // pattern itself.
  return bpp == 8 ? Image(FreeImage_ColorQuantize(pattern.get(), FIQ_WUQUANT)) : std::move(pattern);
}

struct BitDepthTest : testing::Test {
  // job is shared across tests and changed by them, so keepDepth and sourceBitDepth are reset here
  // rather than inherited from the previous test.
  void SetUp() override {
    buildOutputCatalogue();
    job.keepDepth = 0;
    job.sourceBitDepth = 24;
  }
};

TEST_F(BitDepthTest, convertsToTheTargetOfTheFormat) {
  const struct Case {
    const char* format;
    int target, source, resultBpp;
    FREE_IMAGE_COLOR_TYPE type;
  } cases[] = {
      {"pcx", 24, 8, 24, FIC_RGB},       {"pcx", 24, 24, 24, FIC_RGB},      {"png", 32, 24, 32, FIC_RGB},
      {"jpg", 8, 24, 8, FIC_MINISBLACK}, {"png", 8, 24, 8, FIC_PALETTE},    {"png", 8, 8, 8, FIC_PALETTE},
      {"bmp", 4, 24, 4, FIC_PALETTE},    {"pbm", 1, 24, 1, FIC_MINISBLACK}, {"tiff", 48, 24, 48, FIC_RGB},
      {"pfm", 96, 24, 96, FIC_RGB},
  };
  // An 8-bit target gives greyscale for jpg but a palette for png, and a 24-bit target turns an
  // 8-bit palette source into RGB.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.target) + " from " + std::to_string(c.source));
    job.outputExtension = c.format;
    job.targetBitDepth = c.target;
    Image result = bitDepthStage(picture(c.source), job);
    ASSERT_TRUE(result);
    EXPECT_EQ(static_cast<int>(FreeImage_GetBPP(result.get())), c.resultBpp);
    EXPECT_EQ(FreeImage_GetColorType(result.get()), c.type);
  }
}

TEST_F(BitDepthTest, sixteenBitsUseTheLayoutOfTheFormat) {
  job.targetBitDepth = 16;
  job.outputExtension = "tga";
  Image tga = bitDepthStage(picture(24), job);
  // The same 16-bit target yields 555 pixels for tga but 565 pixels for bmp.
  EXPECT_EQ(FreeImage_GetGreenMask(tga.get()), static_cast<unsigned>(FI16_555_GREEN_MASK));
  job.outputExtension = "bmp";
  Image bmp = bitDepthStage(picture(24), job);
  EXPECT_EQ(FreeImage_GetGreenMask(bmp.get()), static_cast<unsigned>(FI16_565_GREEN_MASK));
}

TEST_F(BitDepthTest, autoIsDerivedFromEachFilesOwnDepth) {
  job.outputExtension = "pcx";
  // With keepDepth set, the stage picks the target from the file's own depth and stores it in job:
  // 8 bits stay 8 for png but become 24 for pcx.
  job.keepDepth = 1;
  job.sourceBitDepth = 8;
  Image result = bitDepthStage(picture(8), job);
  EXPECT_EQ(job.targetBitDepth, 24);
  EXPECT_EQ(FreeImage_GetBPP(result.get()), 24u);
  job.outputExtension = "png";
  job.sourceBitDepth = 8;
  EXPECT_EQ(FreeImage_GetBPP(bitDepthStage(picture(8), job).get()), 8u);
  EXPECT_EQ(job.targetBitDepth, 8);
}

TEST_F(BitDepthTest, anUnknownTargetYieldsNoImage) {
  job.outputExtension = "pcx";
  // A depth the stage does not know, here 2, returns no image, and so does a null input.
  job.targetBitDepth = 2;
  EXPECT_FALSE(bitDepthStage(picture(24), job));
  EXPECT_FALSE(bitDepthStage(nullptr, job));
}

TEST(PcxWriter, writesEveryDepthAs24BitPixels) {
  // Every depth the bit-depth stage may hand over; the 48- and 96-bit forms
  // hold the 24-bit pixels exactly.
  const struct Case {
    const char* depth;
    FIBITMAP* (*make)(FIBITMAP*);
  } cases[] = {
      {"1", [](FIBITMAP* p) { return FreeImage_Threshold(p, 128); }},
      {"4", FreeImage_ConvertTo4Bits},
      {"8", [](FIBITMAP* p) { return FreeImage_ColorQuantize(p, FIQ_WUQUANT); }},
      {"16 (565)", FreeImage_ConvertTo16Bits565},
      {"16 (555)", FreeImage_ConvertTo16Bits555},
      {"24", [](FIBITMAP* p) { return FreeImage_Clone(p); }},
      {"32", FreeImage_ConvertTo32Bits},
      {"48", FreeImage_ConvertToRGB16},
      {"96", FreeImage_ConvertToRGBF},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    Image pattern = picture(24, 7, 3);
    Image original(c.make(pattern.get()));
    ASSERT_TRUE(original);
    bool bitmap = FreeImage_GetImageType(original.get()) == FIT_BITMAP;
    // Bitmap depths are compared with their own 24-bit conversion, since 1, 4 and 8 bits lose
    // colour; the 48- and 96-bit forms are compared with the untouched pattern.
    Image expected(bitmap ? FreeImage_ConvertTo24Bits(original.get()) : FreeImage_Clone(pattern.get()));
    std::string path = folder.file(std::string("picture") + c.depth + ".pcx");
    WriteFailure failure;
    ASSERT_TRUE(writePcx(std::move(original), path, {}, failure)) << failure.cause;
    Rgb pcx = decodePcx(path);
    ASSERT_EQ(pcx.width, 7);
    ASSERT_EQ(pcx.height, 3);
    for (int y = 0; y < 3; y++)
      for (int x = 0; x < 7; x++) {
        // FreeImage stores rows bottom-up with bytes indexed by FI_RGBA_*, while the decoded PCX
        // is top-down RGB, so PCX row y matches scanline 2 - y of this 3-row picture.
        const BYTE* bgr = FreeImage_GetScanLine(expected.get(), 2 - y) + x * 3;
        const uint8_t* rgb = pcx.at(x, y);
        EXPECT_EQ(rgb[0], bgr[FI_RGBA_RED]);
        EXPECT_EQ(rgb[1], bgr[FI_RGBA_GREEN]);
        EXPECT_EQ(rgb[2], bgr[FI_RGBA_BLUE]);
      }
  }
}

TEST(PcxWriter, neverTakesOverAFileThatIsThereAndSaysWhy) {
  TempFolder folder;
  writeFile(folder.file("taken.pcx"), "someone else's");
  const struct Case {
    const char* name;
    bool withPicture;
    WriteFailure failure;
  } cases[] = {
      {"taken.pcx", true, {"File exists", true}},
      {"missing/new.pcx", true, {"No such file or directory", true}},
      {"none.pcx", false, {"no picture", false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFailure failure;
    // writePcx takes the picture by move; a failure must fill both the cause text and whether it
    // concerned the destination folder or file.
    EXPECT_FALSE(writePcx(c.withPicture ? picture(24) : nullptr, folder.file(c.name), {}, failure));
    EXPECT_EQ(failure.cause, c.failure.cause);
    EXPECT_EQ(failure.inFolder, c.failure.inFolder);
  }
  // The file that was already there keeps its bytes, and the failed null-picture write creates no
  // file.
  EXPECT_EQ(readFile(folder.file("taken.pcx")), "someone else's");
  EXPECT_FALSE(exists(folder.file("none.pcx")));
}

}  // namespace
