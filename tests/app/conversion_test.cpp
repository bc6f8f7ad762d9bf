// The Convert command: its warnings with their status bar texts, a real
// conversion behind the progress window, and the stop question.
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <functional>
#include <thread>
#include <vector>

#include <gtk/gtk.h>

#include "app/commands.h"
#include "app/desktop_fixture.h"
#include "app/jpeg_writer.h"
#include "app/main_window.h"
#include "batch/job_state.h"
#include "batch/worker.h"
#include "platform/files.h"
#include "settings/settings.h"

namespace {

// Both files in the photos folder hold the same JPEG bytes, so the "a png" case shows that a file
// is refused by its name and not by its content; DesktopTest::SetUp runs first so the recorders
// and folders are in place before open() starts the application.
struct ConversionTest : DesktopTest {
  TempFolder photos, out;
  void SetUp() override {
    DesktopTest::SetUp();
    writeFile(photos.file("photo.jpg"), readFile(dataFile("testorig.jpg")));
    writeFile(photos.file("photo.png"), readFile(dataFile("testorig.jpg")));
    open();
  }
  // Sets the field's text directly, with no key events, so the Convert command reads exactly this
  // string.
  void typeInput(const std::string& text) { find<wxTextCtrl>("inputField", frame)->SetValue(wxString::FromUTF8(text)); }
  std::string status() { return std::string(frame->GetStatusBar()->GetStatusText().utf8_str()); }

  // What the progress window showed at its end, before OK closed it.
  struct Outcome {
    // The progress window's title and the label named "nameLine", both read once OK is enabled.
    std::string title, nameLine;
    // Stays false unless the step saw OK enabled, so a run whose window never reached its end
    // leaves it false.
    bool okEnabledAtEnd = false;
  };
  // Converts with the Convert button, closing the progress window with
  // `whileRunning` (when given) as soon as it is shown, then OK at the end.
  Outcome convert(std::function<void(wxDialog*)> whileRunning = nullptr) {
    // Filled by the step from inside the progress window's modal loop, so it is complete only once
    // the press on Convert returns.
    Outcome outcome;
    // The step repeats every 10 ms; this flag lets `whileRunning` act only on the first call that
    // finds the window.
    bool asked = false;
    // Registered before the press because the press does not return while the progress window runs
    // its modal loop; the timer fires from within that loop.
    whenReady([&] {
      auto* dialog = dynamic_cast<wxDialog*>(openWindow("progressWindow"));
      // Returning false keeps the timer going until the window is shown.
      if (!dialog) return false;
      if (whileRunning && !asked) {
        asked = true;
        whileRunning(dialog);
      }
      auto* ok = find<wxButton>("okButton", dialog);
      // OK is enabled only at the end of the run; until then the step is called again.
      if (!ok->IsEnabled()) return false;
      outcome.title = dialog->GetTitle().utf8_str();
      outcome.nameLine = find<wxStaticText>("nameLine", dialog)->GetLabel().utf8_str();
      outcome.okEnabledAtEnd = true;
      // Closing the window with OK ends its modal loop, which lets the press on Convert below
      // return.
      press(ok);
      return true;
    });
    press(find<wxWindow>("convertButton", frame));
    return outcome;
  }
};

// Every case expects exactly one warning box, its text, the status bar text at that moment, and no
// progress window left open.
TEST_F(ConversionTest, eachWarningHasItsTextAndStatusBarText) {
  const struct Case {
    const char* name;
    std::function<void(ConversionTest&)> arrange;
    std::string text;
    const char* status;
  } cases[] = {
      {"nothing typed", [](ConversionTest&) {}, "No input file(s) found. Please, add valid file(s) and try again!",
       "Conversion stopped"},
      {"a png", [](ConversionTest& t) { t.typeInput(t.photos.file("photo.png")); },
       "No input file(s) found. Please, add valid file(s) and try again!", "Conversion stopped"},
      {"no folder shown", [](ConversionTest& t) { t.typeInput(t.photos.file("photo.jpg")); },
       "The output folder's field is empty. Please, select existed output folder and try again!", "Conversion stopped"},
      {"a folder that is gone",
       [](ConversionTest& t) {
         t.typeInput(t.photos.file("photo.jpg"));
         // Recent folders are one tab-separated setting; a single entry here, and the list is
         // rebuilt from it so the folder appears in the field. The expected text shows it with a
         // "/" added.
         settings.recentOutFolders = "/no/such/folder";
         refillOutputFolderList();
       },
       "The following output folder is invalid or doesn't exist:\r\n/no/such/folder/\r\n\r\nPlease, correct the "
       "output path and try again!",
       "Conversion stopped"},
      {"width 0",
       [](ConversionTest& t) {
         // Accepting a file also makes its folder the output when none is shown, so these cases
         // pass the folder checks and reach the resize and watermark ones.
         ASSERT_TRUE(acceptFileIntoWindow(t.photos.file("photo.jpg")));
         settings.doImageResize = 1;
         settings.imageWidth = 0;
       },
       "Invalid resize width value!", "Conversion stopped"},
      {"height 0",
       [](ConversionTest& t) {
         ASSERT_TRUE(acceptFileIntoWindow(t.photos.file("photo.jpg")));
         settings.doImageResize = 1;
         // A valid width, so that the height is the value checked and refused.
         settings.imageWidth = 640;
         settings.imageHeight = 0;
       },
       "Invalid resize height value!", "Conversion stopped"},
      {"a font nobody has",
       [](ConversionTest& t) {
         ASSERT_TRUE(acceptFileIntoWindow(t.photos.file("photo.jpg")));
         // Watermark mode 1 uses a font and mode 2 a picture; in these cases the status bar
         // already says "Preparing..." when the warning comes.
         settings.doWatermark = 1;
         settings.font = "No Such Font Anywhere";
       },
       "Unable to load selected font for a watermark: No Such Font Anywhere", "Preparing..."},
      {"no watermark picture",
       [](ConversionTest& t) {
         ASSERT_TRUE(acceptFileIntoWindow(t.photos.file("photo.jpg")));
         settings.doWatermark = 2;
         settings.image = "";
       },
       "Selected watermark image is invalid/empty!", "Preparing..."},
      {"a missing watermark picture",
       [](ConversionTest& t) {
         ASSERT_TRUE(acceptFileIntoWindow(t.photos.file("photo.jpg")));
         settings.doWatermark = 2;
         settings.image = "/no/such/logo.png";
       },
       "Unable to load selected file as a watermark image: /no/such/logo.png", "Preparing..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New, default settings and a cleared box list make each case start from the same state.
    command(commandNew);
    resetSettings(false);
    boxes.clear();
    c.arrange(*this);
    command(commandConvert);
    // ASSERT so that boxes[0] exists for the checks below.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, BoxKind::Warning);
    EXPECT_EQ(boxes[0].title, "Warning");
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_EQ(status(), c.status);
    EXPECT_EQ(openWindow("progressWindow"), nullptr);
  }
}

TEST_F(ConversionTest, aConversionShowsItsOutcomeAndWritesThePcx) {
  // Blanks around the path still give a successful conversion.
  typeInput(" " + photos.file("photo.jpg") + " ");
  // A typed folder without its "/" is taken with it, and joins the recent ones.
  std::string folder = out.path.substr(0, out.path.size() - 1);
  // The recent list becomes the slash-ended folder first, with the typed form kept as its own
  // second entry, as checked below.
  settings.recentOutFolders = folder;
  refillOutputFolderList();
  Outcome outcome = convert();
  ASSERT_TRUE(outcome.okEnabledAtEnd);
  // Either count in the title is accepted.
  EXPECT_TRUE(outcome.title == "Conversion complete (1/1)" || outcome.title == "Conversion complete (0/1)")
      << outcome.title;
  EXPECT_EQ(outcome.nameLine, "Files converted: 1 of 1");
  EXPECT_EQ(status(), "Conversion complete");
  EXPECT_EQ(openWindow("progressWindow"), nullptr);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(settings.recentOutFolders, out.path + "\t" + folder);
  // The written PCX must decode to the same pixels as the source JPEG.
  expectSamePixels(decodePcx(out.file("photo.pcx")), decodeJpeg(photos.file("photo.jpg")));
}

TEST_F(ConversionTest, aFailedFileShowsNoneConverted) {
  // A ".jpg" file with non-empty content is accepted into the window; only the conversion fails on
  // it.
  writeFile(photos.file("broken.jpg"), "not a picture");
  ASSERT_TRUE(acceptFileIntoWindow(photos.file("broken.jpg")));
  Outcome outcome = convert();
  EXPECT_EQ(outcome.nameLine, "Files converted: 0 of 1");
  EXPECT_EQ(status(), "Conversion complete");
}

// Each case closes the progress window while the run is held, and the queued answer decides the
// outcome: No lets the one file be written, Yes stops with none written.
TEST_F(ConversionTest, theStopQuestionHoldsTheRunAndYesStopsIt) {
  ASSERT_TRUE(acceptFileIntoWindow(photos.file("photo.jpg")));
  const struct Case {
    bool yes;
    const char* nameLine;
    const char* status;
    bool written;
  } cases[] = {{false, "Files converted: 1 of 1", "Conversion complete", true},
               {true, "Conversion stopped", "Conversion stopped", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yes ? "Yes" : "No");
    // The output lands next to the photo, so the file from the No case is removed before the Yes
    // case checks that nothing was written.
    removeFile(photos.file("photo.pcx"));
    boxes.clear();
    // The break question takes this answer; an empty queue would answer No.
    answers = {c.yes};
    // Held from the start, the worker waits before its first file until the
    // question has been answered.
    holdRun();
    // Close on the running window asks the question instead of closing.
    Outcome outcome = convert([](wxDialog* dialog) { dialog->Close(); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, BoxKind::WarningQuestion);
    EXPECT_EQ(boxes[0].title, "Warning");
    EXPECT_EQ(boxes[0].text, "Do you want to break the conversion?");
    EXPECT_EQ(outcome.nameLine, c.nameLine);
    // The title is only checked for a stopped run.
    if (c.yes) {
      EXPECT_EQ(outcome.title, "Conversion stopped (0/1)");
    }
    EXPECT_EQ(status(), c.status);
    EXPECT_EQ(exists(photos.file("photo.pcx")), c.written);
  }
}

TEST_F(ConversionTest, theNameLineShowsALongNameOfWideLettersOnOneLine) {
  // A photo large enough that its loading outlasts the test's look at the
  // run, in a folder and under a name of wide letters.
  createFolder(photos.path + "WWWW MMMM WWWW MMMM");
  std::string name = photos.path + "WWWW MMMM WWWW MMMM/WWWWWWWWWWWWWWWWWWWW 0001.jpg";
  // A 2400×1600 mid-grey RGB picture, 3 bytes per pixel, saved at quality 90.
  std::vector<uint8_t> grey(2400 * 1600 * 3, 128);
  ASSERT_TRUE(writeJpeg(grey.data(), 2400, 1600, 90, name));
  ASSERT_TRUE(acceptFileIntoWindow(name));
  std::string shown;
  int lines = 0, width = 0;
  // The run waits before its file; let go, it is held again at the first
  // point inside the conversion, where the window shows the file's name.
  holdRun();
  // Inside the progress window's loop: release the run, wait until the worker has moved past index
  // 0, hold it again, read the name line while it is held, then release it to let the run finish.
  whenReady([&] {
    auto* dialog = dynamic_cast<wxDialog*>(openWindow("progressWindow"));
    if (!dialog) return false;
    if (shown.empty()) {
      releaseRun();
      while (runSnapshot().currentIndex == 0) std::this_thread::yield();
      holdRun();
      auto* line = find<wxStaticText>("nameLine", dialog);
      // EXPECT rather than ASSERT: ASSERT needs a function returning void, and this step returns
      // bool.
      EXPECT_TRUE(pumpUntil([&] { return !line->GetLabel().empty(); }));
      shown = std::string(line->GetLabel().utf8_str());
      width = line->GetTextExtent(line->GetLabel()).x;
      // The line count comes from the Pango layout of the GTK label under the wxStaticText, which
      // shows whether the text wrapped.
      lines = pango_layout_get_line_count(gtk_label_get_layout(GTK_LABEL(line->GetHandle())));
      releaseRun();
    }
    auto* ok = find<wxButton>("okButton", dialog);
    if (!ok->IsEnabled()) return false;
    press(ok);
    return true;
  });
  press(find<wxWindow>("convertButton", frame));
  EXPECT_EQ(lines, 1) << shown;
  EXPECT_LE(width, 280) << shown;
  // Its first and last characters around "...", the end readable.
  size_t dots = shown.find("...");
  ASSERT_NE(dots, std::string::npos) << shown;
  size_t m = dots;
  // The shortened name keeps m characters on each side of "...", so its length is 2m+3; for
  // example, m = 20 gives 43.
  EXPECT_EQ(shown.size(), 2 * m + 3);
  EXPECT_EQ(shown.substr(0, m), name.substr(0, m));
  EXPECT_EQ(shown.substr(dots + 3), name.substr(name.size() - m));
  // Enough of the end is kept that the numbered file name stays whole.
  EXPECT_TRUE(shown.ends_with(" 0001.jpg")) << shown;
}

// Once OK is enabled, Close on the progress window shuts it without the break question, so no box
// is recorded.
TEST_F(ConversionTest, afterTheEndTheCloseBoxClosesWithoutAQuestion) {
  ASSERT_TRUE(acceptFileIntoWindow(photos.file("photo.jpg")));
  bool closed = false;
  whenReady([&] {
    auto* dialog = dynamic_cast<wxDialog*>(openWindow("progressWindow"));
    if (!dialog || !find<wxButton>("okButton", dialog)->IsEnabled()) return false;
    dialog->Close();
    closed = true;
    return true;
  });
  // The Convert command takes the same path as the button, and the step runs inside the progress
  // window it opens.
  command(commandConvert);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(openWindow("progressWindow"), nullptr);
}

}  // namespace
