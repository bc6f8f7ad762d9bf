/*
 * Runs the modal preferences dialog, with a category tree, a white title band, the pages from
 * buildPreferencePages, and the Defaults, OK and Cancel buttons. openPreferencesWindow builds
 * everything, runs each row's load, applies the rules, shows the requested category and then
 * blocks in ShowModal. OK runs every row's store, and Defaults resets all settings; both then save
 * the configuration, tell the main window what to reapply and close. Cancel closes without any
 * store. The Window value lives on the stack for the whole modal run, which lets the handlers hold
 * it by reference.
 */
#include "app/preferences_window.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include "app/main_window.h"
#include "app/message_boxes.h"
#include "app/wx_text.h"
#include "i18n/language_table.h"
#include "settings/configuration.h"
#include "settings/settings.h"

namespace {

// The white band behind the title: a picture of the title only, never a
// stop of Tab, which goes from the tree straight into the page.
struct TitleBand : wxPanel {
  explicit TitleBand(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxPoint(140, 10), wxSize(450, 30), 0, "titleBand") {
    // DisableSelfFocus keeps the panel itself from taking focus.
    m_container.DisableSelfFocus();
  }
};

// items[i] is the tree item of category i, in the same order as categoryKeys.
struct Window {
  wxDialog* dialog = nullptr;
  wxTreeCtrl* tree = nullptr;
  wxTreeItemId items[categoryCount];
  wxStaticText* title = nullptr;
  PreferencePages pages;
};

void showCategory(Window& window, int category) {
  // Only the chosen page is shown, and the title uses the same key as the page's tree item.
  for (int i = 0; i < categoryCount; i++) window.pages.pages[i]->Show(i == category);
  window.title->SetLabel(text("Preferences", categoryKeys[category]));
}

// What the main window shows now against what the settings hold: a new
// theme re-applies everything, a new icon size the main toolbar.
Reapply changeOf(const std::string& shownTheme, int32_t shownSize) {
  // A theme change wins over a size change, because Reapply::Theme re-applies everything.
  if (shownTheme != settings.uiTheme) return Reapply::Theme;
  return shownSize != settings.uiSize ? Reapply::IconSize : Reapply::Nothing;
}

// The configuration is saved first, then the main window reapplies, and only then does the modal
// loop end with OK.
void finish(Window& window, Reapply change) {
  (void)saveConfiguration();  // a configuration that cannot be written keeps the settings of this run
  reapplyPreferences(change);
  window.dialog->EndModal(wxID_OK);
}

void accept(Window& window) {
  // The theme and icon size are read before any store, so changeOf can compare them with what the
  // stores leave.
  std::string theme = settings.uiTheme;
  int32_t size = settings.uiSize;
  for (const PreferenceRow& row : window.pages.rows)
    if (row.store) row.store();
  // This runs after every store, so it sees all the new values together.
  deriveColourCorrection();
  finish(window, changeOf(theme, size));
}

void resetToDefaults(Window& window) {
  if (!showBox(BoxKind::Question, lookupText("Msg", "Reset to Defaults"), lookupText("Msg", "Ask reset to defaults")))
    return;
  std::string theme = settings.uiTheme;
  int32_t size = settings.uiSize;
  // No row is stored here; the reset values are what gets saved.
  resetSettings(false, desktopSize());
  finish(window, changeOf(theme, size));
}

void build(Window& window, wxDialog& dialog) {
  window.dialog = &dialog;
  dialog.SetClientSize(600, 350);
  window.tree = new wxTreeCtrl(&dialog, wxID_ANY, wxPoint(10, 10), wxSize(120, 295),
                               wxTR_HIDE_ROOT | wxTR_NO_LINES | wxTR_NO_BUTTONS | wxTR_SINGLE | wxTR_FULL_ROW_HIGHLIGHT,
                               wxDefaultValidator, "categoryTree");
  window.tree->SetIndent(0);  // a flat list: no room for levels
  wxTreeItemId root = window.tree->AddRoot("");
  for (int i = 0; i < categoryCount; i++)
    window.items[i] = window.tree->AppendItem(root, text("Preferences", categoryKeys[i]));

  auto* band = new TitleBand(&dialog);
  band->SetBackgroundColour(*wxWHITE);
  window.title = new wxStaticText(band, wxID_ANY, "", wxPoint(10, 7), wxSize(330, 20), wxST_NO_AUTORESIZE, "titleText");
  window.title->SetBackgroundColour(*wxWHITE);
  window.title->SetFont(wxFontInfo(10).Bold());

  buildPreferencePages(&dialog, window.pages);

  auto* defaults = new wxButton(&dialog, wxID_ANY, text("Dialog", "Defaults"), wxPoint(10, 315), wxSize(80, 25), 0,
                                wxDefaultValidator, "defaultsButton");
  auto* ok = new wxButton(&dialog, wxID_OK, text("Dialog", "OK"), wxPoint(420, 315), wxSize(80, 25), 0,
                          wxDefaultValidator, "okButton");
  new wxButton(&dialog, wxID_CANCEL, text("Dialog", "Cancel"), wxPoint(510, 315), wxSize(80, 25), 0, wxDefaultValidator,
               "cancelButton");
  // Escape and the close box cancel.
  dialog.SetEscapeId(wxID_CANCEL);

  ok->Bind(wxEVT_BUTTON, [&window](wxCommandEvent&) { accept(window); });
  defaults->Bind(wxEVT_BUTTON, [&window](wxCommandEvent&) { resetToDefaults(window); });
  window.tree->Bind(wxEVT_TREE_SEL_CHANGED, [&window](wxTreeEvent& event) {
    for (int i = 0; i < categoryCount; i++)
      if (window.items[i] == event.GetItem()) showCategory(window, i);
  });
  // Every list and check box may be the switch of some row or sub-panel.
  auto rules = [&window](wxCommandEvent& event) {
    // Skip lets the event go on to any other handler after the rules have run.
    applyPreferenceRules(window.pages);
    event.Skip();
  };
  // Bound on the dialog, these handlers catch the check box, list and picture-list events that the
  // pages pass up.
  dialog.Bind(wxEVT_CHECKBOX, rules);
  dialog.Bind(wxEVT_CHOICE, rules);
  dialog.Bind(wxEVT_COMBOBOX, rules);
}

}  // namespace

void openPreferencesWindow(Category category) {
  wxDialog dialog(mainWindow(), wxID_ANY, text("Preferences", "Title"), wxDefaultPosition, wxDefaultSize,
                  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "preferencesWindow");
  Window window;
  build(window, dialog);
  // Every row loads before the rules run, so the rules see the stored values.
  for (const PreferenceRow& row : window.pages.rows)
    if (row.load) row.load();
  applyPreferenceRules(window.pages);
  int opening = static_cast<int>(category);
  // Selecting the item may fire the tree handler, and showCategory is called as well so that the
  // page shows either way.
  window.tree->SelectItem(window.items[opening]);
  showCategory(window, opening);
  dialog.CentreOnParent();
  window.tree->SetFocus();
  dialog.ShowModal();
}
