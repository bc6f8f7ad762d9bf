#include "app/message_boxes.h"

#include <wx/msgdlg.h>
#include <wx/toplevel.h>

#include "app/wx_text.h"
#include "i18n/language_table.h"

namespace {

bool showToolkitBox(BoxKind kind, const std::string& title, const std::string& text) {
  static const long styles[] = {wxOK | wxICON_WARNING, wxOK | wxICON_ERROR, wxOK | wxICON_INFORMATION,
                                wxYES_NO | wxICON_QUESTION, wxYES_NO | wxICON_WARNING};
  wxMessageDialog box(activeWindow(), wx(text), wx(title), styles[static_cast<int>(kind)]);
  int answer = box.ShowModal();
  return answer == wxID_OK || answer == wxID_YES;
}

}  // namespace

ShowBox showBox = showToolkitBox;

wxWindow* activeWindow() {
  // The toolkit's own answer follows the keyboard focus, which misses a
  // window without a focusable control, such as the progress window while
  // it runs: the box would go to the main window behind it.
  for (auto* node = wxTopLevelWindows.GetLast(); node; node = node->GetPrevious()) {
    wxWindow* window = node->GetData();
    if (window->IsShown() && window->IsEnabled() && !window->IsBeingDeleted()) return window;
  }
  return wxGetActiveWindow();
}

void warningBox(const std::string& text) { showBox(BoxKind::Warning, lookupText("Msg", "Warning"), text); }

void errorBox(const std::string& text) { showBox(BoxKind::Error, lookupText("Msg", "Error"), text); }
