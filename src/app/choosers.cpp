#include "app/choosers.h"

#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/fontdlg.h>
#include <wx/window.h>

#include "app/message_boxes.h"
#include "formats/catalogue.h"
#include "text/paths.h"

namespace {

bool toolkitColour(Colour& colour) {
  wxColourData data;
  data.SetChooseFull(true);
  data.SetColour(wxColour(colour.red, colour.green, colour.blue));
  wxColourDialog dialog(activeWindow(), &data);
  if (dialog.ShowModal() != wxID_OK) return false;
  wxColour chosen = dialog.GetColourData().GetColour();
  colour = {chosen.Red(), chosen.Green(), chosen.Blue()};
  return true;
}

bool toolkitFont(ChosenFont& font) {
  wxFontData data;
  data.SetInitialFont(wxFontInfo(font.points > 0 ? font.points : 10)
                          .FaceName(wxString::FromUTF8(font.face))
                          .Bold(font.bold)
                          .Italic(font.italic));
  wxFontDialog dialog(activeWindow(), data);
  if (dialog.ShowModal() != wxID_OK) return false;
  wxFont chosen = dialog.GetFontData().GetChosenFont();
  if (!chosen.IsOk()) return false;
  font.face = std::string(chosen.GetFaceName().utf8_str());
  font.points = chosen.GetPointSize();
  font.bold = chosen.GetWeight() >= wxFONTWEIGHT_BOLD;
  font.italic = chosen.GetStyle() != wxFONTSTYLE_NORMAL;
  return true;
}

bool toolkitFile(const std::string& title, const std::string& filter, std::string& path) {
  wxFileDialog dialog(activeWindow(), wxString::FromUTF8(title), wxString::FromUTF8(folderPart(path)),
                      wxString::FromUTF8(fileNamePart(path)), wxString::FromUTF8(anyCaseFilter(filter)),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return false;
  path = std::string(dialog.GetPath().utf8_str());
  return true;
}

}  // namespace

ChooseColour chooseColour = toolkitColour;
ChooseFont chooseFont = toolkitFont;
ChooseFile chooseFile = toolkitFile;
