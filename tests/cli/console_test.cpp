// The console face through the real program: its lines, their order, its
// exit status and the files it writes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/support.h"

namespace {

// The four lines every non-quiet run prints first. The last of them holds a single space.
const Lines banner = {"Lumavex JPG to PCX 2.5", "Copyright (c) 2026 Lumavex. All rights reserved.",
                      "https://www.lumavex.example/", " "};

// Strips the banner only when the lines begin with it exactly. Anything else comes back unchanged,
// such as quiet output or fewer than four lines, so failures still show the whole text.
Lines withoutBanner(const Lines& lines) {
  if (lines.size() < banner.size() || !std::equal(banner.begin(), banner.end(), lines.begin())) return lines;
  return Lines(lines.begin() + static_cast<long>(banner.size()), lines.end());
}

// Fixture: copies the test JPEG into the temporary folder and creates out/ beside it. written()
// lists out/ with ls -A, so hidden files show too.
struct ConsoleTest : testing::Test {
  TempFolder folder;
  std::string photo;  // an odd-sized JPEG
  void SetUp() override {
    // The inner dot and the upper-case extension show that only the last extension is replaced:
    // Holiday.Photo.JPG is saved as Holiday.Photo.pcx.
    photo = folder.file("Holiday.Photo.JPG");
    writeFile(photo, readFile(dataFile("testorig.jpg")));
    mkdir(folder.file("out").c_str(), 0777);
  }
  // The output folder with its trailing "/". Saved paths are this plus the file name.
  std::string out() const { return folder.file("out/"); }
  Lines written() const {
    // ls prints one name per line in sorted order, which the expected lists follow.
    RunResult listing = runShell("ls -A " + shellQuote(out()));
    return listing.lines();
  }
};

TEST_F(ConsoleTest, aDebugRunReportsEveryStepInOrder) {
  // The output folder is given without "/": the "Output:" line repeats it as typed, while the
  // saved path has the slash. The Apart runner keeps standard output and standard error separate,
  // so a successful debug run can be shown to write nothing to standard error.
  Streams run = runZorvaneApart({"-i", photo, "-o", folder.file("out"), "-d"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  Lines lines = run.lines();
  ASSERT_GE(lines.size(), banner.size());
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4), banner);
  EXPECT_EQ(withoutBanner(lines), (Lines{
                                      "Preparing...",
                                      "Input: " + photo,
                                      "Output: " + folder.file("out"),
                                      "Conversion: pcx",
                                      "PCX BPP: 0",
                                      "Flip Horizontal: 0",
                                      "Flip Vertical: 0",
                                      "Greyscale: 0",
                                      "Frame: none",
                                      "Watermark: none",
                                      "Filename Mask: %filename%.%ext%",
                                      "File Timestamp: current",
                                      "Keep Subfolders: 1",
                                      "Importing...",
                                      "Import complete, new files added: 1",
                                      "Converting...",
                                      "Processing: " + photo,
                                      "File Format: JPEG/JFIF",
                                      "[OK] Saving As: " + out() + "Holiday.Photo.pcx",
                                      "Conversion complete",
                                      "Files converted: 1 of 1",
                                  }));
}

// Options are given out of order but reported in a fixed order: rotation type comes before
// rotation. Options left unset show their defaults, such as the height unit "pixels" beside a
// width in percent and the y offset 10. Comparison starts at the first expected line and ends at
// "Importing...".
TEST_F(ConsoleTest, theReportShowsEveryGroupOfOptions) {
  writeFile(folder.file("mark.png"), "not empty");
  // clang-format off
  RunResult run = runZorvane({"-i", photo, "-o", out(), "-d", "--rotation=90", "--rotation-type=advanced",
                              "--rotation-back-color=ff0000", "--width=50", "--width-unit=percent", "--height=40",
                              "--keep-aspect-ratio", "--resize-type=largeimages", "--resize-algorithm=lanczos",
                              "--flip-vertical", "--brightness=-5", "--contrast=10", "--gamma=1.5", "--greyscale",
                              "--threshold=128", "--dither=cluster8", "--fr-solid-left=3", "--fr-solid-top-color=00FF00",
                              "--fr-solid-opacity=128", "--wm-image=" + folder.file("mark.png"),
                              "--wm-image-position=topleft", "--wm-image-x-offset=-4", "--file-timestamp=custom",
                              "--file-timestamp-custom=1000", "--no-subfolders", "--filename-mask=%n%.%ext%"});
  Lines lines = withoutBanner(run.lines());
  Lines expected = {
      "Image Rotation Type: advanced", "Image Rotation: 90", "Image Rotation Back Color: ff0000",
      "Width: 50 percent", "Height: 40 pixels", "Keep Aspect Ratio: 1", "Image Resize Type: largeimages",
      "Image Resize Algorithm: lanczos", "Flip Horizontal: 0", "Flip Vertical: 1", "Brightness: -5", "Contrast: 10",
      "Gamma: 1.50", "Invert: 0", "Greyscale: 1", "Image Threshold: 128", "Image Dithering Algorithm: cluster8",
      "Frame: solid", "Frame left: 3", "Frame right: 0", "Frame top: 0", "Frame bottom: 0",
      "Frame left color: 000000", "Frame right color: 000000", "Frame top color: 00FF00",
      "Frame bottom color: 000000", "Frame opacity: 128", "Watermark: image",
      "Watermark image: " + folder.file("mark.png"), "Watermark greyscale: 0", "Watermark opacity: 255",
      "Watermark boundary: image", "Watermark position: topleft", "Watermark offset (x/y): -4/10",
      "Watermark rotation: 0", "Watermark size/mode: fixed", "Filename Mask: %n%.%ext%", "File Timestamp: custom",
      "Custom Timestamp: 1000", "Keep Subfolders: 0", "Importing..."};
  // clang-format on
  auto first = std::find(lines.begin(), lines.end(), expected.front());
  // On failure the whole standard output is printed, to show what came instead.
  ASSERT_NE(first, lines.end()) << run.out;
  // The slice is clamped to the lines left, so a report that ends early fails on its content
  // instead of reading past the end.
  EXPECT_EQ(Lines(first, first + std::min<long>(lines.end() - first, static_cast<long>(expected.size()))), expected);
}

// Options left unset show their defaults: font Arial, size 14, colour FFFFFF, position
// bottomright, offset 10/10. The text is reported with %filename% unexpanded.
TEST_F(ConsoleTest, theTextWatermarkReportNamesItsSettings) {
  RunResult run =
      runZorvane({"-i", photo, "-o", out(), "-d", "--wm-text=Hello %filename%", "--wm-font-style=bolditalic",
                  "--wm-font-effect=strikethrought", "--wm-text-alignment=center", "--wm-text-boundary=frame"});
  Lines lines = withoutBanner(run.lines());
  // clang-format off
  Lines expected = {"Watermark: text", "Watermark text: Hello %filename%", "Watermark font: Arial",
                    "Watermark font size: 14", "Watermark font leading: 0", "Watermark font color: FFFFFF",
                    "Watermark font style: bolditalic", "Watermark font effect: strikethrought",
                    "Watermark text antialiasing: 0", "Watermark text alignment: center",
                    "Watermark text padding: 0", "Watermark text opacity: 255", "Watermark background color: 000000",
                    "Watermark background opacity: 1", "Watermark boundary: frame", "Watermark position: bottomright",
                    "Watermark offset (x/y): 10/10", "Watermark rotation: 0", "Watermark size/mode: fixed"};
  // clang-format on
  auto first = std::find(lines.begin(), lines.end(), expected.front());
  ASSERT_NE(first, lines.end()) << run.out;
  EXPECT_EQ(Lines(first, first + std::min<long>(lines.end() - first, static_cast<long>(expected.size()))), expected);
}

// A quiet run that succeeds prints nothing on either stream and writes exactly one file.
TEST_F(ConsoleTest, aQuietSuccessfulRunPrintsNothing) {
  Streams run = runZorvaneApart({"-q", "-i", photo, "-o", out()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(written(), Lines{"Holiday.Photo.pcx"});
}

// Each case runs twice, once with -q appended. Without -q the output is the banner, one more line
// and the error line. With -q it is the error line alone. Either way standard error carries one
// "zorvane: " line with the cause and the status is 1. At the end, out/ is empty and the temporary
// folder holds no file whose name begins with zorvane.
TEST_F(ConsoleTest, everyFailedCheckPrintsItsErrorLineAndItsCauseAndConvertsNothing) {
  writeFile(folder.file("empty.jpg"), "");
  // A real JPEG without an extension, refused by its name before its content is looked at.
  writeFile(folder.file("noextension"), readFile(photo));
  writeFile(folder.file("mark.png"), "");
  // A folder whose name passes the extension test.
  mkdir(folder.file("folder.jpg").c_str(), 0777);
  // folder.path ends in "/", so f + "name" names a file inside it.
  const std::string& f = folder.path;
  const struct Case {
    Lines args;
    const char* error;
    std::string cause;  // the line on standard error, after "zorvane: "
  } cases[] = {
      {{"-i", f + "noextension"}, "Error: Invalid input file", f + "noextension: no extension in the file name"},
      {{"-i", f + "missing.jpg"}, "Error: Invalid input file", f + "missing.jpg: No such file or directory"},
      {{"-i", f + "folder.jpg"}, "Error: Invalid input file", f + "folder.jpg: Is a directory"},
      {{"-i", f + "empty.jpg"}, "Error: Invalid input file", f + "empty.jpg: empty file"},
      {{"-i", photo, "-o", "../somewhere"},
       "Error: Incorrect output folder",
       "--output: ../somewhere: a relative output folder may not begin with \"..\""},
      {{"-i", photo, "-o", f + "missing"},
       "Error: Invalid output folder",
       "--output: " + f + "missing/: No such file or directory"},
      {{"-i", photo, "-o", photo}, "Error: Invalid output folder", "--output: " + photo + "/: Not a directory"},
      {{"-i", photo, "-c", "PCX"}, "Error: Invalid conversion type", "--conversion: PCX: not an output format (pcx)"},
      {{"-i", photo, "--conversion=png"},
       "Error: Invalid conversion type",
       "--conversion: png: not an output format (pcx)"},
      {{"-i", photo, "--pcx-bpp=8"},
       "Error: Invalid pcx-bpp value",
       "--pcx-bpp: 8 is not a bit depth of pcx files (0 for auto, 24)"},
      {{"-i", photo, "--width=100"}, "Error: Invalid height value", "--height: 0 is no size to resize to"},
      {{"-i", photo, "--height=100"}, "Error: Invalid width value", "--width: 0 is no size to resize to"},
      {{"-i", photo, "--width=0", "--height=5"}, "Error: Invalid width value", "--width: 0 is no size to resize to"},
      {{"-i", photo, "--brightness=101"},
       "Error: Invalid brightness value",
       "--brightness: 101 lies outside -100..100"},
      {{"-i", photo, "--contrast=-101"}, "Error: Invalid contrast value", "--contrast: -101 lies outside -100..100"},
      {{"-i", photo, "--gamma=10"}, "Error: Invalid gamma value", "--gamma: 10 lies outside 0.01..9.99"},
      {{"-i", photo, "--gamma=0.009"}, "Error: Invalid gamma value", "--gamma: 0.009 lies outside 0.01..9.99"},
      {{"-i", photo, "--gamma=nan"}, "Error: Invalid gamma value", "--gamma: not a number"},
      {{"-i", photo, "--wm-image=" + f + "mark.png"},
       "Error: Invalid watermark image",
       "--wm-image: " + f + "mark.png: empty file"},
      {{"-i", photo, "--wm-image=" + f + "missing.png"},
       "Error: Invalid watermark image",
       "--wm-image: " + f + "missing.png: No such file or directory"},
  };
  for (const Case& c : cases) {
    for (bool quiet : {false, true}) {
      Lines args = c.args;
      if (quiet) args.push_back("-q");
      std::string trace;
      for (const std::string& arg : args) trace += arg + " ";
      SCOPED_TRACE(trace);
      Streams run = runZorvaneApart(args);
      Lines lines = run.lines();
      EXPECT_EQ(run.status, 1);
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.back(), c.error);
      // banner.size() + 2 is the four banner lines, one line before the error, and the error
      // itself.
      EXPECT_EQ(lines.size(), quiet ? 1u : banner.size() + 2);
      EXPECT_EQ(run.err, "zorvane: " + c.cause + "\n");
    }
  }
  // grep -c prints the count of matching names, and "0" means none.
  EXPECT_TRUE(written().empty());
  EXPECT_EQ(runShell("ls -A " + shellQuote(folder.path) + " | grep -c '^zorvane'").out, "0\n");
}

// Each bound named in the range messages is accepted, such as gamma 0.01 and 9.99. The short
// option -c also takes its value after "=". A width of -5 passes as long as a height is given.
TEST_F(ConsoleTest, valuesAtTheEdgeOfTheirRangePass) {
  for (const char* option : {"--gamma=0.01", "--gamma=9.99", "--brightness=-100", "--contrast=100", "--pcx-bpp=24",
                             "--pcx-bpp=0", "-c=pcx", "--width=-5"}) {
    SCOPED_TRACE(option);
    Lines args = {"-q", "-i", photo, "-o", out(), option};
    // A width alone fails with "Invalid height value", so the -5 case adds a height.
    if (std::string(option) == "--width=-5") args.push_back("--height=5");
    EXPECT_EQ(runZorvane(args).status, 0);
  }
}

// A .png name is refused even though its content is the JPEG. A .txt is refused as a file list.
// Both end with zero files imported, status 1 and the cause on standard error. In quiet mode the
// last two lines are still printed.
TEST_F(ConsoleTest, filesThatAreNoJpegPicturesAreNotImported) {
  writeFile(folder.file("picture.png"), readFile(photo));
  writeFile(folder.file("list.txt"), "x");
  const struct Case {
    const char* name;
    const char* cause;
  } cases[] = {
      {"picture.png", "not a JPEG file name (.jpeg, .jpe, .jpg, .jif)"},
      {"list.txt", "file lists are not read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Streams run = runZorvaneApart({"-i", folder.file(c.name), "-o", out()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(withoutBanner(run.lines()),
              (Lines{"Preparing...", "Importing...", "Import complete, new files added: 0", "Conversion stopped",
                     "No input file(s) found. Please, add valid file(s) and try again!"}));
    EXPECT_EQ(run.err, "zorvane: " + folder.file(c.name) + ": " + c.cause + "\n");
    RunResult quiet = runZorvane({"-q", "-i", folder.file(c.name), "-o", out()});
    EXPECT_EQ(quiet.lines(),
              (Lines{"Conversion stopped", "No input file(s) found. Please, add valid file(s) and try again!"}));
  }
}

TEST_F(ConsoleTest, aPictureThatIsNoJpegFailsInTheWorker) {
  // The .png content under a .jpg name is made with djpeg and pnmtopng, which must be installed.
  // It passes the name check and fails only in the worker, which prints the detected format before
  // the error.
  ASSERT_EQ(runShell("djpeg -pnm " + shellQuote(photo) + " | pnmtopng > " + shellQuote(folder.file("p.jpg"))).status,
            0);
  RunResult run = runZorvane({"-i", folder.file("p.jpg"), "-o", out(), "-d"});
  EXPECT_EQ(run.status, 1);
  Lines lines = run.lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(Lines(lines.end() - 4, lines.end()), (Lines{"Processing: " + folder.file("p.jpg"), "File Format: PNG",
                                                        "[ERROR] Unable to convert the file!", "Conversion stopped"}));
  Streams quiet = runZorvaneApart({"-q", "-i", folder.file("p.jpg"), "-o", out()});
  EXPECT_EQ(quiet.out, "Conversion stopped\n");
  // The quiet cause names the file's first two bytes.
  EXPECT_EQ(quiet.err, "zorvane: " + folder.file("p.jpg") + ": not a JPEG file: starts with 0x89 0x50\n");
  EXPECT_TRUE(written().empty());
}

// Parameter errors exit with 2, not the 1 of failed checks. Standard output holds only the error
// line, with no banner, so the scan stops before anything is printed. The last case shows -q does
// not hide the error line.
TEST_F(ConsoleTest, parameterErrorsStopTheScanAndNameTheOption) {
  const struct Case {
    Lines args;
    const char* error;
    const char* cause;  // the line on standard error, after "zorvane: "
  } cases[] = {
      {{"-i"}, "Error: Incorrect number of parameters", "-i: a value is missing"},
      {{"-i", "-q"}, "Error: Incorrect number of parameters", "-i: -q: a value may not begin with \"-\""},
      {{"--input"}, "Error: Incorrect number of parameters", "--input: a value is missing"},
      {{"--input="}, "Error: Incorrect number of parameters", "--input: a value is missing"},
      {{"-o", "/tmp", "-c"}, "Error: Incorrect number of parameters", "-c: a value is missing"},
      {{"-i", "a.jpg", "--width=--5"},
       "Error: Incorrect number of parameters",
       "--width: --5: a value may not begin with \"--\""},
      {{"-i", "a.jpg", "--profile="}, "Error: Incorrect number of parameters", "--profile: a value is missing"},
      {{"-i", "a.jpg", "--profile=/no/such/profile.ini"},
       "Error: Invalid profile file",
       "--profile: /no/such/profile.ini: No such file or directory"},
      {{"--profile=/no/such/profile.ini", "-i", "a.jpg"},
       "Error: Invalid profile file",
       "--profile: /no/such/profile.ini: No such file or directory"},
      {{"-q", "-p", "--width"}, "Error: Incorrect number of parameters", "--width: a value is missing"},
  };
  for (const Case& c : cases) {
    // The first one or two arguments name the case in the trace.
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    Streams run = runZorvaneApart(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, std::string(c.error) + "\n");
    EXPECT_EQ(run.err, "zorvane: " + std::string(c.cause) + "\n");
  }
}

// A profile must be a regular file below a size limit. The 5 MiB file (5 << 20 = 5242880 bytes) is
// refused, while the 3 MiB one (3145728 bytes) is read. timeout 60 ends the run if a refusal is
// missing, and </dev/null keeps standard input away from the terminal.
TEST_F(ConsoleTest, aProfileThatIsNoRegularFileOfAFewMegabytesIsRefused) {
  std::string fifo = folder.file("fifo.ini");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Past the [CLI] line, a valid option is followed by a long run of ";" padding.
  writeFile(folder.file("large.ini"), "[CLI]\n--flip-vertical\n" + std::string(5 << 20, ';'));
  const struct Case {
    std::string profile;
    const char* cause;
  } cases[] = {
      {fifo, "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {folder.file("large.ini"), "file too large"},
      {folder.path, "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    // Without the refusal, a fifo waits for ever and /dev/zero fills the memory.
    Streams run = runShellApart("timeout 60 " + shellQuote(ZORVANE_BINARY) + " -i " + shellQuote(photo) +
                                " --profile=" + shellQuote(c.profile) + " </dev/null");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "Error: Invalid profile file\n");
    EXPECT_EQ(run.err, "zorvane: --profile: " + c.profile + ": " + c.cause + "\n");
  }
  // A long profile below the limit is read.
  writeFile(folder.file("long.ini"), "[CLI]\n--filename-mask = long.%ext%\n" + std::string(3 << 20, ';'));
  // The mask from the long profile names the output, so the file was read and applied.
  EXPECT_EQ(runZorvane({"-q", "-i", photo, "-o", out(), "--profile=" + folder.file("long.ini")}).status, 0);
  EXPECT_EQ(written(), Lines{"long.pcx"});
}

// 2>&1 comes before the redirection, so standard error goes to the captured stream and only
// standard output reaches /dev/full or the closed descriptor. A failed write exits with 1. That
// holds even after a parameter error, whose own status is 2. A quiet run that prints nothing exits
// with 0.
TEST_F(ConsoleTest, aWriteErrorOnStandardOutputFailsTheRun) {
  const struct Case {
    Lines args;
    const char* redirection;
    const char* error;  // on standard error; "" for none
  } cases[] = {
      {{"-h"}, ">/dev/full", "zorvane: write error: No space left on device\n"},
      {{"-v"}, ">/dev/full", "zorvane: write error: No space left on device\n"},
      {{"-v"}, ">&-", "zorvane: write error: Bad file descriptor\n"},
      {{"-i", photo, "-o", out()}, ">/dev/full", "zorvane: write error: No space left on device\n"},
      {{"-i", "-p"},
       ">/dev/full",
       "zorvane: -i: -p: a value may not begin with \"-\"\nzorvane: write error: No space left on device\n"},
      // Nothing printed, nothing lost.
      {{"-q", "-i", photo, "-o", out()}, ">/dev/full", ""},
  };
  for (const Case& c : cases) {
    std::string command = shellQuote(ZORVANE_BINARY) + quotedArguments(c.args);
    command += std::string(" </dev/null 2>&1 ") + c.redirection;
    SCOPED_TRACE(command);
    RunResult run = runShell(command);
    // A non-empty expected error text means status 1; an empty one means 0.
    EXPECT_EQ(run.status, c.error[0] ? 1 : 0);
    EXPECT_EQ(run.out, c.error);
  }
}

// ulimit values are in KiB: a stack limit of about 2 GB against an address space of about 1 GB.
// Creating the worker thread then fails. The run prints "Conversion stopped" right after
// "Converting...", exits with 1 and writes nothing.
TEST_F(ConsoleTest, aWorkerThreadThatCannotStartEndsTheRunAsFailed) {
#ifdef ZORVANE_SANITIZE
  GTEST_SKIP() << "the sanitizers' shadow memory needs more address space than the limit allows";
#endif
  // A thread's stack is as large as the stack limit, which here does not fit
  // into the address space left.
  Streams run = runShellApart("ulimit -s 2000000 && ulimit -v 1000000 && " + shellQuote(ZORVANE_BINARY) + " -i " +
                              shellQuote(photo) + " -o " + shellQuote(out()) + " -d </dev/null");
  EXPECT_EQ(run.status, 1);
  Lines lines = run.lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(Lines(lines.end() - 2, lines.end()), (Lines{"Converting...", "Conversion stopped"}));
  EXPECT_EQ(run.err, "zorvane: " + photo + ": cannot start the conversion thread: Resource temporarily unavailable\n");
  EXPECT_TRUE(written().empty());
}

// -v and the help options count only as the first argument. Their names are matched regardless of
// case, and a value after "=" is ignored. Help prints 36 lines and converts nothing, even with -i
// given.
TEST_F(ConsoleTest, helpAndVersionAnswerOnlyInFirstPlace) {
  RunResult version = runZorvane({"-v", "-i", photo});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "2.5\n");
  EXPECT_EQ(runZorvane({"--VERSION"}).out, "2.5\n");

  for (const char* help : {"-h", "-?", "--help", "--Help=please"}) {
    RunResult run = runZorvane({help, "-i", photo});
    EXPECT_EQ(run.status, 0);
    Lines lines = run.lines();
    ASSERT_EQ(lines.size(), 36u) << help;
    EXPECT_EQ(lines[1], "Usage: zorvane -i <filename> [options]");
    EXPECT_EQ(lines[6], "  zorvane -i /tmp/example.jpg -o /tmp/converted --jpg-quality=95");
    EXPECT_EQ(lines[35], "  -v, --version             Display version information and exit");
  }
  EXPECT_TRUE(written().empty());

  // Anywhere else they are ignored like any stray word.
  RunResult run = runZorvane({"-q", "-i", photo, "-o", out(), "-h", "-v", "stray", "--unknown=1"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(written(), Lines{"Holiday.Photo.pcx"});
}

TEST_F(ConsoleTest, pauseAsksForAKeyAndReturnsWithoutATerminal) {
  // Standard input holds "x" and is no terminal. The prompt is printed even under -q, and the run
  // exits with 0.
  RunResult run = runZorvane({"-q", "-p", "-i", photo, "-o", out()}, "x");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Press any key to exit.\n");
}

TEST_F(ConsoleTest, parametersWithoutAnInputFileConvertNothing) {
  // -q alone, a bare path without -i, or options without -i all print nothing, exit non-zero and
  // write no file.
  for (Lines args : {Lines{"-q"}, Lines{photo}, Lines{"-o", out(), "--width=5"}}) {
    RunResult run = runZorvane(args);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.status, 0);
  }
  EXPECT_TRUE(written().empty());
}

// A profile's options apply where --profile stands among the arguments. A mask given before it is
// overridden by the profile, and one given after it overrides the profile. Quotes around a profile
// value are removed. --flip-vertical = 0 still reports 1, so the flag is set by being present.
TEST_F(ConsoleTest, aProfileSetsOptionsInItsPlaceAmongTheParameters) {
  writeFile(folder.file("profile.ini"), "[CLI]\n--filename-mask = \"from-profile.%ext%\"\n--flip-vertical = 0\n");
  RunResult run = runZorvane(
      {"-d", "-i", photo, "-o", out(), "--filename-mask=before.%ext%", "--profile=" + folder.file("profile.ini")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(written(), Lines{"from-profile.pcx"});
  Lines lines = run.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Flip Vertical: 1"), lines.end());
  runZorvane(
      {"-q", "-i", photo, "-o", out(), "--profile=" + folder.file("profile.ini"), "--filename-mask=after.%ext%"});
  // The second run adds after.pcx, and the file from the first run stays.
  EXPECT_EQ(written(), (Lines{"after.pcx", "from-profile.pcx"}));
}

TEST_F(ConsoleTest, theMaskNamesTheOutputFile) {
  // [U] upper-cases a placeholder's value. %n% is the file counter padded to five digits, 00001
  // for the first file.
  RunResult run = runZorvane({"-i", photo, "-o", out(), "-d", "--filename-mask=%FILENAME[U]%-%n%.%EXT[U]%"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(written(), Lines{"HOLIDAY.PHOTO-00001.PCX"});
}

}  // namespace
