/*
 * Builds and shows the modal About dialog at fixed pixel positions: a 40-pixel banner across the
 * top, a sunken panel holding the title, the notice and two labelled links, and an OK button below
 * the panel. Each link comes from the local helper, which keeps it one colour in every state and
 * opens its target through the shell when clicked. The dialog lives on openAboutWindow's stack, so
 * ShowModal blocks until it closes and its child controls go with it.
 */
#include "app/about_window.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
// After the control's own header, which the generic one builds on.
#include <wx/generic/hyperlink.h>
#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "app/main_window.h"
#include "app/pictures.h"
#include "app/shell_open.h"
#include "app/wx_text.h"
#include "text/maker.h"
#include "text/product.h"

namespace {

// Places a 215-pixel link at x 140 and the given y inside parent; shown is the visible text and
// target the address it opens. The click handler captures target by value, so it does not depend
// on the caller's string after this returns.
wxGenericHyperlinkCtrl* link(wxWindow* parent, const std::string& shown, const std::string& target, int y,
                             const char* name) {
  // The generic control, since the native one draws in the theme's colour.
  auto* control = new wxGenericHyperlinkCtrl(parent, wxID_ANY, wx(shown), wx(target), wxPoint(140, y), wxSize(215, 20),
                                             wxHL_ALIGN_LEFT, name);
  // Normal, hover and visited colours are all this blue, so a followed link looks the same as an
  // unvisited one.
  const wxColour blue(0, 0, 255);
  control->SetNormalColour(blue);
  control->SetHoverColour(blue);
  control->SetVisitedColour(blue);
  control->Bind(wxEVT_HYPERLINK, [target](wxHyperlinkEvent&) { openWithShell(target); });
  return control;
}

}  // namespace

void openAboutWindow() {
  wxDialog dialog(mainWindow(), wxID_ANY, text("About", "Title"), wxDefaultPosition, wxDefaultSize,
                  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "aboutWindow");
  // A 360 by 240 client area: the banner takes 0 to 40, the panel 40 to 190, and the 25-pixel OK
  // button starts at 200.
  dialog.SetClientSize(360, 240);
  new wxStaticBitmap(&dialog, wxID_ANY, aboutBanner(), wxPoint(0, 0), wxSize(360, 40), 0, "banner");
  // The box holds the lines, so its own origin is 40 lower than the window's.
  wxPanel* box = new wxPanel(&dialog, wxID_ANY, wxPoint(0, 40), wxSize(360, 150), wxBORDER_SUNKEN, "frame");
  new wxStaticText(box, wxID_ANY, wx(titleText()), wxPoint(20, 10), wxSize(320, 20),
                   wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE, "titleLine");
  new wxStaticText(box, wxID_ANY, wx(ownershipNotice), wxPoint(20, 30), wxSize(320, 20),
                   wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE, "noticeLine");
  new wxStaticText(box, wxID_ANY, text("About", "Website"), wxPoint(80, 60), wxSize(60, 20), 0, "webLabel");
  new wxStaticText(box, wxID_ANY, text("About", "Email"), wxPoint(80, 80), wxSize(50, 20), 0, "mailLabel");
  link(box, makerWebSite, makerWebSite, 60, "webLink");
  // The mail link shows the bare address but opens the link built by supportMailLink().
  link(box, supportMail, supportMailLink(), 80, "mailLink");
  wxButton* ok = new wxButton(&dialog, wxID_OK, text("Dialog", "OK"), wxPoint(140, 200), wxSize(80, 25), 0,
                              wxDefaultValidator, "okButton");
  ok->SetDefault();
  // Return and Escape both press OK.
  dialog.SetAffirmativeId(wxID_OK);
  dialog.SetEscapeId(wxID_OK);
  dialog.CentreOnParent();
  dialog.ShowModal();
}
