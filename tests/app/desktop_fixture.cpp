/*
 * Message boxes and shell opens are recorded into shared vectors, and questions are answered from
 * a queue. The event loop is driven either by pumping for a time or by self-deleting timers that
 * keep working inside modal loops. Clicks and keys are faked as toolkit events or as X test
 * events, and GTK dialogs that wxWidgets does not list are inspected. Each DesktopTest gets its
 * own configuration and runtime folders. SetUp swaps the box and shell hooks for the recorders
 * before any window opens, and TearDown closes the frame, waits for every top-level window to go
 * and destroys any still left.
 */
#include "app/desktop_fixture.h"

#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

// Last: their macros (None, Status) would clash with names above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "app/commands.h"
#include "app/desktop_app.h"
#include "app/main_window.h"
#include "app/shell_open.h"
#include "platform/files.h"
#include "platform/instance_lock.h"
#include "text/product.h"

// Handed to posix_spawnp so the window manager inherits DISPLAY and the rest of the environment.
extern char** environ;

std::vector<RecordedBox> boxes;
std::deque<bool> answers;
std::vector<std::string> opened;

namespace {

// A box that is not a question returns true. Each question uses up one queued answer, and gets
// false (No) once the queue is empty.
bool recordBox(BoxKind kind, const std::string& title, const std::string& text) {
  boxes.push_back({kind, title, text});
  if (kind != BoxKind::Question && kind != BoxKind::WarningQuestion) return true;
  if (answers.empty()) return false;
  bool answer = answers.front();
  answers.pop_front();
  return answer;
}

void recordOpen(const std::string& target) { opened.push_back(target); }

// A timer that calls its step until the step is done, then deletes itself.
struct Stepper : wxTimer {
  // Returns true when its work is done.
  std::function<bool()> step;
  void Notify() override {
    // False keeps the timer firing every period.
    if (!step()) return;
    Stop();
    // Deletion waits for CallAfter because Notify is still running on this object; deleting it
    // here would free it mid-call.
    wxTheApp->CallAfter([this] { delete this; });
  }
};

}  // namespace

// Yield(true) handles pending events and returns quietly instead of asserting when a yield is
// already in progress. ProcessIdle runs idle handlers, where destroyed windows actually go, and
// the short sleep keeps the loop from spinning.
void pump(int milliseconds) {
  wxMilliClock_t end = wxGetLocalTimeMillis() + milliseconds;
  while (wxGetLocalTimeMillis() < end) {
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
    wxMilliSleep(2);
  }
}

// The condition is checked before any pumping, so one that already holds returns true at once;
// otherwise it is polled every 5 ms up to a 10-second deadline.
bool pumpUntil(const std::function<bool()>& condition) {
  wxMilliClock_t end = wxGetLocalTimeMillis() + 10000;
  while (!condition()) {
    if (wxGetLocalTimeMillis() > end) return false;
    pump(5);
  }
  return true;
}

// The stepper owns itself and is deleted by its own Notify; a step that never returns true keeps
// it firing for the rest of the process.
void whenReady(std::function<bool()> step) {
  Stepper* stepper = new Stepper;
  stepper->step = std::move(step);
  stepper->Start(10);
}

// The click is handled synchronously through the button's handler chain, so this returns only
// after the handler finishes, including any modal window it runs.
void press(wxWindow* button) {
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
}

void key(wxWindow* window, int code) {
  // The character hook goes to top-level windows first; only the key code is set, with no
  // modifiers.
  wxKeyEvent event(wxEVT_CHAR_HOOK);
  event.m_keyCode = code;
  event.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(event);
}

void typeKey(unsigned long keysym, std::initializer_list<unsigned long> modifiers) {
  // Opens a fresh X connection for each key; closing it flushes the queued fake events to the
  // server.
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  // Modifiers go down in the given order before the key and come up after it.
  for (unsigned long modifier : modifiers) XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), True, 0);
  KeyCode code = XKeysymToKeycode(display, keysym);
  XTestFakeKeyEvent(display, code, True, 0);
  XTestFakeKeyEvent(display, code, False, 0);
  for (unsigned long modifier : modifiers) XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), False, 0);
  XCloseDisplay(display);
  pump(30);
}

void typeText(const std::string& text) {
  // These characters' key symbols are their own codes.
  for (char c : text) typeKey(static_cast<unsigned char>(c));
}

bool hasKeyboard(wxWindow* topLevel) {
  // The window manager hands the keyboard over by a message that the
  // toolkit answers; it knows when that happened.
  return pumpUntil([topLevel] { return gtk_window_has_toplevel_focus(GTK_WINDOW(topLevel->GetHandle())) != FALSE; });
}

bool hasFocus(wxWindow* control) {
  GtkWidget* widget = static_cast<GtkWidget*>(control->GetHandle());
  GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(wxGetTopLevelParent(control)->GetHandle()));
  // The focus may sit on an inner widget of the control, so any descendant counts; no focus at all
  // gives false.
  return focus && (focus == widget || gtk_widget_is_ancestor(focus, widget));
}

// Checks every toplevel; when several mapped windows match, the last one listed is returned.
GtkWidget* shownGtkWindow(GType type) {
  GtkWidget* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* window = windows; window; window = window->next)
    if (G_TYPE_CHECK_INSTANCE_TYPE(window->data, type) && gtk_widget_get_mapped(GTK_WIDGET(window->data)))
      found = GTK_WIDGET(window->data);
  // Frees the list only; the windows are not owned here.
  g_list_free(windows);
  return found;
}

std::vector<ChooserFilter> fileChooserFilters(const std::vector<std::string>& names) {
  std::vector<ChooserFilter> offered;
  GtkWidget* chooser = shownGtkWindow(GTK_TYPE_FILE_CHOOSER_DIALOG);
  if (!chooser) return offered;
  GSList* filters = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(chooser));
  for (GSList* each = filters; each; each = each->next) {
    GtkFileFilter* filter = GTK_FILE_FILTER(each->data);
    ChooserFilter entry{gtk_file_filter_get_name(filter), {}};
    for (const std::string& name : names) {
      // Only the display name is supplied, so each filter is judged by file name alone.
      GtkFileFilterInfo file{};
      file.contains = GTK_FILE_FILTER_DISPLAY_NAME;
      file.display_name = name.c_str();
      if (gtk_file_filter_filter(filter, &file)) entry.shown.push_back(name);
    }
    offered.push_back(entry);
  }
  g_slist_free(filters);
  return offered;
}

// Used by gtest to print a ChooserFilter in failure messages, e.g. "JPEG File: a.jpg b.jpg".
void PrintTo(const ChooserFilter& filter, std::ostream* out) {
  *out << filter.name << ":";
  for (const std::string& name : filter.shown) *out << " " << name;
}

bool cancelFileChooser() {
  GtkWidget* chooser = shownGtkWindow(GTK_TYPE_FILE_CHOOSER_DIALOG);
  // Emits the dialog's response as its Cancel button would, and the toolkit's own handling of that
  // response follows.
  if (chooser) gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
  return chooser != nullptr;
}

wxWindow* openWindow(const char* name) {
  for (wxWindow* window : wxTopLevelWindows)
    if (window->GetName() == name && window->IsShown()) return window;
  return nullptr;
}

WindowManager::WindowManager() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  EXPECT_TRUE(test && std::string(test->test_suite_name()).ends_with("WithWindowManager"))
      << "a test that starts a window manager belongs to a suite named ...WithWindowManager";
  char program[] = "openbox";
  char option[] = "--sm-disable";
  char* argv[] = {program, option, nullptr};
  // pid -1 marks a failed start, which the destructor then skips.
  if (posix_spawnp(&pid, "openbox", nullptr, nullptr, argv, environ) != 0) pid = -1;
  EXPECT_GT(pid, 0) << "openbox could not be started";
  pump(1000);  // until it manages the screen
}

WindowManager::~WindowManager() {
  if (pid <= 0) return;
  // SIGTERM, then a wait that reaps the process before the next test.
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

void DesktopTest::SetUp() {
  // Configuration and runtime folders live under the test's temporary home; overwrite is 1, so
  // values from the previous test are replaced.
  setenv("XDG_CONFIG_HOME", (home.path + "config").c_str(), 1);
  std::string runtime = home.path + "runtime";
  createFolder(runtime);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  boxes.clear();
  answers.clear();
  opened.clear();
  // Hooks swapped before open(), so every box and shell open of the test is recorded.
  showBox = recordBox;
  openWithShell = recordOpen;
}

void DesktopTest::TearDown() {
  if (frame) close();
  // A test that set the update address leaves none behind for the next.
  unsetenv("ZORVANE_UPDATE_URL");
  // The tests of a binary share its process: each leaves no window behind
  // for the next, and one that did (it failed halfway) has them destroyed.
  EXPECT_TRUE(pumpUntil([] { return wxTopLevelWindows.empty(); })) << "a window stayed open";
  // A copy, because destroying a top-level window changes the live list.
  wxWindowList left = wxTopLevelWindows;
  for (wxWindow* window : left) window->Destroy();
  if (!left.empty()) pump(50);
}

void DesktopTest::writeConfig(const std::string& content) {
  // Parents first, one level at a time, down to the folder that holds configFile().
  createFolder(home.path + "config");
  createFolder(home.path + "config/Lumavex");
  createFolder(home.path + "config/Lumavex/zorvane");
  writeFile(configFile(), content);
}

void DesktopTest::open(bool scheduledCheck) {
  frame = openDesktop(scheduledCheck);
  // Lets the new main window appear and lay out.
  pump(100);
}

void DesktopTest::close() {
  frame->Close();
  frame = nullptr;
  pump(50);  // the destroyed window goes at the next idle time
}

void DesktopTest::command(int number) {
  // A menu event carrying the command's id, processed at once by the frame's handlers.
  wxCommandEvent event(wxEVT_MENU, commandId(number));
  event.SetEventObject(frame);
  frame->GetEventHandler()->ProcessEvent(event);
}

std::string DesktopTest::savedValue(const std::string& key) const {
  std::string text = readFile(configFile());
  // The key is looked for after a line break, so a key on the file's first line reads as
  // "<missing>". For "\r\nUI Size = 2\r\n", key "UI Size" gives "2"; without a closing break, npos
  // makes the value run to the end.
  std::string line = "\r\n" + key + " = ";
  size_t at = text.find(line);
  if (at == std::string::npos) return "<missing>";
  at += line.size();
  return text.substr(at, text.find("\r\n", at) - at);
}
