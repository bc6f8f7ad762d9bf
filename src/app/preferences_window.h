// The preferences window: a category tree, a title band and nine pages that
// edit every setting. OK writes every control back, saves the configuration
// and re-applies the main window's looks, Defaults resets every setting
// after asking, Cancel, Escape and the close box discard.
#pragma once

#include "app/preference_pages.h"

// Opens the window on a category's page and returns when it is closed: the
// Preferences command (Converter > Preferences...) opens it on "General",
// the Output Format Options command (the Options... button beside the
// format list) on "Output".
void openPreferencesWindow(Category category);
