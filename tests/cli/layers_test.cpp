// Frames and watermarks through the real program, which draws them with a
// module it loads on demand, with or without a display.
#include <gtest/gtest.h>

#include "support/support.h"

namespace {

// Runs the built program on testorig.jpg with frame and watermark options, then checks the exit
// status, the messages and the PCX it writes. The fixture's run builds one shell command from four
// parts: an optional address-space limit, an environment with DISPLAY and WAYLAND_DISPLAY removed
// so no display can be reached, the fixture's temporary folder as output with a fixed mask so
// every run writes out.pcx, and the quoted extra options. Tests then decode out.pcx and compare it
// with the independently decoded JPEG, or with a known colour at chosen pixels. Where a run may
// write nothing, out.pcx is removed first so an earlier run's file cannot be decoded instead.
struct LayersTest : testing::Test {
  TempFolder folder;
  // Runs the program, under an address-space limit when one is given.
  RunResult run(const Lines& options, int kilobytes = 0) {
    // A kilobytes value of zero or less adds no limit. With 64000 the shell runs "ulimit -v 64000;
    // " first, so the limit binds only this shell and the program it starts.
    std::string command = (kilobytes > 0 ? "ulimit -v " + std::to_string(kilobytes) + "; " : "") +
                          "env -u DISPLAY -u WAYLAND_DISPLAY " + shellQuote(ZORVANE_BINARY) + " -i " +
                          shellQuote(dataFile("testorig.jpg")) + " -o " + shellQuote(folder.path) +
                          " --filename-mask=out.%ext%";
    command += quotedArguments(options);
    // Merging standard error into standard output lets tests compare messages and report lines as
    // one stream. Reading from /dev/null gives the program an empty standard input.
    return runShell(command + " 2>&1 </dev/null");
  }
};

TEST_F(LayersTest, aFrameIsPaintedOverTheEdges) {
  // Every side gets a 10-pixel frame in pure green, a colour the pixel loop below can tell apart
  // from the photograph exactly.
  RunResult result = run({"-q", "--fr-solid-left=10", "--fr-solid-right=10", "--fr-solid-top=10",
                          "--fr-solid-bottom=10", "--fr-solid-left-color=00FF00", "--fr-solid-right-color=00FF00",
                          "--fr-solid-top-color=00FF00", "--fr-solid-bottom-color=00FF00"});
  EXPECT_EQ(result.status, 0) << result.out;
  Rgb pcx = decodePcx(folder.file("out.pcx"));
  Rgb original = decodeJpeg(dataFile("testorig.jpg"));
  ASSERT_EQ(pcx.width, 227);
  ASSERT_EQ(pcx.height, 149);
  for (int y = 0; y < pcx.height; y++)
    for (int x = 0; x < pcx.width; x++) {
      // The ring is 10 pixels deep on each side of 227 x 149: columns 0 to 9 and 217 to 226, rows
      // 0 to 9 and 139 to 148. Here 217 = 227 − 10 and 139 = 149 − 10.
      bool ring = x < 10 || x >= 217 || y < 10 || y >= 139;
      const uint8_t* p = pcx.at(x, y);
      const uint8_t* o = original.at(x, y);
      if (ring) {
        // ASSERT stops at the first wrong pixel, so a shifted frame reports one coordinate rather
        // than thousands of failures.
        ASSERT_TRUE(p[0] == 0 && p[1] == 255 && p[2] == 0) << x << "," << y;
      } else {
        // Inside the ring every pixel must equal the JPEG's own decoding, so the frame neither
        // scales nor moves the picture under it.
        ASSERT_TRUE(p[0] == o[0] && p[1] == o[1] && p[2] == o[2]) << x << "," << y;
      }
    }
}

TEST_F(LayersTest, aTextWatermarkNeedsAFontThatCanBeLoaded) {
  // The opaque blue back box makes the box's extent measurable by colour. The %filename% part is
  // expanded into the text.
  RunResult drawn = run({"-q", "--wm-text=Hello %filename%", "--wm-back-opacity=255", "--wm-back-color=0000FF"});
  EXPECT_EQ(drawn.status, 0) << drawn.out;
  Rgb pcx = decodePcx(folder.file("out.pcx"));
  ASSERT_EQ(pcx.width, 227);
  // The box sits 10 pixels in from the bottom-right corner.
  const uint8_t* corner = pcx.at(227 - 11, 149 - 11);
  EXPECT_TRUE(corner[0] == 0 && corner[1] == 0 && corner[2] == 255);
  const uint8_t* outside = pcx.at(227 - 9, 149 - 9);
  EXPECT_FALSE(outside[0] == 0 && outside[1] == 0 && outside[2] == 255);

  // With -d the report is printed, and the run stops with status 1 on the unknown font. Its last
  // three lines give the mode, the refusal and the reason.
  RunResult refused = run({"-d", "--wm-text=Hello", "--wm-font=No Such Font"});
  EXPECT_EQ(refused.status, 1);
  Lines lines = refused.lines();
  ASSERT_GE(lines.size(), 3u);
  // Only the trailing three lines are compared, so earlier report lines may change without
  // breaking this test.
  EXPECT_EQ(Lines(lines.end() - 3, lines.end()),
            (Lines{"Watermark size/mode: fixed", "Error: Invalid watermark font",
                   "zorvane: --wm-font: No Such Font: no installed font of that name at 14 points"}));
}

TEST_F(LayersTest, brokenWatermarkPicturesConvertWithoutWatermarkAndSayWhy) {
  const struct Case {
    const char* mark;
    const char* why;
  } cases[] = {
      {"watermarks/truncated.png", "not a readable picture"},
      {"watermarks/huge-header.png", "picture too large for the memory left (60000 x 60000)"},
      {"testorig12.jpg", "12-bit JPEG samples are not supported"},
      {"malformed/vips-truncated.jpg", "not a complete JPEG (premature end of data)"},
  };
  // A broken watermark picture costs only that layer: the run still succeeds, one line names the
  // input file and the reason, and the output equals the plain decoded JPEG.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mark);
    RunResult result = run({"-q", std::string("--wm-image=") + dataFile(c.mark), "--wm-image-position=topleft"});
    EXPECT_EQ(result.status, 0) << result.out;
    // Under -q nothing else is printed, so comparing the whole output also proves that no other
    // message appears.
    EXPECT_EQ(result.out, "zorvane: " + dataFile("testorig.jpg") + ": watermark picture left out: " + c.why + "\n");
    Rgb pcx = decodePcx(folder.file("out.pcx"));
    EXPECT_TRUE(pcx.pixels == decodeJpeg(dataFile("testorig.jpg")).pixels);
  }
  // A folder given as the watermark is refused before conversion, unlike an unreadable picture.
  // The run exits with status 1, and the generic error is followed by the system's "Is a
  // directory".
  RunResult folderMark = run({"-q", "--wm-image=" + folder.path});
  EXPECT_EQ(folderMark.status, 1);
  EXPECT_EQ(folderMark.out,
            "Error: Invalid watermark image\nzorvane: --wm-image: " + folder.path + ": Is a directory\n");
}

// Option values are 32-bit and unchecked: the stages must neither overflow
// nor allocate what the values claim.
TEST_F(LayersTest, extremeOptionValuesConvertCleanly) {
  // These are the extremes of a signed 32-bit int, where adding a size or an offset would
  // overflow.
  const std::string most = "2147483647", least = "-2147483648";
  const Lines frame = {"--fr-solid-left=7", "--fr-solid-top=7", "--fr-solid-right=7", "--fr-solid-bottom=7"};
  const struct Case {
    Lines options;
    int status;
  } cases[] = {
      {{"--wm-text=Hi", "--wm-text-x-offset=" + most}, 0},
      {{"--wm-text=Hi", "--wm-text-x-offset=" + least, "--wm-text-y-offset=" + least}, 0},
      {{"--wm-text=Hi", "--wm-text-position=topleft", "--wm-text-x-offset=" + least}, 0},
      {{"--wm-text=Hi", "--wm-text-position=middlecenter", "--wm-text-padding=" + most}, 0},
      {{"--wm-text=Hi", "--wm-text-padding=" + most, "--wm-text-rotation=45"}, 0},
      {{"--wm-text=Hi", "--wm-text-padding=" + least}, 0},
      {{"--wm-text=Hi%eol%there", "--wm-font-leading=" + least}, 0},
      {{"--wm-text=Hi%eol%there", "--wm-font-leading=" + most, "--wm-text-alignment=center"}, 0},
      {{"--wm-text=Hi", "--wm-text-rotation=" + most}, 0},
      {{"--wm-text=Hi", "--wm-text-rotation=" + least, "--wm-text-opacity=" + least, "--wm-back-opacity=" + most}, 0},
      {{"--wm-text=Hi", "--wm-font-size=" + most}, 1},
      {{"--wm-text=Hi", "--wm-font-size=" + least}, 1},
      {{"--fr-solid-left=" + least, "--fr-solid-right=" + most, "--fr-solid-opacity=" + least}, 0},
      {{"--fr-solid-top=" + most, "--fr-solid-bottom=" + most, "--fr-solid-opacity=" + most}, 0},
      {{"--fr-solid-left=" + most, "--fr-solid-right=" + most, "--wm-text=Hi", "--wm-text-boundary=frame"}, 0},
      {{"--fr-solid-top=" + least, "--fr-solid-bottom=" + least, "--wm-text=Hi", "--wm-text-boundary=frame",
        "--wm-text-position=topleft"},
       0},
      {{"--wm-image=" + dataFile("testorig.jpg"), "--wm-image-x-offset=" + least, "--wm-image-y-offset=" + most}, 0},
      {{"--wm-image=" + dataFile("testorig.jpg"), "--wm-image-rotation=" + most, "--wm-image-opacity=" + least}, 0},
      {{"--rotation=" + most}, 0},
      {{"--rotation=" + least}, 0},
  };
  for (const Case& c : cases) {
    Lines options = c.options;
    options.insert(options.begin(), "-q");
    // Cases whose first option is a watermark option (a prefix test via rfind at 0) also get a
    // 7-pixel frame on each side, so watermark placement meets frame boundaries. Frame-only and
    // rotation cases run as listed.
    if (c.options.front().rfind("--wm-", 0) == 0) options.insert(options.end(), frame.begin(), frame.end());
    std::string trace;
    for (const std::string& option : options) trace += option + " ";
    SCOPED_TRACE(trace);
    // Removing the file first keeps an earlier case's picture from passing the size check when
    // this run writes nothing.
    runShell("rm -f " + shellQuote(folder.file("out.pcx")));
    RunResult result = run(options);
    EXPECT_EQ(result.status, c.status) << result.out;
    // Only the two font-size extremes expect status 1. Every other case must still write a 227 x
    // 149 picture.
    if (c.status == 0) {
      Rgb pcx = decodePcx(folder.file("out.pcx"));
      EXPECT_EQ(pcx.width, 227);
      EXPECT_EQ(pcx.height, 149);
    }
  }
}

// FreeImage turns a text layer drawn whole only while the layer is modest
// beside the picture; larger text is drawn turned, only where it reaches the
// picture, and so converts within an address space far below what its whole
// layer takes. "Hi" at 10000 points makes a layer of 188 megapixels, which
// FreeImage would take some 3 GB to turn.
TEST_F(LayersTest, hugeTurnedTextIsDrawnOnlyWhereItReachesThePicture) {
#ifdef ZORVANE_SANITIZE
  GTEST_SKIP() << "an address-space limit leaves no room for the sanitizers' shadow memory";
#endif
  // Removes out.pcx and runs "Hi" in Arial with an opaque blue box at the given size and angle
  // under the given limit. It hands the exit status back through the reference and returns the
  // decoded out.pcx.
  auto turned = [&](const std::string& points, const std::string& angle, int kilobytes, int& status) {
    runShell("rm -f " + shellQuote(folder.file("out.pcx")));
    status = run({"-q", "--wm-text=Hi", "--wm-font=Arial", "--wm-font-size=" + points, "--wm-text-rotation=" + angle,
                  "--wm-back-opacity=255", "--wm-back-color=0000FF"},
                 kilobytes)
                 .status;
    return decodePcx(folder.file("out.pcx"));
  };
  // Pure blue is the back colour, so a blue pixel shows where the box was drawn.
  auto blue = [](const uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 255; };
  // The least address space in which a small quarter-turned box is drawn,
  // then room to spare for the large one, far less than its whole layer.
  int least = 64000, status;
  // Starting at 64000 KB, the limit grows by 16000 KB until a 10-point box turned 90 degrees shows
  // blue at its corner. If no limit below 2000000 works, the assertion after the loop fails.
  for (; least < 2000000; least += 16000) {
    Rgb small = turned("10", "90", least, status);
    if (status == 0 && small.width == 227 && blue(small.at(227 - 11, 149 - 11))) break;
  }
  ASSERT_LT(least, 2000000);
  // The huge text gets only 256000 KB more than the small one, far below the whole layer's cost
  // given above. It can pass only if it is drawn just where it reaches the picture.
  const int limit = least + 256000;
  // A quarter turn covers the whole part kept, 10 pixels short of the
  // right and bottom edges.
  Rgb quarter = turned("10000", "90", limit, status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(quarter.width, 227);
  // The box fills from the top-left corner to (216, 138) and leaves the 10-pixel margin from (217,
  // 139) onwards.
  EXPECT_TRUE(blue(quarter.at(0, 0)));
  EXPECT_TRUE(blue(quarter.at(216, 138)));
  EXPECT_FALSE(blue(quarter.at(217, 139)));
  // At 45 degrees the part kept is an uncovered corner.
  Rgb corner = turned("10000", "45", limit, status);
  EXPECT_EQ(status, 0);
  // At 45 degrees the kept part misses the box entirely, so the output must equal the plain
  // decoded JPEG.
  EXPECT_TRUE(corner.pixels == decodeJpeg(dataFile("testorig.jpg")).pixels);
}

TEST_F(LayersTest, withoutTheDrawingModuleTextCannotBeDrawnAndSaysWhy) {
  // The copy in the temporary folder runs without zorvane-layers.so, so loading the drawing module
  // fails, as the first line checked below shows.
  std::string lonely = folder.file("zorvane");
  runShell("cp " + shellQuote(ZORVANE_BINARY) + " " + shellQuote(lonely));
  RunResult result = runShell(shellQuote(lonely) + " -q -i " + shellQuote(dataFile("testorig.jpg")) + " -o " +
                              shellQuote(folder.path) + " --wm-text=x 2>&1");
  EXPECT_EQ(result.status, 1);
  Lines lines = result.lines();
  // The output has exactly three lines: the loader's message naming the module, the generic
  // refusal, and the reason naming the default font Arial.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("zorvane-layers.so"), std::string::npos);
  EXPECT_EQ(lines[1], "Error: Invalid watermark font");
  EXPECT_EQ(lines[2], "zorvane: --wm-font: Arial: the drawing module cannot be loaded");
}

}  // namespace
