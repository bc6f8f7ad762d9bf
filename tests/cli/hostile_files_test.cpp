// Hostile and damaged JPEG files through the console converter: each either
// converts to exactly the picture its data holds or fails cleanly, with the
// failure lines, its cause on standard error, exit status 1, nothing
// written, no temporary file left and the file that had the output name
// untouched.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/support.h"

namespace {

struct HostileFilesTest : testing::Test {
  TempFolder folder;
  std::string out() const { return folder.file("out/"); }
  void SetUp() override {
    mkdir(folder.file("out").c_str(), 0777);
    writeFile(out() + "result.pcx", "the file that was there");
  }
  Lines written() const { return runShell("ls -A " + shellQuote(out())).lines(); }
  // Converts, with `limits` (shell commands) set before; standard error
  // goes to `errors`.
  RunResult convert(const std::string& input, const Lines& extra = {}, const std::string& limits = "") {
    std::string command = shellQuote(ZORVANE_BINARY) + " -d -i " + shellQuote(input) + " -o " + shellQuote(out()) +
                          " --filename-mask=result.%ext%";
    command += quotedArguments(extra);
    std::string errorFile = folder.file("errors.txt");
    RunResult run =
        runShell((limits.empty() ? "" : limits + "; ") + command + " </dev/null 2>" + shellQuote(errorFile));
    errors = readFile(errorFile);
    return run;
  }
  void expectCleanFailure(const std::string& input, const Lines& extra = {}, const std::string& limits = "") {
    std::string before = readFile(out() + "result.pcx");
    RunResult run = convert(input, extra, limits);
    EXPECT_EQ(run.status, 1);
    Lines lines = run.lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "[ERROR] Unable to convert the file!");
    EXPECT_EQ(lines.back(), "Conversion stopped");
    EXPECT_EQ(written(), Lines{"result.pcx"});
    EXPECT_EQ(readFile(out() + "result.pcx"), before);
  }
  // A clean failure whose one line on standard error names the file and the cause.
  void expectRefusal(const std::string& input, const std::string& cause, const std::string& limits = "") {
    expectCleanFailure(input, {}, limits);
    EXPECT_EQ(errors, "zorvane: " + input + ": " + cause + "\n");
  }
  std::string errors;
  // Converts and returns the picture written, read by `reader`.
  Rgb converted(const std::string& input, Rgb (*reader)(const std::string&) = decodePcx) {
    RunResult run = convert(input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(written(), Lines{"result.pcx"});
    return reader(out() + "result.pcx");
  }
  // The file with its last `bytes` bytes cut off, written as a new file.
  std::string withoutEnd(const std::string& file, size_t bytes) {
    std::string jpeg = readFile(dataFile(file));
    std::string path = folder.file("cut-" + std::to_string(bytes) + "-" + fileName(file));
    writeFile(path, jpeg.substr(0, jpeg.size() - bytes));
    return path;
  }
  static std::string fileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }
};

TEST_F(HostileFilesTest, picturesWithMissingRowsFail) {
  // Each of these decodes to a picture with a part painted in, grey or
  // the last colour, and warnings the decoder reports only in part.
  for (const char* file :
       {"hostile/scan-cut-and-closed-after-junk-bytes.jpg", "hostile/restart-intervals-cut-before-rst4.jpg",
        "hostile/arithmetic-coded-header-claims-227x4000.jpg", "malformed/vips-truncated.jpg"}) {
    SCOPED_TRACE(file);
    expectCleanFailure(dataFile(file));
  }
  // A progressive picture cut between its scans and closed: no warning,
  // but its later scans' coefficients never arrive.
  std::string progressive = readFile(dataFile("testimgp.jpg"));
  size_t sixthScan = 0;
  for (int scan = 0; scan < 6; scan++) sixthScan = progressive.find("\xFF\xDA", sixthScan + 1);
  ASSERT_NE(sixthScan, std::string::npos);
  writeFile(folder.file("scans-missing.jpg"), progressive.substr(0, sixthScan) + "\xFF\xD9");
  expectCleanFailure(folder.file("scans-missing.jpg"));
}

TEST_F(HostileFilesTest, headersClaimingMoreThanTheDataHoldsFail) {
  // A few kilobytes claiming hundreds of megapixels; refused before the
  // picture is allocated (bench/run.sh shows the time and memory).
  for (const char* file : {"hostile/header-claims-30000x30000.jpg", "hostile/header-claims-40000x40000.jpg",
                           "hostile/arithmetic-coded-header-claims-30000x30000.jpg"}) {
    SCOPED_TRACE(file);
    expectCleanFailure(dataFile(file));
    // With stages that change the size, the same.
    expectCleanFailure(dataFile(file), {"--width=10", "--height=10"});
  }
}

TEST_F(HostileFilesTest, dataLackingOnlyItsEndMarkerConverts) {
  // Cameras and interrupted copies write such files; every pixel is there.
  const struct Case {
    const char* file;
    size_t cut;  // bytes cut from the end
  } cases[] = {
      {"testorig.jpg", 2},
      {"testorig.jpg", 1},
      {"testimgp.jpg", 2},
      {"testimgari.jpg", 2},
      {"pil_sample_rgb.jpg", 2},            // restart markers
      {"malformed/truncated_jpeg.jpg", 0},  // only the 0xFF of its end marker left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " less " + std::to_string(c.cut));
    std::string whole = folder.file("whole.jpg");
    writeFile(whole, readFile(dataFile(c.file)) + (c.cut == 0 ? "\xD9" : ""));
    expectSamePixels(converted(withoutEnd(c.file, c.cut)), decodeJpeg(whole));
  }
  // One byte more cut is a row's data lost.
  expectCleanFailure(withoutEnd("testorig.jpg", 3));
}

TEST_F(HostileFilesTest, exifBlocksThatCrashTheDecoderCostOnlyTheOrientation) {
  for (const char* file :
       {"hostile/exif-first-directory-at-offset-0.jpg", "hostile/exif-entry-count-one-bit-flipped.jpg"}) {
    SCOPED_TRACE(file);
    expectSamePixels(converted(dataFile(file)), decodeJpeg(dataFile(file)));
    // The watermark picture is loaded the same way.
    RunResult marked = convert(dataFile("testorig.jpg"), {std::string("--wm-image=") + dataFile(file)});
    EXPECT_EQ(marked.status, 0);
    EXPECT_EQ(decodePcx(out() + "result.pcx").width, 227);
  }
}

TEST_F(HostileFilesTest, aPictureWiderThanNetpbmReadsConverts) {
  // netpbm takes the window fields as signed and refuses this one.
  expectSamePixels(converted(dataFile("hostile/valid-40000x8.jpg"), readPcx),
                   decodeJpeg(dataFile("hostile/valid-40000x8.jpg")));
}

TEST_F(HostileFilesTest, aRunOutOfMemoryEndsWithTheFailureLines) {
#ifdef ZORVANE_SANITIZE
  GTEST_SKIP() << "an address-space limit leaves no room for the sanitizers' shadow memory";
#endif
  // Under an address-space limit the decoder's metadata reader throws where
  // it cannot allocate. From the lowest limit that converts a small file
  // on, every limit must give a conversion or the normal failure.
  auto limited = [&](const std::string& input, int kilobytes) {
    return runShell("ulimit -v " + std::to_string(kilobytes) + "; " + shellQuote(ZORVANE_BINARY) + " -d -i " +
                    shellQuote(input) + " -o " + shellQuote(out()) + " --filename-mask=limited.%ext% 2>&1");
  };
  int lowest = 16000;
  while (lowest < 200000 && limited(dataFile("testorig.jpg"), lowest).status != 0) lowest += 250;
  ASSERT_LT(lowest, 200000);
  for (const char* file : {"pil_sample_rgb.jpg", "orientation/Landscape_6.jpg"})
    for (int kilobytes = lowest; kilobytes < lowest + 8000; kilobytes += 250) {
      SCOPED_TRACE(std::string(file) + " " + std::to_string(kilobytes));
      RunResult run = limited(dataFile(file), kilobytes);
      Lines lines = run.lines();
      ASSERT_TRUE(run.status == 0 || run.status == 1) << run.out;
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.back(), run.status == 0 ? "Files converted: 1 of 1" : "Conversion stopped");
    }
}

// The reproducers of damaged and bombed files (tests/data/hostile/
// make-reproducers.sh makes each; the three DC bombs, 6 MB of zeros after
// their headers, are made here), with what must become of each.
struct Reproducer {
  const char* file;
  bool made;          // by the script at run time, not kept in tests/data
  const char* cause;  // "" for a file that converts
};
const char* const prematureEnd = "not a complete JPEG (premature end of data)";
const Reproducer reproducers[] = {
    {"hostile/luminance-ac-table-cut-out.jpg", false, "bad Huffman code in scan 1"},
    {"hostile/scan-bytes-overwritten.jpg", false, "bad Huffman code in scan 1"},
    {"hostile/arithmetic-coded-30000x30000-scan-ends-at-marker-0x2d.jpg", false, "unsupported marker 0x2d"},
    {"progressive-dc-only-30000x40000-grey.jpg", true, "not a complete JPEG (scans missing)"},
    {"progressive-dc-only-16000x16000-rgb.jpg", true, "not a complete JPEG (scans missing)"},
    {"progressive-dc-then-bad-ac-30000x40000-grey.jpg", true, "bad Huffman code in scan 2"},
    {"hostile/progressive-2080-scans.jpg", false, "more than 500 scans"},
    {"hostile/header-claims-30000x30000.jpg", false, prematureEnd},
    {"hostile/header-claims-40000x40000.jpg", false, prematureEnd},
    {"hostile/arithmetic-coded-header-claims-30000x30000.jpg", false, prematureEnd},
    {"hostile/arithmetic-coded-header-claims-227x4000.jpg", false, prematureEnd},
    {"hostile/arithmetic-coded-flat-8192x8192.jpg", false, ""},
    {"hostile/arithmetic-coded-flat-8192x8192-progressive.jpg", false, ""},
};

std::string reproducerPath(const Reproducer& r, const TempFolder& folder) {
  if (!r.made) return dataFile(r.file);
  std::string script = dataFile("hostile/make-reproducers.sh");
  std::string path = folder.file(r.file);
  if (!exists(path)) {
    EXPECT_EQ(runShell("sh " + shellQuote(script) + " " + shellQuote(folder.path) + " " + r.file).status, 0);
  }
  return path;
}

TEST_F(HostileFilesTest, everyReproducerEndsAsItMustWithItsCause) {
  TempFolder made;
  for (const Reproducer& r : reproducers) {
    SCOPED_TRACE(r.file);
    std::string input = reproducerPath(r, made);
    if (*r.cause) {
      expectRefusal(input, r.cause);
      continue;
    }
    // Converted pixel for pixel as djpeg decodes it, with nothing to say.
    expectSamePixels(converted(input), decodeJpeg(input));
    EXPECT_EQ(errors, "");
  }
}

TEST_F(HostileFilesTest, bombsAreRefusedForTheirCauseInAnAddressSpaceOf600Megabytes) {
#ifdef ZORVANE_SANITIZE
  GTEST_SKIP() << "an address-space limit leaves no room for the sanitizers' shadow memory";
#endif
  // The refusals come before the pictures are allocated, so a small limit
  // changes nothing about them (bench/run.sh prints their time and peak).
  TempFolder made;
  for (const Reproducer& r : reproducers) {
    if (!*r.cause) continue;
    SCOPED_TRACE(r.file);
    expectRefusal(reproducerPath(r, made), r.cause, "ulimit -v 614400");
  }
}

TEST_F(HostileFilesTest, wholePicturesInEveryCodingConvertToTheirPixels) {
  // Progressive, arithmetic-coded and restart-interval versions of the
  // photos, and all three together, each as djpeg decodes it.
  const char* const photos[] = {"testorig.jpg", "testimggray.jpg", "pil_sample_rgb.jpg", "orientation/Landscape_1.jpg"};
  const char* const codings[] = {"-progressive", "-arithmetic", "-restart 1", "-restart 2B",
                                 "-progressive -arithmetic -restart 1"};
  for (const char* photo : photos)
    for (const char* coding : codings) {
      SCOPED_TRACE(std::string(photo) + " " + coding);
      std::string version = folder.file("version.jpg");
      ASSERT_EQ(
          runShell(std::string("jpegtran ") + coding + " " + shellQuote(dataFile(photo)) + " > " + shellQuote(version))
              .status,
          0);
      expectSamePixels(converted(version), decodeJpeg(version));
      EXPECT_EQ(errors, "");
    }
}

}  // namespace
