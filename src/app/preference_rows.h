// The rows of the preferences pages. A row is a label and its controls on
// the row grid (label at x 10, control at x 170, 30 pixels a row), built
// from its setting's description, with the two moves of its data: the
// setting into the controls when the window opens, the controls into the
// setting on OK. Controls are named by their setting ("Transform/Image
// Width"), their companions by a suffix (":label", ":spin", ":unit", ":hex",
// ":more" for the "..." button).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "settings/settings.h"

class wxWindow;

struct PreferenceRow {
  FieldRef field;                  // the setting it shows, when it shows one
  std::vector<wxWindow*> windows;  // its label and controls, greyed or hidden together
  std::function<void()> load, store;
  std::function<int32_t()> state;  // what a list or check box that rules depend on shows now
};

// Rows go one under the other into a page or sub-panel.
struct RowGrid {
  wxWindow* parent;
  std::vector<PreferenceRow>& rows;
  int next = 0;
};

// The name of a setting's control: its group, "/" and its key.
std::string controlName(FieldRef field);

// A row made from the field's description: a check box (flag), a list
// (choice), a slider and spin box (a number or real with a range), a number
// field with its unit, a colour swatch with its hex text, a text field or a
// date field.
PreferenceRow& addFieldRow(RowGrid& grid, FieldRef field);

// A number field with a unit list of its own setting (image width and height).
PreferenceRow& addSizeRow(RowGrid& grid, FieldRef size, FieldRef unit);

// A list that only shows: its items, the first selected; it stores nothing.
PreferenceRow& addShownList(RowGrid& grid, const char* labelKey, const std::vector<std::string>& items,
                            const std::string& name);

// A format list with icons over the given extensions (upper-cased or as
// the catalogue labels them); it stores the chosen extension in `field`.
PreferenceRow& addFormatListRow(RowGrid& grid, FieldRef field, const std::vector<std::string>& extensions,
                                bool catalogueLabels);

// A bits-per-pixel list: "Auto" (0), then the format's depths.
PreferenceRow& addBitsPerPixelRow(RowGrid& grid, FieldRef field, const std::string& extension);

// The installed themes by display name; "None" when no pack is installed.
PreferenceRow& addThemeRow(RowGrid& grid);

// A colour list with "...": the colours of a list setting by name, the
// chosen one stored in `colour`; a colour picked with "..." joins the list
// setting at once.
PreferenceRow& addColourListRow(RowGrid& grid, FieldRef colour, std::string Settings::*list);

// The watermark font list with "...", which opens the font dialog; a face
// chosen there joins `Fonts` at once and sets the size field and style list.
PreferenceRow& addFontRow(RowGrid& grid);

// The watermark picture's text field with "...", which opens the file chooser.
PreferenceRow& addImageRow(RowGrid& grid);
