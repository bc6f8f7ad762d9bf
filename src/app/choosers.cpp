/*
 * Gives the three choosers their toolkit versions as the initial values of the replaceable
 * function pointers. Each opens a modal dialog over the active window, seeded with the caller's
 * preset, and writes the choice back only after OK.
 */
#include "app/choosers.h"

#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/fontdlg.h>
#include <wx/window.h>

#include "app/message_boxes.h"
#include "app/wx_text.h"
#include "formats/catalogue.h"
#include "text/paths.h"

namespace {

bool toolkitColour(Colour& colour) {
  wxColourData data;
  // Opens the colour dialog with its custom-colour part already shown.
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
  // A preset of zero or fewer points opens the dialog at 10 points.
  data.SetInitialFont(
      wxFontInfo(font.points > 0 ? font.points : 10).FaceName(wx(font.face)).Bold(font.bold).Italic(font.italic));
  wxFontDialog dialog(activeWindow(), data);
  if (dialog.ShowModal() != wxID_OK) return false;
  wxFont chosen = dialog.GetFontData().GetChosenFont();
  // An invalid chosen font counts as a cancel, leaving the preset untouched.
  if (!chosen.IsOk()) return false;
  font.face = utf8(chosen.GetFaceName());
  font.points = chosen.GetPointSize();
  // Any weight from bold upward counts as bold, and any style other than normal (italic or
  // slanted) counts as italic.
  font.bold = chosen.GetWeight() >= wxFONTWEIGHT_BOLD;
  font.italic = chosen.GetStyle() != wxFONTSTYLE_NORMAL;
  return true;
}

bool toolkitFile(const std::string& title, const std::string& filter, std::string& path) {
  // The current path splits into the starting folder and file name; only an existing file can be
  // chosen.
  wxFileDialog dialog(activeWindow(), wx(title), wx(folderPart(path)), wx(fileNamePart(path)),
                      wx(anyCaseFilter(filter)), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return false;
  path = utf8(dialog.GetPath());
  return true;
}

}  // namespace

ChooseColour chooseColour = toolkitColour;
ChooseFont chooseFont = toolkitFont;
ChooseFile chooseFile = toolkitFile;
