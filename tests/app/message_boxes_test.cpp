// The real message boxes: each belongs to the window that is active when it
// opens, so that it stays above that window and opens centred on it.
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <cstdlib>

#include <gtk/gtk.h>

#include "app/commands.h"
#include "app/desktop_fixture.h"
#include "app/main_window.h"
#include "batch/worker.h"

namespace {

// The toolkit's box, as the program shows it outside the tests.
const ShowBox toolkitBox = showBox;

// The middle of a window as the screen shows it, its frame included.
wxPoint middleOf(GtkWidget* window) {
  GdkRectangle frame;
  gdk_window_get_frame_extents(gtk_widget_get_window(window), &frame);
  return wxPoint(frame.x + frame.width / 2, frame.y + frame.height / 2);
}

struct MessageBoxTest : DesktopTest {
  void SetUp() override {
    DesktopTest::SetUp();
    showBox = toolkitBox;
  }

  // What a box showed of its owner: the window it is transient for and how
  // far its middle lies from that window's.
  struct Seen {
    bool shown = false;
    GtkWindow* owner = nullptr;
    GtkWindow* expected = nullptr;
    wxPoint offset;
  };

  // Answers the next box with `response` once the window manager has placed
  // it, noting whom it belongs to; `ownerName` names the expected owner
  // (the main window when null).
  void answerNextBox(const char* ownerName, int response, Seen& seen) {
    auto looks = std::make_shared<int>(0);
    whenReady([this, ownerName, response, &seen, looks] {
      GtkWidget* box = shownGtkWindow(GTK_TYPE_MESSAGE_DIALOG);
      // Placed and drawn: a few looks after it was mapped.
      if (!box || ++*looks < 20) return false;
      wxWindow* owner = ownerName ? openWindow(ownerName) : frame;
      seen.shown = true;
      seen.owner = gtk_window_get_transient_for(GTK_WINDOW(box));
      seen.expected = owner ? GTK_WINDOW(owner->GetHandle()) : nullptr;
      if (owner) seen.offset = middleOf(box) - middleOf(static_cast<GtkWidget*>(owner->GetHandle()));
      gtk_dialog_response(GTK_DIALOG(box), response);
      return true;
    });
  }

  // The toolkit centres the box's inner area and the window manager then
  // adds its title bar above: the box's middle lies up to that bar's height
  // lower.
  void expectOwnedAndCentred(const Seen& seen) {
    ASSERT_TRUE(seen.shown);
    EXPECT_NE(seen.expected, nullptr);
    EXPECT_EQ(seen.owner, seen.expected);
    EXPECT_LE(std::abs(seen.offset.x), 2);
    EXPECT_GE(seen.offset.y, 0);
    EXPECT_LE(seen.offset.y, 25);
  }

  // Opens the main window away from the middle of the screen, where a box
  // of no window would open.
  void openAside() {
    open();
    frame->Move(20, 40);
    pump(200);
  }
};

struct MessageBoxTestWithWindowManager : MessageBoxTest {};

TEST_F(MessageBoxTestWithWindowManager, aWarningOverTheMainWindowBelongsToIt) {
  WindowManager manager;
  openAside();
  Seen seen;
  answerNextBox(nullptr, GTK_RESPONSE_OK, seen);
  command(commandConvert);  // no input file
  expectOwnedAndCentred(seen);
}

TEST_F(MessageBoxTestWithWindowManager, theStopQuestionBelongsToTheProgressWindow) {
  WindowManager manager;
  TempFolder photos;
  writeFile(photos.file("photo.jpg"), readFile(dataFile("testorig.jpg")));
  openAside();
  ASSERT_TRUE(acceptFileIntoWindow(photos.file("photo.jpg")));
  Seen seen;
  bool asked = false, closed = false;
  // The run waits before its file until the question is answered.
  holdRun();
  whenReady([&] {
    auto* progress = dynamic_cast<wxDialog*>(openWindow("progressWindow"));
    if (!progress || !hasKeyboard(progress)) return false;
    if (!asked) {
      asked = true;
      answerNextBox("progressWindow", GTK_RESPONSE_NO, seen);
      progress->Close();  // the close box asks
      return false;
    }
    if (!find<wxWindow>("okButton", progress)->IsEnabled()) return false;
    progress->EndModal(wxID_OK);
    closed = true;
    return true;
  });
  command(commandConvert);
  EXPECT_TRUE(closed);
  expectOwnedAndCentred(seen);
}

TEST_F(MessageBoxTestWithWindowManager, aQuestionOfThePreferencesAndAWarningOfTheSearchBelongToThem) {
  WindowManager manager;
  openAside();
  const struct Case {
    int command;
    const char* window;
    const char* button;
  } cases[] = {{commandPreferences, "preferencesWindow", "defaultsButton"},
               {commandCustomConverter, "converterSearchWindow", "searchButton"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    Seen seen;
    whenReady([&] {
      auto* window = dynamic_cast<wxDialog*>(openWindow(c.window));
      if (!window || !hasKeyboard(window)) return false;
      answerNextBox(c.window, GTK_RESPONSE_NO, seen);
      // Defaults asks; a search with empty fields warns.
      press(find<wxWindow>(c.button, window));
      window->EndModal(wxID_CANCEL);
      return true;
    });
    command(c.command);
    expectOwnedAndCentred(seen);
  }
}

}  // namespace
