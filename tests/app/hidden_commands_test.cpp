// The uninstall window ("-U") and screenshot mode ("-T").
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>

#include <cmath>

#include "app/desktop_fixture.h"
#include "app/uninstall_window.h"
#include "i18n/language_table.h"
#include "platform/instance_lock.h"
#include "text/maker.h"
#include "text/product.h"

// Last: its macros would clash with names above.
#include <X11/keysym.h>

namespace {

// Run once ticked and once unticked; the step checks the window's title, size and layout, sees the
// box ticked by default, sets it, then presses Next.
TEST_F(DesktopTest, theUninstallWindowOpensTheUninstallPageOnlyWhenItsBoxIsTicked) {
  loadLanguageTable();
  for (bool ticked : {true, false}) {
    SCOPED_TRACE(ticked);
    opened.clear();
    bool acted = false;
    whenReady([&] {
      auto* window = dynamic_cast<wxDialog*>(openWindow("uninstallWindow"));
      if (!window) return false;
      EXPECT_EQ(window->GetTitle(), "Uninstall");
      EXPECT_EQ(window->GetClientSize(), wxSize(300, 100));
      auto* visit = find<wxCheckBox>("visitBox", window);
      EXPECT_EQ(visit->GetLabel(), "Full Uninstall - Visit Uninstall Center");
      EXPECT_TRUE(visit->GetValue());
      visit->SetValue(ticked);
      wxWindow* next = find<wxWindow>("nextButton", window);
      EXPECT_EQ(wxRect(next->GetPosition(), next->GetSize()), wxRect(200, 60, 80, 25));
      press(next);
      acted = true;
      return true;
    });
    // Shows the window modally; the step above runs inside its loop.
    showUninstallWindow();
    EXPECT_TRUE(acted);
    // The uninstall page is opened once when the box is ticked, and nothing otherwise.
    EXPECT_EQ(opened, ticked ? std::vector<std::string>{uninstallPage()} : std::vector<std::string>{});
  }
}

TEST_F(DesktopTestWithWindowManager, escapeClosesTheUninstallWindowAsItsCloseBoxDoes) {
  // Keyboard focus needs a window manager, so Escape can be typed on the real X keyboard.
  WindowManager manager;
  loadLanguageTable();
  bool pressed = false;
  whenReady([&] {
    wxWindow* window = openWindow("uninstallWindow");
    if (!window || !hasKeyboard(window)) return false;
    // The visit box is ticked, yet nothing is opened.
    EXPECT_TRUE(find<wxCheckBox>("visitBox", window)->GetValue());
    typeKey(XK_Escape);
    pressed = true;
    if (!pumpUntil([] { return !openWindow("uninstallWindow"); })) {
      ADD_FAILURE() << "Escape left the window open";
      // Ends the modal loop so that showUninstallWindow returns and the test can finish.
      static_cast<wxDialog*>(window)->EndModal(wxID_CANCEL);
    }
    return true;
  });
  showUninstallWindow();
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(opened.empty());
}

TEST_F(DesktopTest, screenshotModeSavesTheWindowAndASmallCopy) {
  TempFolder pictures;
  // Another copy running does not stop it.
  std::string reason;
  // The lock is held here while the binary runs as another process, so -T must work with another
  // copy running.
  ASSERT_EQ(takeInstanceLock(titleText(), reason), InstanceLock::Taken) << reason;
  // stderr is joined to stdout, so an empty output means neither had text.
  RunResult run = runShell(shellQuote(ZORVANE_BINARY) + " -T " + shellQuote(pictures.path) + " 2>&1");
  releaseInstanceLock();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  Rgb large = decodeJpeg(pictures.file("zorvane1.jpg"));
  Rgb small = decodeJpeg(pictures.file("zorvane1x.jpg"));
  ASSERT_GT(large.width, 0);
  EXPECT_GE(large.width, 510);
  EXPECT_GE(large.height, 260);
  EXPECT_EQ(small.width, 180);
  // The small copy keeps the proportions; 520×270 would give round(180·270/520) = 93.
  EXPECT_EQ(small.height, std::lround(180.0 * large.height / large.width));

  // A folder that does not exist gets nothing, and the run still succeeds.
  run = runShell(shellQuote(ZORVANE_BINARY) + " -T " + shellQuote(pictures.file("missing")) + " 2>&1");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(exists(pictures.file("missing")));
}

}  // namespace
