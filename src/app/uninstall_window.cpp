#include "app/uninstall_window.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>

#include "app/shell_open.h"
#include "app/wx_text.h"
#include "text/maker.h"

void showUninstallWindow() {
  wxDialog dialog(nullptr, wxID_ANY, text("Uninstall", "Title"), wxDefaultPosition, wxDefaultSize,
                  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "uninstallWindow");
  dialog.SetClientSize(300, 100);
  // 250 pixels wide at 96 dpi; the desktop's font needs a little more room,
  // which the window has to its right.
  auto* visit = new wxCheckBox(&dialog, wxID_ANY, text("Uninstall", "Uninstall Text"), wxPoint(30, 20), wxSize(265, 20),
                               0, wxDefaultValidator, "visitBox");
  visit->SetValue(true);
  auto* next = new wxButton(&dialog, wxID_ANY, text("Uninstall", "Next"), wxPoint(200, 60), wxSize(80, 25), 0,
                            wxDefaultValidator, "nextButton");
  next->Bind(wxEVT_BUTTON, [&dialog, visit](wxCommandEvent&) {
    if (visit->GetValue()) openWithShell(uninstallPage());
    dialog.EndModal(wxID_OK);
  });
  // Escape closes the window as its close box does; it has no Cancel button
  // that the toolkit would press.
  dialog.Bind(wxEVT_CHAR_HOOK, [&dialog](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE)
      dialog.Close();
    else
      event.Skip();
  });
  dialog.CentreOnScreen();
  dialog.ShowModal();
}
