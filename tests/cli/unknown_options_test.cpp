// Misspelt long options: still ignored, but named on standard error with
// the option they most likely stand for, on the command line and in
// profiles; standard output and the exit status stay as they were.
#include "cli/unknown_options.h"

#include <gtest/gtest.h>

#include "support/support.h"

namespace {

TEST(UnknownOptions, aNameNoOptionHasIsNamedWithTheNearestOption) {
  const struct Case {
    const char* written;
    bool inProfile;  // a profile's key, compared with the names a profile gives
    const char* note;
  } cases[] = {
      {"--widht", false, "unknown option --widht, ignored (did you mean --width?)"},
      {"--WDITH", false, "unknown option --WDITH, ignored (did you mean --width?)"},
      {"--hieght", false, "unknown option --hieght, ignored (did you mean --height?)"},
      {"--ouput", false, "unknown option --ouput, ignored (did you mean --output?)"},
      {"--wm-txt", false, "unknown option --wm-txt, ignored (did you mean --wm-text?)"},
      {"--fr-solid-opacty", false, "unknown option --fr-solid-opacty, ignored (did you mean --fr-solid-opacity?)"},
      {"--pcx-bbp", false, "unknown option --pcx-bbp, ignored (did you mean --pcx-bpp?)"},
      // Profiles spell this one differently; each takes only its own spelling.
      {"--wm-solid-opacity", false, "unknown option --wm-solid-opacity, ignored (did you mean --fr-solid-opacity?)"},
      {"--fr-solid-opacity", true, "unknown option --fr-solid-opacity, ignored (did you mean --wm-solid-opacity?)"},
      {"--xyz", false, "unknown option --xyz, ignored"},
      {"--colour", false, "unknown option --colour, ignored"},
      {"--widht", true, "unknown option --widht, ignored (did you mean --width?)"},
      {"width", true, "unknown option width, ignored (did you mean --width?)"},
      {"colour", true, "unknown option colour, ignored"},
      // What only the command line reads.
      {"--input", true, "option --input is not read from a profile, ignored"},
      {"--PROFILE", true, "option --PROFILE is not read from a profile, ignored"},
      {"--quiet", true, "option --quiet is not read from a profile, ignored"},
      // What the command line reads, and what is no long option, says nothing.
      {"--width", false, ""},
      {"--Dither", false, ""},
      {"--input", false, ""},
      {"--help", false, ""},
      {"-x", false, ""},
      {"stray", false, ""},
      {"--", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.written) + (c.inProfile ? " in a profile" : ""));
    EXPECT_EQ(c.inProfile ? profileNote(c.written) : commandLineNote(c.written), c.note);
  }
}

TEST(UnknownOptions, theRunIsTheSameBesideTheLinesOnStandardError) {
  TempFolder folder;
  std::string profile = folder.file("settings.ini");
  writeFile(profile, "[CLI]\n--widht = 32\n--width = 40\nheight = 30\n--height = 30\n--input = /etc/passwd\n");
  const Lines converted = {"-d", "-i", dataFile("testorig.jpg"), "-o", folder.path, "--filename-mask=a.%ext%"};
  const struct Case {
    const char* what;
    Lines before, after;
    std::string err;
    bool resized = false;
  } cases[] = {
      {"a clean run", {}, {}, ""},
      {"the command line",
       {"--widht=32"},
       {"--Greyscal", "stray", "-x", "--zzzzqqq"},
       "zorvane: unknown option --widht, ignored (did you mean --width?)\n"
       "zorvane: unknown option --Greyscal, ignored (did you mean --greyscale?)\n"
       "zorvane: unknown option --zzzzqqq, ignored\n"},
      {"a profile",
       {"--profile=" + profile},
       {},
       "zorvane: " + profile +
           ": unknown option --widht, ignored (did you mean --width?)\n"
           "zorvane: " +
           profile +
           ": unknown option height, ignored (did you mean --height?)\n"
           "zorvane: " +
           profile + ": option --input is not read from a profile, ignored\n",
       true},
  };
  // Standard output as without the misspelt options; the profile resizes.
  Streams plain = runZorvaneApart(converted);
  Lines resized = converted;
  resized.insert(resized.end(), {"--width=40", "--height=30"});
  Streams plainResized = runZorvaneApart(resized);
  ASSERT_EQ(plain.status, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lines args = c.before;
    args.insert(args.end(), converted.begin(), converted.end());
    args.insert(args.end(), c.after.begin(), c.after.end());
    Streams run = runZorvaneApart(args);
    const Streams& expected = c.resized ? plainResized : plain;
    EXPECT_EQ(run.status, expected.status);
    EXPECT_EQ(run.out, expected.out);
    EXPECT_EQ(run.err, c.err);
  }
  // A scan that stops on a bad value names what it passed over first, and
  // its error and status stay.
  Streams stopped = runZorvaneApart({"-i", "a.jpg", "--widht=1", "--width=--5", "--hieght=1"});
  EXPECT_EQ(stopped.status, 2);
  EXPECT_EQ(stopped.out, "Error: Incorrect number of parameters\n");
  EXPECT_EQ(stopped.err,
            "zorvane: unknown option --widht, ignored (did you mean --width?)\n"
            "zorvane: --width: --5: a value may not begin with \"--\"\n");
}

}  // namespace
