// The desktop run takes its job from the main window's rows and checks it in
// its own order; each problem has its message and status bar rule.
#include "batch/desktop_run.h"

#include <gtest/gtest.h>

#include <functional>

#include "batch/job_state.h"
#include "batch/start_up.h"
#include "batch/worker.h"
#include "engine/watermark.h"
#include "i18n/language_table.h"
#include "settings/settings.h"
#include "support/support.h"

namespace {

struct DesktopRunTest : testing::Test {
  TempFolder folder;
  void SetUp() override {
    startUp(false);
    writeFile(folder.file("photo.jpg"), readFile(dataFile("testorig.jpg")));
    writeFile(folder.file("empty.jpg"), "");
    writeFile(folder.file("photo.png"), "not looked at");
  }
};

// The cases are ordered like the desktop's checks: input files, output folder, resize sizes,
// watermark font, watermark image. Cases that break two things at once show which check runs
// first. Only the first problem found is returned, with its argument.
TEST_F(DesktopRunTest, theFirstProblemInTheDesktopsOrderIsReported) {
  // The spaces around the path show that the input row is trimmed before it is checked; every case
  // that expects a later problem or Problem::None relies on this.
  const std::string photo = "  " + folder.file("photo.jpg") + " ";
  // The output row is given without its trailing slash. The missing-folder cases expect the
  // reported argument to end in "/", so the check appends one before testing the folder.
  const std::string out = folder.path.substr(0, folder.path.size() - 1);  // without its "/"
  // arrange runs after the settings are reset and sets up only what its case needs. problem and
  // argument are the Check the case expects back.
  const struct Case {
    const char* name;
    std::string input, output;
    std::function<void()> arrange;
    Problem problem;
    std::string argument;
  } cases[] = {
      {"nothing typed", "", out, [] {}, Problem::EmptyInputFiles, ""},
      {"a png", folder.file("photo.png"), out, [] {}, Problem::EmptyInputFiles, ""},
      {"an empty jpg", folder.file("empty.jpg"), out, [] {}, Problem::EmptyInputFiles, ""},
      {"no folder, and no input either", "", "", [] {}, Problem::EmptyInputFiles, ""},
      {"no folder", photo, "  ", [] {}, Problem::EmptyOutputFolder, ""},
      {"a missing folder, named with its /", photo, folder.file("missing"), [] {}, Problem::InvalidOutputFolder,
       folder.file("missing/")},
      {"a missing folder comes before the sizes", photo, folder.file("missing"),
       [] {
         // Both the folder and the width are bad here. InvalidOutputFolder is expected, so the
         // folder check comes before the size check.
         settings.doImageResize = 1;
         settings.imageWidth = 0;
       },
       Problem::InvalidOutputFolder, folder.file("missing/")},
      {"width 0", photo, out,
       [] {
         // With both sizes 0 the width is reported, so the width is checked before the height.
         settings.doImageResize = 1;
         settings.imageWidth = 0;
         settings.imageHeight = 0;
       },
       Problem::InvalidWidth, ""},
      {"height 0", photo, out,
       [] {
         // A valid width lets the check reach the height, and 0 fails there.
         settings.doImageResize = 1;
         settings.imageWidth = 640;
         settings.imageHeight = 0;
       },
       Problem::InvalidHeight, ""},
      {"width -5 passes", photo, out,
       [] {
         // Only 0 is refused: a negative width passes this check, since the case expects
         // Problem::None.
         settings.doImageResize = 1;
         settings.imageWidth = -5;
         settings.imageHeight = 480;
       },
       Problem::None, ""},
      {"a font nobody has", photo, out,
       [] {
         // doWatermark 1 is the mode that needs a loadable font. The font's name comes back as the
         // argument.
         settings.doWatermark = 1;
         settings.font = "No Such Font Anywhere";
       },
       Problem::InvalidWatermarkFont, "No Such Font Anywhere"},
      {"no watermark picture", photo, out,
       [] {
         // doWatermark 2 is the mode that needs a picture. An empty path gives
         // EmptyWatermarkImage, with no argument.
         settings.doWatermark = 2;
         settings.image = "";
       },
       Problem::EmptyWatermarkImage, ""},
      {"an empty watermark picture", photo, out,
       [this] {
         // Captures this because folder is a fixture member. A zero-byte file fails to load, and
         // its path becomes the argument.
         settings.doWatermark = 2;
         settings.image = folder.file("empty.jpg");
       },
       Problem::InvalidWatermarkImage, folder.file("empty.jpg")},
      {"all well", photo, out, [] {}, Problem::None, ""},
  };
  // resetSettings runs before each case, so one case's arrangement never carries into the next.
  // "pcx" is the output extension in every case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetSettings(false);
    c.arrange();
    // problem and argument are compared separately, so a failure shows which of the two differs.
    Check found = startDesktopJob(c.input, c.output, "pcx");
    EXPECT_EQ(found.problem, c.problem);
    EXPECT_EQ(found.argument, c.argument);
  }
}

// Spaces and a tab around the input row are trimmed. The folder row keeps its trailing "/" once
// its spaces are gone.
TEST_F(DesktopRunTest, theJobTakesTheTrimmedRowsAndTheFolderItsSlash) {
  // A Check tests false when nothing was found, so ASSERT_FALSE means the job was accepted.
  ASSERT_FALSE(startDesktopJob(" " + folder.file("photo.jpg") + "\t", " " + folder.path + " ", "pcx"));
  EXPECT_EQ(job.inputPath, folder.file("photo.jpg"));
  ASSERT_EQ(inputSet.size(), 1u);
  EXPECT_EQ(inputSet.begin()->first, folder.file("photo.jpg"));
  // A single file added from the desktop has no subfolder below a root.
  EXPECT_EQ(inputSet.begin()->second.subFolderText, "");
  EXPECT_EQ(job.outputFolder, folder.path);
  EXPECT_EQ(job.outputExtension, "pcx");

  // A missing JPEG passes here and fails when it is loaded; the set is
  // emptied first either way.
  ASSERT_FALSE(startDesktopJob(folder.file("new.JPG"), folder.path, "pcx"));
  // The earlier photo is gone, so the set is cleared before each new row is taken. The upper-case
  // .JPG extension is accepted.
  ASSERT_EQ(inputSet.size(), 1u);
  EXPECT_EQ(inputSet.begin()->first, folder.file("new.JPG"));
  // Empty input still clears the set before EmptyInputFiles is returned, so no file from the
  // previous job is left behind.
  EXPECT_EQ(startDesktopJob("", folder.path, "pcx").problem, Problem::EmptyInputFiles);
  EXPECT_TRUE(inputSet.empty());
}

// The font check loads the watermark font, and it stays loaded until the run ends. The calls
// follow the run's required order: startDesktopJob, then prepareOutputFormat, startRun and
// finishRun. finishRun returns the converted count, 1 here.
TEST_F(DesktopRunTest, theFontCheckLoadsTheFontThatTheRunFrees) {
  settings.doWatermark = 1;
  settings.font = "Liberation Sans";
  ASSERT_FALSE(startDesktopJob(folder.file("photo.jpg"), folder.path, "pcx"));
  EXPECT_TRUE(watermarkFontLoaded());
  prepareOutputFormat(settings);
  ASSERT_TRUE(startRun(settings));
  EXPECT_EQ(finishRun(), 1);
  EXPECT_FALSE(watermarkFontLoaded());
}

// desktopMessageOf maps each Problem to a key in the "Msg" section of the language table and to a
// status-bar rule. Here only the three watermark problems do not show the stopped status.
TEST(DesktopMessages, eachProblemHasItsMessageAndStatusRule) {
  // lookupText needs the language table loaded first.
  loadLanguageTable();
  const struct Case {
    Check check;
    const char* text;
    bool showsStopped;
  } cases[] = {
      {{Problem::EmptyInputFiles, ""}, "No input file(s) found. Please, add valid file(s) and try again!", true},
      {{Problem::EmptyOutputFolder, ""},
       "The output folder's field is empty. Please, select existed output folder and try again!",
       true},
      {{Problem::InvalidOutputFolder, "/no/such/"},
       "The following output folder is invalid or doesn't exist:\r\n/no/such/\r\n\r\nPlease, correct the output "
       "path and try again!",
       true},
      {{Problem::InvalidWidth, ""}, "Invalid resize width value!", true},
      {{Problem::InvalidHeight, ""}, "Invalid resize height value!", true},
      {{Problem::InvalidWatermarkFont, "Nofont"}, "Unable to load selected font for a watermark: Nofont", false},
      {{Problem::EmptyWatermarkImage, ""}, "Selected watermark image is invalid/empty!", false},
      {{Problem::InvalidWatermarkImage, "/a.png"}, "Unable to load selected file as a watermark image: /a.png", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DesktopMessage message = desktopMessageOf(c.check);
    ASSERT_NE(message.key, nullptr);
    // fillPlaceholders puts the Check's argument into the looked-up text. For example, "/no/such/"
    // ends up between the two CRLF pairs.
    EXPECT_EQ(fillPlaceholders(lookupText("Msg", message.key), message.argument), c.text);
    EXPECT_EQ(message.showsStopped, c.showsStopped);
  }
  // A value-initialised Check has no message: its key is null.
  EXPECT_EQ(desktopMessageOf({}).key, nullptr);
}

}  // namespace
