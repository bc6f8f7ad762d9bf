// The two commands that the help text does not list, each recognised only
// as the first parameter: "-U" shows the uninstall window, "-T [folder]"
// saves a picture of the main window and a small copy of it. Neither reads
// or writes the configuration, and neither waits for another copy of the
// program.
#pragma once
#include <string>
#include <vector>

// The uninstall window: a ticked visit box and Next, which opens the
// maker's uninstall page when the box is ticked. Returns when it is closed.
// Needs the started toolkit.
void showUninstallWindow();

// Screenshot mode, with the parameters after the program's name ("-T" and
// the optional folder, the program's folder when missing). Draws the main
// window at 400, 400 and saves "zorvane1.jpg" and the 180-pixel-wide
// "zorvane1x.jpg" (quality 90) into the folder; a folder that does not exist
// gets nothing.
void takeScreenshots(const std::vector<std::string>& parameters);
