/*
 * A modal window with two extension fields and a Search button. search turns both texts into a
 * search-page address; when none comes back, it warns and leaves the window open for another try,
 * and otherwise ends the window and opens the page through the shell. A key hook on the whole
 * dialog makes Return and keypad Enter search from any control, while Escape cancels.
 */
#include "app/converter_search_window.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/main_window.h"
#include "app/message_boxes.h"
#include "app/shell_open.h"
#include "app/wx_text.h"
#include "i18n/language_table.h"
#include "text/converter_search.h"

namespace {

// dialog is on openConverterSearchWindow's stack; the handlers capture it by reference, which
// holds while ShowModal runs.
void search(wxDialog& dialog, wxTextCtrl* from, wxTextCtrl* to) {
  std::string page = converterSearchUrl(utf8(from->GetValue()), utf8(to->GetValue()));
  // No address means the texts were not usable; the window stays so the user can correct them.
  if (page.empty()) {
    warningBox(lookupText("Msg", "Empty extensions"));
    return;
  }
  // Hidden first; the page opens as the window goes.
  dialog.EndModal(wxID_OK);
  openWithShell(page);
}

}  // namespace

void openConverterSearchWindow() {
  wxDialog dialog(mainWindow(), wxID_ANY, text("Custom-Converter", "Title"), wxDefaultPosition, wxDefaultSize,
                  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "converterSearchWindow");
  dialog.SetClientSize(370, 60);
  new wxStaticText(&dialog, wxID_ANY, text("Custom-Converter", "From"), wxPoint(10, 23), wxSize(40, 20), 0,
                   "fromLabel");
  auto* from =
      new wxTextCtrl(&dialog, wxID_ANY, "", wxPoint(50, 20), wxSize(80, 20), 0, wxDefaultValidator, "fromField");
  new wxStaticText(&dialog, wxID_ANY, text("Custom-Converter", "To"), wxPoint(150, 23), wxSize(30, 20), 0, "toLabel");
  auto* to = new wxTextCtrl(&dialog, wxID_ANY, "", wxPoint(180, 20), wxSize(80, 20), 0, wxDefaultValidator, "toField");
  auto* button = new wxButton(&dialog, wxID_ANY, text("Custom-Converter", "Search"), wxPoint(280, 18), wxSize(80, 25),
                              0, wxDefaultValidator, "searchButton");
  button->SetDefault();
  button->Bind(wxEVT_BUTTON, [&dialog, from, to](wxCommandEvent&) { search(dialog, from, to); });
  // Return searches from anywhere in the window; Escape closes it.
  dialog.Bind(wxEVT_CHAR_HOOK, [&dialog, from, to](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER)
      search(dialog, from, to);
    else if (event.GetKeyCode() == WXK_ESCAPE)
      dialog.EndModal(wxID_CANCEL);
    else
      event.Skip();
  });
  dialog.CentreOnParent();
  // The From field takes focus so typing starts there.
  from->SetFocus();
  dialog.ShowModal();
}
