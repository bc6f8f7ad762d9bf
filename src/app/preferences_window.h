// The preferences window: a category tree, a title band and nine pages that
// edit every setting. It opens on the category that `job.openingCategory`
// names (which every opening sets back to 0, "General"); OK writes every
// control back, saves the configuration and re-applies the main window's
// looks, Defaults resets every setting after asking, Cancel, Escape and the
// close box discard.
#pragma once

// The Preferences command (Converter > Preferences...), and the Output
// Format Options command (the Options... button beside the format list)
// after choosing "Output"; returns when the window is closed.
void openPreferencesWindow();
