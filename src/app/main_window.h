// The main window: menu bar, main toolbar, the input file, output folder and
// output format rows with their small buttons, the Convert button, the
// footer and the status bar; what the rows do; and the resize rule.
#pragma once
#include <string>

#include "settings/settings.h"

class wxFrame;

// Builds the window hidden at the stored geometry and completes it: the
// resize rule bound, the maximised state, the rows filled, New run; then
// shows it. Returns the window.
wxFrame* openMainWindow();

// The open main window; nullptr before `openMainWindow`.
wxFrame* mainWindow();

// What the rows show.
std::string inputFieldText();
std::string outputFolderText();
// The output extension of the format list's chosen item; "" when none.
std::string chosenOutputExtension();

void setStatusText(const std::string& text);

// New: the output folder list refilled, a new job, the input field and the
// list's selection cleared, "Ready", the focus in the input field.
void newJob();

// Accepts a file as the input (`acceptInputFile`) and shows it: the input
// field takes its path, and when the output folder list shows no folder,
// the file's own folder becomes the output folder at the head of the recent
// folders. False, with nothing changed, for a refused file.
bool acceptFileIntoWindow(const std::string& path);

// The input file dialog; true when the chosen file was accepted.
[[nodiscard]] bool inputFileDialog();

// The output folder chooser; an existing folder chosen there becomes the
// output folder, at the head of the recent folders.
void outputFolderDialog();

// Fills the output folder list from the recent folders (left alone while
// there are none) and selects the job's output folder, else the first.
void refillOutputFolderList();

// Screenshot mode's staging: an input path shown in the input field, a
// folder shown by the folder list, and the keyboard focus passed over the
// format list, the folder list and the Convert button, in that order.
void stageForScreenshot(const std::string& inputPath, const std::string& outputFolder);

// Lays the window out once more, after the events waiting now.
void postResize();

// What the preferences window changed of the main window's looks.
enum class Reapply { Nothing, IconSize, Theme };

// After the preferences window: a new theme reloads every picture set from
// its pack and rebuilds the menu bar, the toolbars and the item pictures; a
// new icon size reloads and rebuilds the main toolbar only. Always: the
// format list selects `Output`/`Format`, and the folder list is refilled
// when it holds other than `Out Folders Number` items.
void reapplyPreferences(Reapply change);

// The shutdown's record of the geometry: maximised sets `IsMaximized` and
// keeps the stored size and position; minimised changes nothing; otherwise
// the inner size and the position are stored.
void recordWindowGeometry();

// The size of the primary desktop, which the window's default position is
// centred on.
DesktopSize desktopSize();

// The height below the menu bar: the client area with the main toolbar and
// the status bar, the height that `Height` stores.
int innerHeight();
