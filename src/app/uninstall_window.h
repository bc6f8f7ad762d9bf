// The uninstall window, "-U" as the first parameter, a command the help text
// does not list. It neither reads nor writes the configuration, and does not
// wait for another copy of the program.
#pragma once

// The uninstall window: a ticked visit box and Next, which opens the
// maker's uninstall page when the box is ticked. Returns when it is closed.
// Needs the started toolkit.
void showUninstallWindow();
