#include "app/desktop_app.h"

#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include "app/compact_style.h"
#include "app/main_window.h"
#include "app/pictures.h"
#include "app/screenshot_mode.h"
#include "app/uninstall_window.h"
#include "app/update_messages.h"
#include "batch/start_up.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/instance_lock.h"
#include "settings/configuration.h"
#include "settings/settings.h"
#include "text/product.h"
#include "text/text.h"

namespace {

// The shutdown, when the main window closes by its close box or Alt+X.
void closeDesktop(wxCloseEvent&) {
  recordWindowGeometry();
  if (!settings.outFoldersHistory) settings.recentOutFolders.clear();
  (void)saveConfiguration();
  releaseInstanceLock();
  mainWindow()->Destroy();
}

// Runs `start` with standard error silenced: the toolkit's own complaints
// about a missing display would come before our one line.
bool quietly(bool (*start)()) {
  fflush(stderr);
  int saved = dup(2);
  int null = open("/dev/null", O_WRONLY);
  if (null >= 0) dup2(null, 2);
  bool started = start();
  if (saved >= 0) dup2(saved, 2);
  if (null >= 0) close(null);
  if (saved >= 0) close(saved);
  return started;
}

// Starts the toolkit, or says in one line why the desktop application
// cannot open.
bool openToolkit() {
  if (startToolkit()) return true;
  fprintf(stderr, "zorvane: cannot open the desktop application: no display\n");
  return false;
}

// "-U" or "-T", after the command line's common start: defaults, no
// configuration file.
int runHiddenCommand(const std::string& command, const std::vector<std::string>& parameters) {
  if (!openToolkit()) return 1;
  startUp(true);
  if (command == "-U") {
    showUninstallWindow();
  } else {
    loadPictures();
    takeScreenshots(parameters);
  }
  wxEntryCleanup();
  return 0;
}

}  // namespace

bool startToolkit() {
  const char* x11 = getenv("DISPLAY");
  const char* wayland = getenv("WAYLAND_DISPLAY");
  if (!(x11 && *x11) && !(wayland && *wayland)) return false;
  // The toolkit sees no parameters of ours: they are the command line's.
  static int argc = 1;
  static char name[] = "zorvane";
  static char* argv[] = {name, nullptr};
  wxApp::SetInstance(new wxApp);
  if (!quietly([] { return wxEntryStart(argc, argv); })) return false;
  wxTheApp->SetAppName("zorvane");
  // The toolkit took the locale from the environment; number fields show and
  // read "2.50" whatever it is.
  setlocale(LC_NUMERIC, "C");
  useCompactStyle();
  showMenuPictures();
  return true;
}

wxFrame* openDesktop(bool scheduledCheck) {
  // Loading the configuration sets the settings to their defaults first.
  startEngine();
  configurationPath();
  loadConfiguration(desktopSize());
  loadPictures();
  wxFrame* frame = openMainWindow();
  frame->Bind(wxEVT_CLOSE_WINDOW, closeDesktop);
  if (scheduledCheck) scheduledUpdateCheck();
  return frame;
}

void acceptStartFile(const std::vector<std::string>& parameters) {
  if (parameters.size() != 1 || parameters[0].empty() || parameters[0][0] == '-') return;
  std::string path = parameters[0];
  if (!isRegularFile(path)) return;
  // A dropped file comes with its whole path; a typed one is taken from the
  // current folder.
  char folder[PATH_MAX];
  if (path[0] != '/' && getcwd(folder, sizeof folder)) path = std::string(folder) + "/" + path;
  acceptFileIntoWindow(path);
}

int runDesktopApplication(int argc, char** argv) {
  std::vector<std::string> parameters(argv + 1, argv + argc);
  std::string first = parameters.empty() ? "" : toUpperAscii(trimmed(parameters[0], " "));
  if (first == "-U" || first == "-T") return runHiddenCommand(first, parameters);
  // A second copy ends at once and silently; console runs never ask. A lock
  // that cannot be had at all is no sign of a second copy: the program then
  // runs unguarded.
  std::string reason;
  switch (takeInstanceLock(titleText(), reason)) {
    case InstanceLock::HeldElsewhere:
      return 0;
    case InstanceLock::Unavailable:
      printDiagnostic("cannot take the single-instance lock, running without it: " + reason);
      break;
    case InstanceLock::Taken:
      break;
  }
  if (!openToolkit()) return 1;
  openDesktop(true);
  acceptStartFile(parameters);
  wxTheApp->OnRun();
  wxEntryCleanup();
  return 0;
}
