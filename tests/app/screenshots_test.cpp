// Pictures of the real windows for the README and the manual, taken from the
// test display with a window manager drawing the frames. Not part of the
// suite; run
//   ZORVANE_SCREENSHOTS=$PWD/docs build/tests/app_tests --gtest_also_run_disabled_tests --gtest_filter='*Screenshots*'
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <memory>

#include "app/commands.h"
#include "app/desktop_fixture.h"
#include "app/main_window.h"
#include "app/uninstall_window.h"
#include "settings/settings.h"

// Last: its macros (None, Status) would clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Saves the screen area of a top-level window with its frame.
void shoot(wxWindow* window, const std::string& name) {
  // The inner area below the title bar: for a frame from its menu bar down,
  // for a dialog its client area; then the window manager's frame around it.
  wxFrame* frame = dynamic_cast<wxFrame*>(window);
  wxRect area = frame ? wxRect(frame->GetMenuBar()->GetScreenPosition(),
                               wxSize(frame->GetClientSize().x, innerHeight() + frame->GetMenuBar()->GetSize().y))
                      : wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
  area.x -= 4;
  area.width += 8;
  area.y -= 26;
  area.height += 30;
  // Read from the X server itself: the toolkit's screen copy does not see
  // windows mapped after its first use.
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  area.Intersect(wxRect(0, 0, DisplayWidth(display, 0), DisplayHeight(display, 0)));
  XImage* grabbed =
      XGetImage(display, DefaultRootWindow(display), area.x, area.y, area.width, area.height, AllPlanes, ZPixmap);
  ASSERT_NE(grabbed, nullptr);
  wxImage picture(area.width, area.height);
  for (int y = 0; y < area.height; y++)
    for (int x = 0; x < area.width; x++) {
      unsigned long pixel = XGetPixel(grabbed, x, y);
      picture.SetRGB(x, y, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }
  XDestroyImage(grabbed);
  XCloseDisplay(display);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  std::string target = std::string(getenv("ZORVANE_SCREENSHOTS")) + "/" + name;
  EXPECT_TRUE(picture.SaveFile(wxString::FromUTF8(target), wxBITMAP_TYPE_PNG));
}

// Takes a modal window once it has been on the screen for half a second,
// after `prepare` ran in it; then closes it.
void shootWhenSettled(const char* windowName, const std::string& name, std::function<void(wxDialog*)> prepare = {}) {
  auto looks = std::make_shared<int>(0);
  whenReady([=] {
    auto* window = dynamic_cast<wxDialog*>(openWindow(windowName));
    if (!window) return false;
    if ((*looks)++ == 0 && prepare) prepare(window);
    if (*looks < 50) return false;
    shoot(window, name);
    window->EndModal(wxID_CANCEL);
    return true;
  });
}

TEST_F(DesktopTestWithWindowManager, DISABLED_Screenshots) {
  ASSERT_NE(getenv("ZORVANE_SCREENSHOTS"), nullptr);
  WindowManager manager;
  TempFolder photos;
  writeFile(photos.file("holiday in the mountains.jpg"), readFile(dataFile("testorig.jpg")));
  open();
  frame->Move(100, 100);
  ASSERT_TRUE(acceptFileIntoWindow(photos.file("holiday in the mountains.jpg")));
  pump(500);
  shoot(frame, "main-window.png");

  // Each window is taken once it has been on the screen for half a second.
  const int settled = 50;
  int doneLooks = 0;
  whenReady([&] {
    auto* progress = dynamic_cast<wxDialog*>(openWindow("progressWindow"));
    if (!progress || !find<wxWindow>("okButton", progress)->IsEnabled() || ++doneLooks < settled) return false;
    shoot(progress, "progress-window.png");
    progress->EndModal(wxID_OK);
    return true;
  });
  command(commandConvert);
  shootWhenSettled("aboutWindow", "about-window.png");
  command(commandAbout);
  shootWhenSettled("converterSearchWindow", "converter-search-window.png", [](wxDialog* search) {
    find<wxTextCtrl>("fromField", search)->SetValue("jpg");
    find<wxTextCtrl>("toField", search)->SetValue("pcx");
  });
  command(commandCustomConverter);
  // Every page of the preferences, the watermark page with its text panel.
  settings.doWatermark = 1;
  settings.doFrame = 1;
  for (int category = 0; category < 9; category++) {
    shootWhenSettled("preferencesWindow", "preferences-" + std::to_string(category) + ".png",
                     [category](wxDialog* window) {
                       auto* tree = find<wxTreeCtrl>("categoryTree", window);
                       wxTreeItemIdValue cookie;
                       wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie);
                       for (int i = 0; i < category; i++) item = tree->GetNextChild(tree->GetRootItem(), cookie);
                       tree->SelectItem(item);
                     });
    command(commandPreferences);
  }
  // The main window once the preferences changed its icon size.
  whenReady([] {
    wxWindow* window = openWindow("preferencesWindow");
    if (!window) return false;
    find<wxChoice>("Interface/UI Size", window)->SetSelection(0);
    settings.uiSize = 1;  // shown until now: the medium icons
    press(find<wxWindow>("okButton", window));
    return true;
  });
  command(commandPreferences);
  pump(500);
  shoot(frame, "main-window-small-icons.png");
  shootWhenSettled("uninstallWindow", "uninstall-window.png");
  showUninstallWindow();
}

}  // namespace
