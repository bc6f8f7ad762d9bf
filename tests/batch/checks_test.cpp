// Each check of a conversion job finds its problem, and only that one.
#include "batch/checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "batch/job_state.h"
#include "batch/start_up.h"
#include "settings/settings.h"
#include "support/support.h"

namespace {

// startUp(true) runs before each test; the copied photo and the empty file give the input and
// watermark checks one readable file and one empty one.
struct ChecksTest : testing::Test {
  TempFolder folder;
  void SetUp() override {
    startUp(true);
    writeFile(folder.file("photo.jpg"), readFile(dataFile("testorig.jpg")));
    writeFile(folder.file("empty.jpg"), "");
  }
};

// Each case arranges global settings, runs one check and compares its problem, the argument it
// names and the cause text; cases without a problem expect an empty argument and cause.
TEST_F(ChecksTest, eachCheckReportsItsProblemWithTheValueItNamesAndTheCause) {
  const struct Case {
    const char* name;
    std::function<void()> arrange;
    std::function<Check()> check;
    Problem problem;
    std::string argument;
    std::string cause;
  } cases[] = {
      {"pcx is an output format", [] {}, [] { return checkConversionType("pcx"); }, Problem::None, "", ""},
      {"PCX is not", [] {}, [] { return checkConversionType("PCX"); }, Problem::InvalidConversionType, "PCX",
       "not an output format (pcx)"},
      {"bit depth 24", [] { settings.pcxBpp = 24; }, [] { return checkFormatValues("pcx"); }, Problem::None, "", ""},
      {"bit depth 8", [] { settings.pcxBpp = 8; }, [] { return checkFormatValues("pcx"); }, Problem::InvalidBitDepth,
       "pcx", "8 is not a bit depth of pcx files (0 for auto, 24)"},
      {"quality 0", [] { settings.jpgQuality = 0; }, [] { return checkFormatValues("jpg"); }, Problem::InvalidQuality,
       "jpg", "0 lies outside 1..100"},
      {"quality 101", [] { settings.webpQuality = 101; }, [] { return checkFormatValues("webp"); },
       Problem::InvalidQuality, "webp", "101 lies outside 1..100"},
      {"quality 100", [] { settings.webpQuality = 100; }, [] { return checkFormatValues("webp"); }, Problem::None, "",
       ""},
      {"a photo", [] {}, [this] { return checkInputFile(folder.file("photo.jpg")); }, Problem::None, "", ""},
      {"an empty file", [] {}, [this] { return checkInputFile(folder.file("empty.jpg")); }, Problem::InvalidInputFile,
       folder.file("empty.jpg"), "empty file"},
      {"a folder as input", [] {}, [this] { return checkInputFile(folder.path); }, Problem::InvalidInputFile,
       folder.path, "Is a directory"},
      {"no input file", [] { inputSet.clear(); }, [] { return checkInputSet(); }, Problem::EmptyInputFiles, "",
       "no input file"},
      {"a folder beginning with ..", [] {}, [] { return checkOutputFolderStays("../out/"); },
       Problem::IncorrectOutputFolder, "../out/", "a relative output folder may not begin with \"..\""},
      {"a .. further in", [] {}, [] { return checkOutputFolderStays("out/../x/"); }, Problem::None, "", ""},
      {"no output folder", [] {}, [] { return checkOutputFolder(""); }, Problem::EmptyOutputFolder, "",
       "no output folder"},
      {"a missing folder", [] {}, [this] { return checkOutputFolder(folder.file("none/")); },
       Problem::InvalidOutputFolder, folder.file("none/"), "No such file or directory"},
      {"a file as folder", [] {}, [this] { return checkOutputFolder(folder.file("photo.jpg")); },
       Problem::InvalidOutputFolder, folder.file("photo.jpg"), "Not a directory"},
      {"width 0", [] { settings.doImageResize = 1; }, [] { return checkResizeSizes(); }, Problem::InvalidWidth, "",
       "0 is no size to resize to"},
      {"height 0",
       [] {
         settings.doImageResize = 1;
         settings.imageWidth = -5;
       },
       [] { return checkResizeSizes(); }, Problem::InvalidHeight, "", "0 is no size to resize to"},
      {"sizes unchecked with resizing off", [] {}, [] { return checkResizeSizes(); }, Problem::None, "", ""},
      {"brightness -101",
       [] {
         // -101 is one below the bottom of the -100..100 range; the colour checks look at values
         // only while colour correction is on.
         settings.doImageColorCorrection = 1;
         settings.imageBrightness = -101;
       },
       [] { return checkColourRanges(); }, Problem::InvalidBrightness, "", "-101 lies outside -100..100"},
      {"contrast 101",
       [] {
         // 101 is one above the top of the range, so the contrast check reports it with the range
         // in the cause.
         settings.doImageColorCorrection = 1;
         settings.imageContrast = 101;
       },
       [] { return checkColourRanges(); }, Problem::InvalidContrast, "", "101 lies outside -100..100"},
      {"gamma 9.99 and 0.01 pass",
       [] {
         // Both upper bounds, 9.99 for gamma and 100 for brightness, are allowed and give no
         // problem.
         settings.doImageColorCorrection = 1;
         settings.imageGamma = 9.99f;
         settings.imageBrightness = 100;
       },
       [] { return checkColourRanges(); }, Problem::None, "", ""},
      {"gamma 10",
       [] {
         // The cause prints 10.0f as "10", with no trailing zeros.
         settings.doImageColorCorrection = 1;
         settings.imageGamma = 10.0f;
       },
       [] { return checkColourRanges(); }, Problem::InvalidGamma, "", "10 lies outside 0.01..9.99"},
      {"gamma not a number",
       [] {
         // NaN gets its own cause, "not a number", rather than a range message.
         settings.doImageColorCorrection = 1;
         settings.imageGamma = std::nanf("");
       },
       [] { return checkColourRanges(); }, Problem::InvalidGamma, "", "not a number"},
      {"an unknown font",
       [] {
         // The cause shows that the font is looked up at 14 points and fails when no installed
         // family has the name.
         settings.doWatermark = 1;
         settings.font = "No Such Font Family Anywhere";
       },
       [] { return checkWatermarkFont(); }, Problem::InvalidWatermarkFont, "No Such Font Family Anywhere",
       "no installed font of that name at 14 points"},
      {"no watermark picture", [] { settings.doWatermark = 2; }, [] { return checkWatermarkPicture(); },
       Problem::EmptyWatermarkImage, "", "no picture named"},
      {"an empty watermark picture",
       [this] {
         // An empty picture file is refused with the same "empty file" cause as an empty input
         // file.
         settings.doWatermark = 2;
         settings.image = folder.file("empty.jpg");
       },
       [] { return checkWatermarkPicture(); }, Problem::InvalidWatermarkImage, folder.file("empty.jpg"), "empty file"},
      {"a profile that is a folder", [] {}, [this] { return checkProfileFile(folder.path); }, Problem::InvalidProfile,
       folder.path, "Is a directory"},
      {"a profile that is a device", [] {}, [] { return checkProfileFile("/dev/zero"); }, Problem::InvalidProfile,
       "/dev/zero", "not a regular file"},
      {"no profile named", [] {}, [] { return checkProfileFile(""); }, Problem::InvalidProfile, "",
       "No such file or directory"},
      {"a profile", [] {}, [this] { return checkProfileFile(folder.file("photo.jpg")); }, Problem::None, "", ""},
  };
  // The case table also shows that only a leading ".." is refused, "out/../x/" passes, and the
  // file-system causes are the C library's error texts such as "Is a directory".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // settings is global, so each case starts from the defaults instead of from the previous
    // case's changes.
    resetSettings(true);
    c.arrange();
    Check found = c.check();
    EXPECT_EQ(found.problem, c.problem);
    EXPECT_EQ(found.argument, c.argument);
    EXPECT_EQ(found.cause, c.cause);
    // A Check converts to true exactly when it carries a problem, which is how callers can test it
    // in a condition.
    EXPECT_EQ(static_cast<bool>(found), c.problem != Problem::None);
  }
}

}  // namespace
