// The nine pages of the preferences window with their rows and sub-panels,
// and the rules that grey or hide rows and sub-panels as the lists and
// check boxes they depend on change.
#pragma once
#include <functional>
#include <vector>

#include "app/preference_rows.h"

class wxWindow;

// The categories, in tree order; each has one page.
enum class Category { General, Interface, Input, Output, Transform, Adjustment, Frame, Watermark, Advanced };
inline constexpr int categoryCount = static_cast<int>(Category::Advanced) + 1;

// The categories' keys in group "Preferences", in tree order.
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
