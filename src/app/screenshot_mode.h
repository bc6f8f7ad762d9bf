// Screenshot mode, "-T [folder]" as the first parameter, a command the help
// text does not list: a picture of the main window and a small copy of it.
// It neither reads nor writes the configuration, and does not wait for
// another copy of the program.
#pragma once
#include <string>
#include <vector>

// Screenshot mode, with the parameters after the program's name ("-T" and
// the optional folder, the program's folder when missing). Draws the main
// window at 400, 400 and saves "zorvane1.jpg" and the 180-pixel-wide
// "zorvane1x.jpg" (quality 90) into the folder; a folder that does not exist
// gets nothing.
void takeScreenshots(const std::vector<std::string>& parameters);
