// The nine pages of the preferences window with their rows and sub-panels,
// and the rules that grey or hide rows and sub-panels as the lists and
// check boxes they depend on change.
#pragma once
#include <functional>
#include <vector>

#include "app/preference_rows.h"

class wxWindow;

inline constexpr int categoryCount = 9;

// The categories' keys in group "Preferences", in tree order; index 3 is
// "Output".
extern const char* const categoryKeys[categoryCount];

struct PreferencePages {
  wxWindow* pages[categoryCount] = {};
  std::vector<PreferenceRow> rows;
  std::vector<std::function<void()>> rules;
};

// Builds every page into the window's page area (at 140, 50, 450 x 255),
// with its rows and rules; the pages start hidden.
void buildPreferencePages(wxWindow* window, PreferencePages& pages);

// Runs every rule once: what each list and check box shows now decides
// which rows are greyed and which rows and sub-panels are shown.
void applyPreferenceRules(const PreferencePages& pages);
