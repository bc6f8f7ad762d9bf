// What the console run writes: PCX pixels checked by an independent decoder
// against the JPEG's own decoded pixels, file times, and the fate of files
// that were there before.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "support/support.h"

namespace {

// Each test gets a fresh temporary folder holding an empty out/ as the output. The written helper
// lists out/, hidden entries included, so tests can check exactly which files a run left.
struct OutputFilesTest : testing::Test {
  TempFolder folder;
  // The trailing slash lets callers append a file name directly, as in out() + "x.pcx".
  std::string out() const { return folder.file("out/"); }
  void SetUp() override { mkdir(folder.file("out").c_str(), 0777); }
  Lines written() const { return runShell("ls -A " + shellQuote(out())).lines(); }
  // Converts a fixture; true when the run reports success.
  bool convert(const std::string& input, const Lines& extra = {}) {
    // Extra options come after -o out(). The test of relative folders passes its own -o and
    // expects that one to take effect.
    Lines args = {"-q", "-i", input, "-o", out()};
    args.insert(args.end(), extra.begin(), extra.end());
    return runZorvane(args).status == 0;
  }
};

TEST_F(OutputFilesTest, pcxPixelsEqualTheDecodedJpeg) {
  const struct Case {
    const char* file;
    int width, height;
  } cases[] = {
      {"testorig.jpg", 227, 149},        // odd width and height
      {"testimgp.jpg", 227, 149},        // progressive
      {"testimgari.jpg", 227, 149},      // arithmetic coding
      {"testimggray.jpg", 227, 149},     // one component: equal red, green and blue
      {"jfif_unit_cm.jpg", 1, 1},        // one pixel
      {"pil_sample_rgb.jpg", 100, 100},  // restart markers, ICC profile
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(convert(dataFile(c.file)));
    // The output name is the input name with its four-character ".jpg" replaced by ".pcx".
    std::string name = std::string(c.file).substr(0, std::string(c.file).size() - 4) + ".pcx";
    Rgb pcx = decodePcx(out() + name);
    EXPECT_EQ(pcx.width, c.width);
    EXPECT_EQ(pcx.height, c.height);
    expectSamePixels(pcx, decodeJpeg(dataFile(c.file)));
  }
  // The same coefficients coded three ways give the same picture.
  EXPECT_EQ(readFile(out() + "testimgp.pcx"), readFile(out() + "testimgari.pcx"));
}

TEST_F(OutputFilesTest, theHeaderDescribesA24BitPicture) {
  ASSERT_TRUE(convert(dataFile("testorig.jpg")));
  std::string pcx = readFile(out() + "testorig.pcx");
  ASSERT_GT(pcx.size(), 128u);
  // PCX header words are 16-bit little-endian.
  auto word = [&](size_t at) { return littleWord(pcx, at); };
  EXPECT_EQ(pcx[0], 10);     // manufacturer
  EXPECT_EQ(pcx[2], 1);      // run-length encoded
  EXPECT_EQ(pcx[3], 8);      // bits per plane
  // The window fields hold width − 1 and height − 1, so 227 and 149 become 226 and 148.
  EXPECT_EQ(word(8), 226);   // last column
  EXPECT_EQ(word(10), 148);  // last row
  EXPECT_EQ(pcx[65], 3);     // planes
  // A 227-byte plane line is rounded up to an even 228.
  EXPECT_EQ(word(66), 228);  // bytes per line, even
}

TEST_F(OutputFilesTest, theHeaderCarriesThePicturesResolution) {
  // JFIF density in dots per inch, per centimetre, or none (72 then).
  std::string dpi = readFile(dataFile("testorig.jpg"));
  // The density bytes 13 to 17 replaced next belong to JFIF only if "JFIF\0" sits at offset 6.
  ASSERT_EQ(dpi.compare(6, 5, std::string("JFIF\0", 5)), 0);
  dpi.replace(13, 5, std::string("\x01\x01\x2C\x00\x96", 5));  // unit, 300, 150
  writeFile(folder.file("dpi.jpg"), dpi);
  const struct Case {
    std::string file, pcx;
    unsigned x, y;
  } cases[] = {
      {folder.file("dpi.jpg"), "dpi.pcx", 300, 150},
      {dataFile("jfif_unit_cm.jpg"), "jfif_unit_cm.pcx", 3, 5},  // 1 x 2 dots per centimetre
      {dataFile("testorig.jpg"), "testorig.pcx", 72, 72},
  };
  // Offsets 12 and 14 hold the horizontal and vertical resolution. Centimetre densities are
  // rounded to dots per inch, so 1 × 2.54 gives 3 and 2 × 2.54 gives 5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(convert(c.file));
    std::string pcx = readFile(out() + c.pcx);
    ASSERT_GT(pcx.size(), 128u);
    EXPECT_EQ(littleWord(pcx, 12), c.x);
    EXPECT_EQ(littleWord(pcx, 14), c.y);
  }
}

// One tag of a hand-made Exif directory: a SHORT, or a RATIONAL when it has
// a denominator field.
struct ExifTag {
  unsigned tag;
  uint32_t value;
  // When true the tag is written as a RATIONAL, value over denominator. Otherwise value is a SHORT
  // and denominator is unused.
  bool rational = false;
  uint32_t denominator = 0;
};
ExifTag shortTag(unsigned tag, unsigned value) { return {tag, value}; }
// The denominator defaults to 1, so rationalTag(tag, 300) stands for 300/1.
ExifTag rationalTag(unsigned tag, uint32_t numerator, uint32_t denominator = 1) {
  return {tag, numerator, true, denominator};
}
// These are the standard Exif tag numbers for Orientation, XResolution, YResolution and
// ResolutionUnit.
const unsigned orientationTag = 0x0112, xResolutionTag = 0x011A, yResolutionTag = 0x011B, unitTag = 0x0128;

// An Exif block whose first directory holds the tags, in either byte order.
std::string exifBlock(bool bigEndian, const std::vector<ExifTag>& tags) {
  // Writes 16 bits in the block's byte order, so 0x0112 becomes 01 12 big-endian or 12 01
  // little-endian.
  auto word = [&](unsigned value) {
    char high = static_cast<char>(value >> 8 & 0xFF), low = static_cast<char>(value & 0xFF);
    return bigEndian ? std::string{high, low} : std::string{low, high};
  };
  auto longWord = [&](uint32_t value) {
    // Writes 32 bits as two words, putting the high word first only for big-endian.
    return bigEndian ? word(value >> 16) + word(value & 0xFFFF) : word(value & 0xFFFF) + word(value >> 16);
  };
  // Offsets count from the TIFF header. Rational values follow the directory: 8 header bytes, 2
  // for the count, 12 per entry and 4 for the next-directory offset. With three tags they start at
  // 8 + 2 + 36 + 4 = 50.
  uint32_t valuesAt = static_cast<uint32_t>(8 + 2 + 12 * tags.size() + 4);
  std::string directory = word(static_cast<unsigned>(tags.size())), values;
  for (const ExifTag& t : tags)
    if (t.rational) {
      // A RATIONAL entry (type 5, count 1) points at its 8-byte value. Values are appended in
      // entry order, so each offset is valuesAt plus what earlier rationals took.
      directory += word(t.tag) + word(5) + longWord(1) + longWord(valuesAt + static_cast<uint32_t>(values.size()));
      values += longWord(t.value) + longWord(t.denominator);
    } else {
      // A SHORT (type 3) fits inside the 4-byte value field: the value, then two zero bytes.
      directory += word(t.tag) + word(3) + longWord(1) + word(t.value) + word(0);
    }
  // The block holds the Exif prefix, the byte-order mark with the TIFF magic number, and the first
  // directory at offset 8. After that come the entries, a zero next-directory offset and the
  // rational values.
  return std::string("Exif\0\0", 6) + std::string(bigEndian ? "MM\0*" : "II*\0", 4) + longWord(8) + directory +
         longWord(0) + values;
}

TEST_F(OutputFilesTest, withoutAJfifUnitTheHeaderCarriesTheExifResolutionTurnedWithThePicture) {
  // testorig.jpg: a JFIF header without a unit (bytes 13 to 17), 227 x 149.
  std::string photo = readFile(dataFile("testorig.jpg"));
  ASSERT_EQ(photo.compare(6, 5, std::string("JFIF\0", 5)), 0);
  // A zero unit byte means the JFIF header gives no density unit, which lets Exif decide.
  ASSERT_EQ(photo[13], 0);
  std::string inches = photo;
  inches.replace(13, 5, std::string("\x01\x01\x2C\x00\x96", 5));  // 300 x 150 dots per inch
  auto withExif = [](std::string jpeg, const std::string& block) {
    // The segment length counts its own two bytes but not the FF E1 marker.
    size_t length = block.size() + 2;
    // After the JFIF header, where cameras put it.
    return jpeg.insert(
        20, std::string("\xFF\xE1", 2) + static_cast<char>(length >> 8) + static_cast<char>(length & 0xFF) + block);
  };
  const std::vector<ExifTag> dpi300x150 = {rationalTag(xResolutionTag, 300), rationalTag(yResolutionTag, 150),
                                           shortTag(unitTag, 2)};
  auto turned = [&](unsigned orientation) {
    std::vector<ExifTag> tags = {shortTag(orientationTag, orientation)};
    tags.insert(tags.end(), dpi300x150.begin(), dpi300x150.end());
    return tags;
  };
  // x and y are the expected resolutions and width is the expected picture width. Orientations 5
  // to 8 swap the axes, giving 149 across and 150 x 300. Centimetres convert as 118.1 × 2.54 ≈ 300
  // and 59 × 2.54 ≈ 150. Unit 1, a zero denominator or a missing Y resolution fall back to 72 x
  // 72.
  const struct Case {
    const char* what;
    std::string jpeg;
    unsigned x, y, width;
  } cases[] = {
      {"inches", withExif(photo, exifBlock(false, dpi300x150)), 300, 150, 227},
      {"inches, big-endian", withExif(photo, exifBlock(true, dpi300x150)), 300, 150, 227},
      {"centimetres",
       withExif(photo, exifBlock(true, {rationalTag(xResolutionTag, 1181, 10), rationalTag(yResolutionTag, 59),
                                        shortTag(unitTag, 3)})),
       300, 150, 227},
      {"no unit tag: inches",
       withExif(photo, exifBlock(false, {rationalTag(xResolutionTag, 200), rationalTag(yResolutionTag, 100)})), 200,
       100, 227},
      {"unit 1 has no size",
       withExif(photo, exifBlock(false, {rationalTag(xResolutionTag, 300), rationalTag(yResolutionTag, 150),
                                         shortTag(unitTag, 1)})),
       72, 72, 227},
      {"a zero denominator",
       withExif(photo, exifBlock(false, {rationalTag(xResolutionTag, 300, 0), rationalTag(yResolutionTag, 150),
                                         shortTag(unitTag, 2)})),
       72, 72, 227},
      {"no Y resolution", withExif(photo, exifBlock(false, {rationalTag(xResolutionTag, 300), shortTag(unitTag, 2)})),
       72, 72, 227},
      {"half a turn (3)", withExif(photo, exifBlock(false, turned(3))), 300, 150, 227},
      {"mirrored (4)", withExif(photo, exifBlock(false, turned(4))), 300, 150, 227},
      {"a quarter turn (5)", withExif(photo, exifBlock(false, turned(5))), 150, 300, 149},
      {"a quarter turn (6)", withExif(photo, exifBlock(false, turned(6))), 150, 300, 149},
      {"a quarter turn (7)", withExif(photo, exifBlock(false, turned(7))), 150, 300, 149},
      {"a quarter turn (8)", withExif(photo, exifBlock(true, turned(8))), 150, 300, 149},
      // A JFIF density in a unit wins over Exif, and turns with the picture too.
      {"JFIF in inches",
       withExif(inches, exifBlock(false, {rationalTag(xResolutionTag, 96), rationalTag(yResolutionTag, 96),
                                          shortTag(unitTag, 2)})),
       300, 150, 227},
      {"JFIF in inches, a quarter turn", withExif(inches, exifBlock(false, {shortTag(orientationTag, 6)})), 150, 300,
       149},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(folder.file("exif.jpg"), c.jpeg);
    ASSERT_TRUE(convert(folder.file("exif.jpg")));
    std::string pcx = readFile(out() + "exif.pcx");
    ASSERT_GT(pcx.size(), 128u);
    EXPECT_EQ(littleWord(pcx, 12), c.x);
    EXPECT_EQ(littleWord(pcx, 14), c.y);
    // The last-column field plus one gives the width, which shows whether the picture was turned.
    EXPECT_EQ(littleWord(pcx, 8) + 1, c.width);
  }
}

TEST_F(OutputFilesTest, theWriterHoldsAtMost65534PixelsAcross) {
  // Bytes per line must be even and fit 16 bits; the last row is a 16-bit
  // field too. netpbm takes the window fields as signed and refuses such
  // sizes, so the tests' own reader checks them.
  const struct Case {
    int width, height;
    bool converts;
  } cases[] = {{65534, 1, true}, {65535, 1, false}, {65536, 1, false}, {1, 65536, true}, {1, 65537, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    Lines sizes = {"--width=" + std::to_string(c.width), "--height=" + std::to_string(c.height),
                   "--filename-mask=sized.%ext%"};
    // The sizes come from resizing a one-pixel picture, so no large input file is needed.
    ASSERT_EQ(convert(dataFile("jfif_unit_cm.jpg"), sizes), c.converts);
    if (!c.converts) {
      // A refused size must leave no file behind.
      EXPECT_TRUE(written().empty());
      continue;
    }
    Rgb pcx = readPcx(out() + "sized.pcx");
    EXPECT_EQ(pcx.width, c.width);
    EXPECT_EQ(pcx.height, c.height);
    // Bytes per line are the width rounded up to even: 65534 stays, and 1 becomes 2.
    EXPECT_EQ(littleWord(readFile(out() + "sized.pcx"), 66), static_cast<unsigned>(c.width + c.width % 2));
    EXPECT_EQ(unlink((out() + "sized.pcx").c_str()), 0);
  }
}

TEST_F(OutputFilesTest, aNameWithADotDotPartFailsTheWrite) {
  // "-o .." is refused; a mask must not reach outside the folder either.
  mkdir(folder.file("out/sub").c_str(), 0777);
  const struct Case {
    const char* mask;
    const char* name;  // the name it makes
  } cases[] = {
      {"../escaped.%ext%", "../escaped.pcx"}, {"sub/../../escaped.%ext%", "sub/../../escaped.pcx"}, {"..", ".."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    Streams run =
        runZorvaneApart({"-d", "-i", dataFile("testorig.jpg"), "-o", out(), std::string("--filename-mask=") + c.mask});
    // Every such mask fails with status 1 and names the full attempted path on standard error.
    // out/ keeps only sub, and the test folder keeps only out.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("[ERROR] Unable to convert the file!"), std::string::npos);
    EXPECT_EQ(run.err, "zorvane: " + out() + c.name + ": the name leaves the output folder\n");
    EXPECT_EQ(written(), Lines{"sub"});
    EXPECT_EQ(runShell("ls -A " + shellQuote(folder.path)).lines(), Lines{"out"});
  }
  // Dots that are no ".." part are plain names.
  EXPECT_TRUE(convert(dataFile("testorig.jpg"), {"--filename-mask=sub/..x.%ext%"}));
  EXPECT_TRUE(exists(out() + "sub/..x.pcx"));
}

TEST_F(OutputFilesTest, exifOrientationIsAppliedAtLoading) {
  // How to turn the stored picture upright, for each orientation value.
  const char* const turns[] = {"cat",         "cat",         "pamflip -lr", "pamflip -r180",
                               "pamflip -tb", "pamflip -xy", "pamflip -cw", "pamflip -xy | pamflip -r180",
                               "pamflip -ccw"};
  for (int n = 0; n <= 8; n++) {
    SCOPED_TRACE(n);
    std::string name = "Landscape_" + std::to_string(n);
    std::string input = dataFile("orientation/" + name + ".jpg");
    ASSERT_TRUE(convert(input));
    std::string reference = folder.file(name + ".ppm");
    // djpeg with the integer DCT gives the reference decoding, which pamflip then turns upright.
    // The PCX must match it pixel for pixel.
    ASSERT_EQ(
        runShell("djpeg -dct int -pnm " + shellQuote(input) + " | " + turns[n] + " > " + shellQuote(reference)).status,
        0);
    Rgb pcx = decodePcx(out() + name + ".pcx");
    // Every fixture comes out upright at 1800 x 1200.
    EXPECT_EQ(pcx.width, 1800);
    EXPECT_EQ(pcx.height, 1200);
    expectSamePixels(pcx, readPnm(reference));
  }
  ASSERT_TRUE(convert(dataFile("orientation/orientation_rectangle.jpg")));
  Rgb small = decodePcx(out() + "orientation_rectangle.pcx");
  EXPECT_EQ(small.width, 1);
  EXPECT_EQ(small.height, 2);
}

TEST_F(OutputFilesTest, brokenAndHostileFilesFailCleanly) {
  // A picture of 60000 x 60000 pixels claimed by a few kilobytes.
  std::string huge = readFile(dataFile("testorig.jpg"));
  // After the FF C0 marker come the 2-byte length and 1-byte precision, so the height and width
  // start 5 bytes past the marker.
  size_t frame = huge.find("\xFF\xC0");
  ASSERT_NE(frame, std::string::npos);
  huge.replace(frame + 5, 4, "\xEA\x60\xEA\x60");
  writeFile(folder.file("huge.jpg"), huge);

  const struct Case {
    std::string file;
    bool converts;
  } cases[] = {
      {folder.file("huge.jpg"), false},
      {dataFile("testorig12.jpg"), false},
      {dataFile("malformed/afl-01-eof-after-soi.jpg"), false},
      {dataFile("malformed/afl-02-eof-in-dht.jpg"), false},
      {dataFile("malformed/afl-03-zero-width.jpg"), false},
      {dataFile("malformed/afl-04-sof-c8-unsupported.jpg"), false},
      {dataFile("malformed/afl-05-bogus-dht-index.jpg"), false},
      {dataFile("malformed/afl-06-bogus-marker-length.jpg"), false},
      {dataFile("malformed/afl-07-precision-136.jpg"), false},
      {dataFile("malformed/afl-08-height-65503.jpg"), false},
      {dataFile("malformed/afl-09-width-64544-progressive.jpg"), false},
      {dataFile("malformed/afl-10-nine-components.jpg"), false},
      {dataFile("malformed/vips-truncated.jpg"), false},
      // Junk between segments costs nothing of the picture.
      {dataFile("malformed/junk_jpeg_header.jpg"), true},
      // Its data is whole; only the second byte of its end marker is missing.
      {dataFile("malformed/truncated_jpeg.jpg"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The fixed mask means any output is result.pcx, and -d prints the lines checked below.
    RunResult run = runZorvane({"-d", "-i", c.file, "-o", out(), "--filename-mask=result.%ext%"});
    EXPECT_EQ(run.status, c.converts ? 0 : 1);
    Lines lines = run.lines();
    // Two lines are the fewest either outcome prints: the success line, or the error and stop
    // lines.
    ASSERT_GE(lines.size(), 2u);
    if (c.converts) {
      EXPECT_EQ(lines.back(), "Files converted: 1 of 1");
      EXPECT_EQ(written(), Lines{"result.pcx"});
      // Removing result.pcx keeps the next case's check of out/ exact.
      EXPECT_EQ(unlink((out() + "result.pcx").c_str()), 0);
    } else {
      EXPECT_EQ(lines[lines.size() - 2], "[ERROR] Unable to convert the file!");
      EXPECT_EQ(lines.back(), "Conversion stopped");
      // A failed file leaves nothing in out/, not even a partial picture.
      EXPECT_TRUE(written().empty());
    }
  }
}

TEST_F(OutputFilesTest, theOutputFileCanTakeTheInputFilesTimeOrAFixedOne) {
  std::string input = folder.file("photo.jpg");
  writeFile(input, readFile(dataFile("testorig.jpg")));
  // The half second checks that nanoseconds are copied along with seconds.
  ASSERT_EQ(runShell("touch -m -d '2001-02-03 04:05:06.5' " + shellQuote(input)).status, 0);
  auto modified = [](const std::string& path) {
    struct stat st;
    stat(path.c_str(), &st);
    return st.st_mtim;
  };
  ASSERT_TRUE(convert(input, {"--file-timestamp=original"}));
  EXPECT_EQ(modified(out() + "photo.pcx").tv_sec, modified(input).tv_sec);
  EXPECT_EQ(modified(out() + "photo.pcx").tv_nsec, modified(input).tv_nsec);

  // A custom time counts seconds of local time: 2020-01-02 03:04:05 here.
  ASSERT_TRUE(convert(input, {"--file-timestamp=custom", "--file-timestamp-custom=1577934245"}));
  // date -r prints the file's time as local time, which the custom value counts in.
  EXPECT_EQ(runShell("date -r " + shellQuote(out() + "photo.pcx") + " '+%F %T'").out, "2020-01-02 03:04:05\n");

  time_t before = time(nullptr);
  ASSERT_TRUE(convert(input, {"--file-timestamp=current"}));
  // The current time can only be bounded from below.
  EXPECT_GE(modified(out() + "photo.pcx").tv_sec, before);
}

TEST_F(OutputFilesTest, anExistingFileIsReplacedOnlyByACompleteNewOne) {
  std::string input = dataFile("testorig.jpg");
  std::string target = out() + "testorig.pcx";
  writeFile(target, "old content");
  // Even a read-only existing file is replaced by the complete new picture.
  chmod(target.c_str(), 0444);
  ASSERT_TRUE(convert(input));
  EXPECT_EQ(decodePcx(target).width, 227);

  // A write that fails (here the file size limit) leaves the old file as it was.
  writeFile(target, "old content");
  // The file-size limit is far below this picture's PCX size, so the write fails partway through.
  RunResult limited = runShell("ulimit -f 8; " + shellQuote(ZORVANE_BINARY) + " -d -i " + shellQuote(input) + " -o " +
                               shellQuote(out()));
  EXPECT_EQ(limited.status, 1);
  EXPECT_NE(limited.out.find("[ERROR] Unable to convert the file!"), std::string::npos);
  EXPECT_EQ(readFile(target), "old content");
  // The failed write leaves no other file beside the old one.
  EXPECT_EQ(written(), Lines{"testorig.pcx"});
}

TEST_F(OutputFilesTest, aFolderWithTheOutputNameIsLeftAlone) {
  mkdir((out() + "testorig.pcx").c_str(), 0777);
  Streams run = runZorvaneApart({"-d", "-i", dataFile("testorig.jpg"), "-o", out()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("[ERROR] Unable to convert the file!"), std::string::npos);
  // The error names the full output path on standard error, and the folder is neither removed nor
  // replaced.
  EXPECT_EQ(run.err, "zorvane: " + out() + "testorig.pcx: Is a directory\n");
  EXPECT_EQ(written(), Lines{"testorig.pcx"});
  EXPECT_TRUE(exists(out() + "testorig.pcx/."));
}

TEST_F(OutputFilesTest, twoRunsSideBySideBothConvert) {
  std::string command = shellQuote(ZORVANE_BINARY) + " -q -i " + shellQuote(dataFile("testorig.jpg")) + " -o " +
                        shellQuote(out()) + " --filename-mask=";
  RunResult both =
      runShell("(" + command + "a.%ext% & " + command + "b.%ext% & wait %1; echo $?; wait %2; echo $?) 2>&1");
  EXPECT_EQ(both.out, "0\n0\n");
  EXPECT_EQ(written(), (Lines{"a.pcx", "b.pcx"}));
}

TEST_F(OutputFilesTest, relativeOutputFoldersLieInTheProgramsFolder) {
  std::string program = ZORVANE_BINARY;
  // Keeps the program's folder with its trailing slash.
  std::string programFolder = program.substr(0, program.rfind('/') + 1);
  // The process id keeps the name apart from other runs of this test.
  std::string name = "relative-" + std::to_string(getpid());
  ASSERT_EQ(mkdir((programFolder + name).c_str(), 0777), 0);
  // "./name" is resolved against the program's folder, not the current directory, so out/ stays
  // empty.
  EXPECT_TRUE(convert(dataFile("testorig.jpg"), {"-o", "./" + name}));
  EXPECT_TRUE(exists(programFolder + name + "/testorig.pcx"));
  EXPECT_TRUE(written().empty());
  // An input without a folder part and no output option: the program's folder.
  writeFile(folder.file(name + ".jpg"), readFile(dataFile("testorig.jpg")));
  // Run from the temporary folder with a bare input name and no -o, the output lands in the
  // program's folder under the input's base name.
  RunResult run = runShell("cd " + shellQuote(folder.path) + " && " + shellQuote(program) + " -q -i " + name + ".jpg");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(exists(programFolder + name + ".pcx"));
  // These files lie outside the temporary folder, so they are removed explicitly.
  runShell("rm -rf " + shellQuote(programFolder + name) + " " + shellQuote(programFolder + name + ".pcx"));
}

}  // namespace
