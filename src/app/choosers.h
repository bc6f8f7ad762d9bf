// The standard choosers that the preferences window opens: the colour
// chooser, the font dialog and the open-file dialog of the watermark
// picture. Each goes through a replaceable function, so that tests can
// answer them.
#pragma once
#include <string>

#include "settings/settings.h"

struct ChosenFont {
  std::string face;
  int points = 0;
  bool bold = false, italic = false;
};

// Each takes its preset and gives back the choice; false, with the value
// untouched, when the user cancels. The file dialog shows the filter's
// texts as given and matches its patterns in any letter case.
using ChooseColour = bool (*)(Colour& colour);
using ChooseFont = bool (*)(ChosenFont& font);
using ChooseFile = bool (*)(const std::string& title, const std::string& filter, std::string& path);

extern ChooseColour chooseColour;
extern ChooseFont chooseFont;
extern ChooseFile chooseFile;
