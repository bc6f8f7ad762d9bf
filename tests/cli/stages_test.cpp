// The geometry and colour options through the real program, the PCX read
// back by an independent decoder and compared with netpbm's own operations
// on the decoded JPEG where the result is exact.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "settings/choices.h"
#include "support/pictures.h"
#include "support/support.h"
#include "text/text.h"

namespace {

struct StagesTest : testing::Test {
  TempFolder folder;
  // Converts the test JPEG quietly with a fixed filename mask, so the result is always out.pcx; a
  // failed run returns an empty Rgb, which makes every later comparison fail instead of reading a
  // missing file.
  Rgb convert(const Lines& options) {
    Lines args = {"-q", "-i", dataFile("testorig.jpg"), "-o", folder.path, "--filename-mask=out.%ext%"};
    args.insert(args.end(), options.begin(), options.end());
    if (runZorvane(args).status != 0) return {};
    return decodePcx(folder.file("out.pcx"));
  }
  // Decodes the same JPEG with djpeg's integer DCT and pipes it through the given netpbm command;
  // "cat" passes the decoded picture through unchanged for the cases that must be identity
  // operations.
  Rgb reference(const std::string& netpbm) {
    std::string file = folder.file("reference.ppm");
    runShell("djpeg -dct int -pnm " + shellQuote(dataFile("testorig.jpg")) + " | " + netpbm + " > " + shellQuote(file));
    return readPnm(file);
  }
};

TEST_F(StagesTest, exactOperationsMatchNetpbm) {
  const struct Case {
    Lines options;
    const char* netpbm;
  } cases[] = {
      {{"--invert"}, "pnminvert"},
      {{"--flip-horizontal"}, "pamflip -lr"},
      {{"--flip-horizontal", "--flip-vertical"}, "pamflip -r180"},
      {{"--rotation=90"}, "pamflip -ccw"},
      {{"--rotation=270", "--rotation-type=simple"}, "pamflip -cw"},
      {{"--rotation=360"}, "cat"},
      {{"--brightness=0", "--contrast=0", "--gamma=1"}, "cat"},
  };
  // A 90 degree rotation must equal pamflip -ccw and 270 degrees must equal -cw, so positive
  // angles turn counterclockwise; 360 degrees and neutral brightness, contrast and gamma must
  // leave the pixels untouched.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.netpbm);
    expectSamePixels(convert(c.options), reference(c.netpbm));
  }
}

TEST_F(StagesTest, sizesFollowTheResizeOptions) {
  const struct Case {
    Lines options;
    int width, height;
  } cases[] = {
      {{"--width=50", "--width-unit=percent", "--height=50", "--height-unit=percent"}, 114, 74},
      {{"--width=100", "--height=1", "--keep-aspect-ratio"}, 100, 66},
      {{"--width=200", "--height=300", "--resize-type=largeimages", "--resize-algorithm=lanczos"}, 200, 300},
      {{"--width=500", "--height=500", "--resize-type=largeimages"}, 227, 149},
      {{"--rotation=45", "--rotation-back-color=FF0000"}, 267, 267},
      {{"--rotation=45", "--rotation-type=advanced"}, 227, 149},
  };
  // The source picture is 227 x 149: half of each side gives 114 x 74, keeping the aspect at width
  // 100 gives 149 * 100 / 227 = 65.6, so 66, and largeimages leaves the picture smaller than 500 x
  // 500 at its own size.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options[0] + " " + c.options[1]);
    Rgb pcx = convert(c.options);
    EXPECT_EQ(pcx.width, c.width);
    EXPECT_EQ(pcx.height, c.height);
  }
  // A simple 45 degree turn grows the canvas and fills the corners with the back colour, so the
  // top-left pixel must be pure red, 255 then 0.
  Rgb slanted = convert({"--rotation=45", "--rotation-back-color=FF0000"});
  ASSERT_GT(slanted.width, 0);
  EXPECT_EQ(slanted.at(0, 0)[0], 255);
  EXPECT_EQ(slanted.at(0, 0)[1], 0);
}

// A keyword list's cases, one for each of its keywords and no more.
template <typename Case, size_t N>
void expectEveryKeyword(const ChoiceList& list, const Case (&cases)[N]) {
  // The counts must be equal and every keyword of the list must have a case, so a keyword added to
  // the list without a case fails here.
  ASSERT_EQ(list.items.size(), N);
  for (const Choice& choice : list.items) {
    SCOPED_TRACE(choice.keyword);
    EXPECT_TRUE(std::any_of(cases, cases + N, [&](const Case& c) { return c.keyword == std::string(choice.keyword); }));
  }
}

// Pictures that differ pairwise, so that a swap of two methods would show.
void expectAllDiffer(const std::vector<Rgb>& pictures) {
  // Compares every pair once, i before j, and reports the indices of any two identical results.
  for (size_t i = 0; i < pictures.size(); i++)
    for (size_t j = i + 1; j < pictures.size(); j++) EXPECT_NE(pictures[i].pixels, pictures[j].pixels) << i << " " << j;
}

// Each resize keyword gives the PCX the pixels FreeImage's rescale gives with
// the filter the keyword names, narrower and taller at once.
TEST_F(StagesTest, eachResizeAlgorithmKeywordResizesWithItsFilter) {
  const struct Case {
    const char* keyword;
    FREE_IMAGE_FILTER filter;
  } cases[] = {{"BOX", FILTER_BOX},         {"BILINEAR", FILTER_BILINEAR},     {"BSPLINE", FILTER_BSPLINE},
               {"BICUBIC", FILTER_BICUBIC}, {"CATMULLROM", FILTER_CATMULLROM}, {"LANCZOS", FILTER_LANCZOS3}};
  expectEveryKeyword(resizeAlgorithmChoices, cases);
  // The expected pixels come from FreeImage's own rescale of the decoded JPEG, so equality needs
  // the program to decode identically and to use exactly the named filter; 150 x 200 from 227 x
  // 149 narrows and heightens at once.
  Image photo = pictureOf(decodeJpeg(dataFile("testorig.jpg")));
  std::vector<Rgb> results;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    Rgb pcx = convert({"--width=150", "--height=200", "--resize-algorithm=" + toLowerAscii(c.keyword)});
    Image expected(FreeImage_Rescale(photo.get(), 150, 200, c.filter));
    expectSamePixels(pcx, pixelsOf(expected.get()));
    results.push_back(pcx);
  }
  expectAllDiffer(results);
}

// Each dither keyword gives the PCX the black and white pixels of
// FreeImage's dither with the method the keyword names.
TEST_F(StagesTest, eachDitherKeywordDithersWithItsMethod) {
  const struct Case {
    const char* keyword;
    FREE_IMAGE_DITHER method;
  } cases[] = {{"FS", FID_FS},
               {"BAYER4", FID_BAYER4x4},
               {"BAYER8", FID_BAYER8x8},
               {"BAYER16", FID_BAYER16x16},
               {"CLUSTER6", FID_CLUSTER6x6},
               {"CLUSTER8", FID_CLUSTER8x8},
               {"CLUSTER16", FID_CLUSTER16x16}};
  expectEveryKeyword(ditherChoices, cases);
  Image photo = pictureOf(decodeJpeg(dataFile("testorig.jpg")));
  std::vector<Rgb> results;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    // Keywords are passed in lower case, so the option must accept them regardless of the
    // upper-case spelling in the choice list.
    Rgb pcx = convert({"--dither=" + toLowerAscii(c.keyword)});
    Image expected(FreeImage_Dither(photo.get(), c.method));
    expectSamePixels(pcx, pixelsOf(expected.get()));
    results.push_back(pcx);
  }
  expectAllDiffer(results);
}

TEST_F(StagesTest, greyAndBlackAndWhiteResultsReachThePcxAs24BitPixels) {
  // Returns false for an empty picture, so a failed conversion, which yields an empty Rgb, cannot
  // pass vacuously.
  auto grey = [](const Rgb& picture) {
    for (size_t i = 0; i < picture.pixels.size(); i += 3)
      if (picture.pixels[i] != picture.pixels[i + 1] || picture.pixels[i] != picture.pixels[i + 2]) return false;
    return !picture.pixels.empty();
  };
  auto blackAndWhite = [](const Rgb& picture) {
    for (uint8_t value : picture.pixels)
      if (value != 0 && value != 255) return false;
    return !picture.pixels.empty();
  };
  EXPECT_TRUE(grey(convert({"--greyscale"})));
  EXPECT_TRUE(blackAndWhite(convert({"--threshold=128"})));
  EXPECT_TRUE(blackAndWhite(convert({"--dither=bayer16"})));
  EXPECT_TRUE(blackAndWhite(convert({"--threshold=100", "--dither=cluster6"})));
  // A threshold of 0 puts every pixel at or above it, so each byte of the PCX must be 255.
  Rgb white = convert({"--threshold=0"});
  EXPECT_TRUE(!white.pixels.empty() &&
              std::all_of(white.pixels.begin(), white.pixels.end(), [](uint8_t v) { return v == 255; }));
}

TEST_F(StagesTest, anAbsurdSizeFailsTheFileWithoutWritingIt) {
  RunResult run = runZorvane(
      {"-d", "-i", dataFile("testorig.jpg"), "-o", folder.path, "--width=2000000000", "--height=2000000000"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("[ERROR] Unable to convert the file!"), std::string::npos);
  // An empty listing (ls -A also shows hidden files) proves the failed file left nothing behind,
  // not even a partial PCX.
  EXPECT_EQ(runShell("ls -A " + shellQuote(folder.path)).out, "");
}

TEST_F(StagesTest, aTurnTheMemoryCannotHoldFailsTheFileBeforeItIsMade) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
  // 30000 x 10 pixels take little memory; turned by 45 degrees they would
  // fill 21000 x 21000, more than the 1.5 GB the run may have.
  std::string wide = folder.file("wide.jpg");
  ASSERT_EQ(runShell("ppmmake rgb:80/80/80 30000 10 | pnmtojpeg > " + shellQuote(wide)).status, 0);
  // ulimit -v takes kilobytes, so 1500000 caps the run at about 1.5 GB of address space; the same
  // command line is reused with different rotations.
  std::string run = "ulimit -v 1500000; " + shellQuote(ZORVANE_BINARY) + " -q -i " + shellQuote(wide) + " -o " +
                    shellQuote(folder.path) + " --filename-mask=out.%ext%";
  EXPECT_EQ(runShell(run + " --rotation=45").status, 1);
  EXPECT_FALSE(exists(folder.file("out.pcx")));
  // A 90 degree turn of 30000 x 10 makes 10 x 30000, the same pixel count, so it fits under the
  // limit and the height must be 30000.
  EXPECT_EQ(runShell(run + " --rotation=90").status, 0);
  EXPECT_EQ(decodePcx(folder.file("out.pcx")).height, 30000);
}

TEST_F(StagesTest, aTurnAndResizeConvertOrFailCleanlyUnderAnyLimit) {
#ifdef ZORVANE_SANITIZE
  GTEST_SKIP() << "an address-space limit leaves no room for the sanitizers' shadow memory";
#endif
  // 1800 x 1200: the turn's coefficients take 17 MB, its threads' stacks 8
  // MB each. Under every limit the run converts, with the bytes it makes
  // without one, or fails the file; it never ends otherwise.
  auto limited = [&](int kilobytes) {
    // Zero means no ulimit at all; stderr is merged so a failure's output reaches the assertion
    // message.
    std::string limit = kilobytes ? "ulimit -v " + std::to_string(kilobytes) + "; " : "";
    return runShell(
        limit + shellQuote(ZORVANE_BINARY) + " -q -i " + shellQuote(dataFile("orientation/Landscape_1.jpg")) + " -o " +
        shellQuote(folder.path) +
        " --filename-mask=out.%ext% --rotation=30 --rotation-type=advanced --width=70 --width-unit=percent" +
        " --height=70 --height-unit=percent --resize-algorithm=lanczos 2>&1 </dev/null");
  };
  ASSERT_EQ(limited(0).status, 0);
  // The unlimited run's bytes are the reference every limited success must reproduce; the file is
  // removed so the next run writes afresh.
  std::string unlimited = readFile(folder.file("out.pcx"));
  runShell("rm -f " + shellQuote(folder.file("out.pcx")));
  // Steps the limit up by 8000 KB from 16000 until a run fails the file with status 1, or until
  // 400000, to find where limits start to matter.
  int lowest = 16000;
  while (lowest < 400000 && limited(lowest).status != 1) lowest += 8000;
  int converted = 0;
  // Samples 21 limits 12000 KB apart above that point; each run must end with status 0 or 1, any
  // other status, such as a crash, fails at once.
  for (int kilobytes = lowest; kilobytes <= lowest + 240000; kilobytes += 12000) {
    SCOPED_TRACE(kilobytes);
    RunResult run = limited(kilobytes);
    ASSERT_TRUE(run.status == 0 || run.status == 1) << run.out;
    if (run.status == 0) {
      converted++;
      EXPECT_EQ(readFile(folder.file("out.pcx")), unlimited);
      runShell("rm -f " + shellQuote(folder.file("out.pcx")));
    } else {
      EXPECT_FALSE(exists(folder.file("out.pcx")));
    }
  }
  // At least one sampled limit must be high enough to convert, so the sweep is not all failures.
  EXPECT_GT(converted, 0);
}

}  // namespace
