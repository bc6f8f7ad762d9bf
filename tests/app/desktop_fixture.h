// The desktop application's windows under a display of the tests' own: a
// fixture that opens the real application with its own configuration and
// runtime folders, recorders for message boxes and the shell, and helpers
// that drive modal windows from inside their event loops.
#pragma once
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <wx/window.h>

#include <gtk/gtk.h>

#include <gtest/gtest.h>

#include "app/message_boxes.h"
#include "support/support.h"

class wxFrame;

struct RecordedBox {
  BoxKind kind;
  std::string title, text;
};

// What the application showed and opened; questions take their answers
// from `answers` (No when it is empty).
extern std::vector<RecordedBox> boxes;
extern std::deque<bool> answers;
extern std::vector<std::string> opened;

// A window of the given name and class below `parent` (anywhere when null);
// fails the test when there is none.
template <typename T>
T* find(const char* name, wxWindow* parent = nullptr) {
  T* window = dynamic_cast<T*>(wxWindow::FindWindowByName(name, parent));
  EXPECT_NE(window, nullptr) << name;
  return window;
}

// Handles window events for a while.
void pump(int milliseconds);

// Handles window events until the condition holds; false after 10 seconds.
bool pumpUntil(const std::function<bool()>& condition);

// Calls `step` every 10 ms from the event loop that runs then (a modal
// window's too) until it returns true.
void whenReady(std::function<bool()> step);

// A click on a button, and a key pressed in a window, as the toolkit sends them.
void press(wxWindow* button);
void key(wxWindow* window, int code);

// Keys typed on the X server's keyboard, as a person types them: they reach
// the window that has the keyboard focus, which a window manager gives (see
// WindowManager). `keysym` is an X key symbol (XK_Tab, XK_a); the modifiers
// (XK_Alt_L, XK_Shift_L) are held down meanwhile. Events are handled for a
// moment after each key.
void typeKey(unsigned long keysym, std::initializer_list<unsigned long> modifiers = {});

// Digits, lower-case letters, "." and "-" typed one after the other.
void typeText(const std::string& text);

// Waits until the keyboard goes to this top-level window; false after 10
// seconds.
bool hasKeyboard(wxWindow* topLevel);

// True when the keyboard focus of its window is on the control (or on a
// part of it, such as the button of a drop-down list).
bool hasFocus(wxWindow* control);

// The toolkit's own dialog of that type on the screen, which wxWidgets does
// not list (GTK_TYPE_MESSAGE_DIALOG, GTK_TYPE_FILE_CHOOSER_DIALOG), or nullptr.
GtkWidget* shownGtkWindow(GType type);

// What the open file chooser offers: each filter's name and, of the given
// file names, those it shows. Empty when no chooser is open.
struct ChooserFilter {
  std::string name;
  std::vector<std::string> shown;
  bool operator==(const ChooserFilter&) const = default;
};
std::vector<ChooserFilter> fileChooserFilters(const std::vector<std::string>& names);
void PrintTo(const ChooserFilter& filter, std::ostream* out);

// Closes the open file chooser as its Cancel button does; false when none is open.
bool cancelFileChooser();

// The open dialog of that name, or nullptr.
wxWindow* openWindow(const char* name);

// Starts a window manager on the display, for the tests that need the
// maximised and minimised states or the keyboard focus; it ends with the
// test. Only tests of a suite named "...WithWindowManager" may start one.
struct WindowManager {
  WindowManager();
  ~WindowManager();
  int pid = -1;
};

// The tests of the binary share one process and one display; each opens its
// own windows with its own configuration and runtime folders, and ends with
// every window closed. Those that start a window manager are the exception:
// the toolkit keeps what a manager told it of window frames for the rest of
// its process and would place the windows of later tests by it, so they
// belong to suites named "...WithWindowManager", each of whose tests runs in
// a process of its own (tests/CMakeLists.txt).
struct DesktopTest : testing::Test {
  TempFolder home;
  wxFrame* frame = nullptr;
  void SetUp() override;
  void TearDown() override;
  // The configuration file the application reads and writes.
  std::string configFile() const { return home.path + "config/Lumavex/zorvane/config.ini"; }
  // Writes a configuration file before the application starts.
  void writeConfig(const std::string& content);
  // Starts the application (its configuration, texts and main window).
  void open(bool scheduledCheck = false);
  // Closes the main window as its close box does; the configuration is saved.
  void close();
  // Runs a command as the menu, toolbar and shortcuts do.
  void command(int number);
  // The value of a key in the saved configuration file.
  std::string savedValue(const std::string& key) const;
};

struct DesktopTestWithWindowManager : DesktopTest {};
