/*
 * Builds each kind of preferences row on the row grid and pairs its controls with a load closure
 * and a store closure. Each builder makes its label and controls at the grid's current row, then
 * push appends the finished PreferenceRow and moves the grid one row down, so controls must be
 * created before push is called. The closures capture the controls and the field, and they read or
 * write the global settings through fieldNumber, setFieldNumber, fieldText or a member pointer.
 * Nothing reaches the settings until a store runs, except the colours and fonts that the "..."
 * buttons add at once.
 */
#include "app/preference_rows.h"

#include <wx/bmpbuttn.h>
#include <wx/bmpcbox.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/choosers.h"
#include "app/compact_style.h"
#include "app/pictures.h"
#include "app/wx_text.h"
#include "formats/catalogue.h"
#include "i18n/language_table.h"
#include "settings/choices.h"
#include "settings/colour_lists.h"
#include "settings/font_list.h"
#include "text/dates.h"
#include "text/numbers.h"
#include "text/text.h"
#include "themes/themes.h"

namespace {

// The row grid: a label at x 10, 3 pixels below its control's top.
constexpr int labelX = 10, controlX = 170, rowHeight = 30;
constexpr int wideControl = 240;  // lists, check boxes, text and date fields
constexpr int besideMore = 214;   // a list or field with "..." after it
constexpr int moreX = 389;
constexpr int companionX = 340;  // spin boxes and unit lists

// Row 0 sits at y 10 and row 3 at 10 + 30 × 3 = 100; labels add 3 to this, and the "..." button
// and the unit list take 1 off.
int controlTop(int row) { return 10 + rowHeight * row; }

// A null key gives an empty label. The label is named after its row's control plus ":label", and
// it cuts long text with an ellipsis rather than growing into the control at x 170.
wxStaticText* rowLabel(RowGrid& grid, const char* key, const std::string& name) {
  return new wxStaticText(grid.parent, wxID_ANY, key ? text("Preferences", key) : wxString(),
                          wxPoint(labelX, controlTop(grid.next) + 3), wxSize(160, 20),
                          wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END, name + ":label");
}

// The grid moves down only after the row's controls have been placed at grid.next. The returned
// reference lasts until the next push into the same vector, which may reallocate it.
PreferenceRow& push(RowGrid& grid, PreferenceRow row) {
  grid.rows.push_back(std::move(row));
  grid.next++;
  return grid.rows.back();
}

wxChoice* listControl(RowGrid& grid, const wxArrayString& items, int width, const std::string& name) {
  auto* list = new wxChoice(grid.parent, wxID_ANY, wxPoint(controlX, controlTop(grid.next)), wxSize(width, 21), items,
                            0, wxDefaultValidator, name);
  compactList(list);
  return list;
}

// The unit list beside a number field: one item, or pixels and percent.
wxChoice* unitList(RowGrid& grid, const wxArrayString& units, const std::string& name) {
  auto* list = new wxChoice(grid.parent, wxID_ANY, wxPoint(companionX, controlTop(grid.next) - 1), wxSize(70, 21),
                            units, 0, wxDefaultValidator, name);
  compactList(list);
  return list;
}

// A drop-down list with a picture before each item.
wxBitmapComboBox* pictureList(RowGrid& grid, int width, const std::string& name) {
  // The list is read-only, so only appended items can be chosen; the items and their pictures are
  // added later by the caller.
  auto* list = new wxBitmapComboBox(grid.parent, wxID_ANY, "", wxPoint(controlX, controlTop(grid.next)),
                                    wxSize(width, 21), 0, nullptr, wxCB_READONLY, wxDefaultValidator, name);
  compactList(list);
  return list;
}

// It sits at x 389, so a list or field of width 214 that starts at x 170 ends 5 pixels before it.
wxButton* moreButton(RowGrid& grid, const std::string& name) {
  return new wxButton(grid.parent, wxID_ANY, "...", wxPoint(moreX, controlTop(grid.next) - 1), wxSize(22, 22),
                      wxBU_EXACTFIT, wxDefaultValidator, name + ":more");
}

bool sameColour(Colour a, Colour b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

// A swatch of a colour with a thin grey edge, so that white shows too.
wxBitmap swatch(Colour colour, int width, int height) {
  // The bitmap is drawn through a memory DC and deselected before it is returned, so that it can
  // be used elsewhere.
  wxBitmap bitmap(width, height, 24);
  wxMemoryDC dc(bitmap);
  dc.SetPen(wxPen(wxColour(128, 128, 128)));
  dc.SetBrush(wxBrush(wxColour(colour.red, colour.green, colour.blue)));
  // The grey pen draws the one-pixel edge, and the brush fills the inside with the colour.
  dc.DrawRectangle(0, 0, width, height);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

// Any nonzero stored number shows as ticked, and store writes back 1 or 0, so a stored 2 becomes 1
// on OK. The state closure reports the same 1 or 0 to the rules.
PreferenceRow& checkBoxRow(RowGrid& grid, FieldRef field, const SettingField& row, const std::string& name) {
  wxStaticText* label = rowLabel(grid, row.editing.label, name);
  auto* box = new wxCheckBox(grid.parent, wxID_ANY, "", wxPoint(controlX, controlTop(grid.next)),
                             wxSize(wideControl, 20), 0, wxDefaultValidator, name);
  return push(grid, {field,
                     {label, box},
                     [box, field] { box->SetValue(fieldNumber(field) != 0); },
                     [box, field] { setFieldNumber(field, box->GetValue() ? 1 : 0); },
                     [box] { return box->GetValue() ? 1 : 0; }});
}

PreferenceRow& choiceRow(RowGrid& grid, FieldRef field, const SettingField& row, const std::string& name) {
  wxStaticText* label = rowLabel(grid, row.editing.label, name);
  std::vector<int32_t> values;
  wxArrayString items;
  // Choices without a label are left out. values keeps each shown item's stored value in list
  // order, so list item i stands for values[i]; with values {0, 2, 5}, a stored 2 selects item 1.
  for (const Choice& choice : row.editing.choices->items) {
    if (!choice.label) continue;
    values.push_back(choice.value);
    items.Add(text("Preferences", choice.label));
  }
  wxChoice* list = listControl(grid, items, wideControl, name);
  return push(grid,
              {field,
               {label, list},
               [list, field, values] {
                 // A stored value that values lacks, such as 3 with {0, 2, 5}, leaves the list
                 // with no selection, and the state closure then reports -1.
                 auto found = std::find(values.begin(), values.end(), fieldNumber(field));
                 list->SetSelection(found == values.end() ? wxNOT_FOUND : static_cast<int>(found - values.begin()));
               },
               [list, field, values] {
                 // No item chosen (a stored value the list lacks) keeps the setting.
                 if (list->GetSelection() != wxNOT_FOUND) setFieldNumber(field, values[list->GetSelection()]);
               },
               [list, values] { return list->GetSelection() == wxNOT_FOUND ? -1 : values[list->GetSelection()]; }});
}

// A slider and a spin box in step. The spin box shows the value, the slider
// the value plus its shift. The slider follows the typing, clamped to the
// range; the text itself is clamped when it is taken (Return, leaving the
// field, the arrows, OK), so that replacing "5" by "7" in a range from 1
// never passes through a rewritten "1".
PreferenceRow& sliderRow(RowGrid& grid, FieldRef field, const SettingField& row, const std::string& name) {
  const FieldEditing& editing = row.editing;
  // The slider runs over the range moved by shift, and the spin box over the range itself. With
  // low 1, high 10 and shift 5, the slider spans 6 to 15, and a spin value of 3 puts it at 8.
  const int low = editing.minimum, high = editing.maximum, shift = editing.sliderShift;
  wxStaticText* label = rowLabel(grid, editing.label, name);
  int y = controlTop(grid.next);
  auto* slider = new wxSlider(grid.parent, wxID_ANY, low + shift, low + shift, high + shift, wxPoint(controlX, y),
                              wxSize(170, 20), wxSL_HORIZONTAL, wxDefaultValidator, name);
  // clamp takes a 64-bit value, so a reading beyond the range of int is clamped before it is
  // narrowed.
  auto clamp = [low, high](int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, low, high)); };
  auto* spin = new wxSpinCtrl(grid.parent, wxID_ANY, "", wxPoint(companionX, y), wxSize(70, 20), wxSP_ARROW_KEYS, low,
                              high, low, name + ":spin");
  compactSpinBox(spin);
  // Going from the slider to the spin box takes the shift off, and the spin box event puts it
  // back, so each move of one control sets the other.
  slider->Bind(wxEVT_SLIDER, [slider, spin, shift](wxCommandEvent&) { spin->SetValue(slider->GetValue() - shift); });
  spin->Bind(wxEVT_SPINCTRL, [slider, spin, shift](wxSpinEvent&) { slider->SetValue(spin->GetValue() + shift); });
  // Each keystroke moves the slider. Typing "50" in a range from 1 to 10 sets the slider to 10 +
  // shift, while the text stays "50" until the spin box takes it.
  spin->Bind(wxEVT_TEXT, [slider, shift, clamp](wxCommandEvent& event) {
    slider->SetValue(clamp(readNum(utf8(event.GetString()))) + shift);
  });
  return push(grid, {field,
                     {label, slider, spin},
                     [slider, spin, field, shift, clamp] {
                       // A stored value outside the range is shown clamped, and store then writes
                       // back the clamped value.
                       int value = clamp(fieldNumber(field));
                       slider->SetValue(value + shift);
                       spin->SetValue(value);
                     },
                     [spin, field, clamp] { setFieldNumber(field, clamp(spin->GetValue())); },
                     {}});
}

// The gamma pair: both controls hold hundredths from 1 to 999, the spin box
// shows them as a number with two decimals. Typing moves the slider; the
// text is rewritten with two decimals when the typed value is taken (Return,
// leaving the field, the arrows), since rewriting it at every key would
// leave "2." no way to become "2.5".
PreferenceRow& hundredthsRow(RowGrid& grid, FieldRef field, const SettingField& row, const std::string& name) {
  const FieldEditing& editing = row.editing;
  // The setting is a real number, and the controls work in its units times scale. With scale 100,
  // low 1 and high 999, the spin box runs from 0.01 to 9.99 in steps of 0.01.
  const int low = editing.minimum, high = editing.maximum, scale = editing.scale;
  wxStaticText* label = rowLabel(grid, editing.label, name);
  int y = controlTop(grid.next);
  auto* slider = new wxSlider(grid.parent, wxID_ANY, low, low, high, wxPoint(controlX, y), wxSize(170, 20),
                              wxSL_HORIZONTAL, wxDefaultValidator, name);
  auto* spin =
      new wxSpinCtrlDouble(grid.parent, wxID_ANY, "", wxPoint(companionX, y), wxSize(70, 20), wxSP_ARROW_KEYS,
                           double(low) / scale, double(high) / scale, double(low) / scale, 1.0 / scale, name + ":spin");
  spin->SetDigits(2);
  compactSpinBox(spin);
  // This turns a real number into whole scaled units, first rounded, then clamped. With scale 100,
  // 2.504 gives 250, while 0.004 rounds to 0 and is clamped up to 1.
  auto hundredths = [low, high, scale](double value) {
    return static_cast<int>(std::clamp<double>(std::lround(value * scale), low, high));
  };
  slider->Bind(wxEVT_SLIDER,
               [slider, spin, scale](wxCommandEvent&) { spin->SetValue(double(slider->GetValue()) / scale); });
  // When the spin box takes a value, it rewrites the value rounded to the scale, so the text and
  // the slider agree.
  spin->Bind(wxEVT_SPINCTRLDOUBLE, [slider, spin, scale, hundredths](wxSpinDoubleEvent&) {
    int value = hundredths(spin->GetValue());
    slider->SetValue(value);
    spin->SetValue(double(value) / scale);
  });
  // Typing moves only the slider; a typed 2.5 moves it to 250 while the text stays as typed.
  spin->Bind(wxEVT_TEXT, [slider, hundredths](wxCommandEvent& event) {
    slider->SetValue(hundredths(readReal(utf8(event.GetString()))));
  });
  return push(grid, {field,
                     {label, slider, spin},
                     [slider, spin, field, scale, hundredths] {
                       // The real number is read and written directly through field.real and is
                       // rounded to the scale both ways, so a stored 2.504 comes back as 2.5 on
                       // OK.
                       int value = hundredths(settings.*field.real);
                       slider->SetValue(value);
                       spin->SetValue(double(value) / scale);
                     },
                     [spin, field, scale, hundredths] {
                       settings.*field.real = static_cast<float>(hundredths(spin->GetValue())) / scale;
                     },
                     {}});
}

// The field is 160 wide from x 170 and so ends at 330, which leaves room for the unit list at x
// 340.
wxTextCtrl* numberField(RowGrid& grid, const std::string& name) {
  // Digits only, as typed; a stored negative value still shows.
  return new wxTextCtrl(grid.parent, wxID_ANY, "", wxPoint(controlX, controlTop(grid.next)), wxSize(160, 20), 0,
                        wxTextValidator(wxFILTER_DIGITS), name);
}

// The unit list holds only the setting's own unit and is preselected; no closure reads it.
PreferenceRow& numberRow(RowGrid& grid, FieldRef field, const SettingField& row, const std::string& name) {
  wxStaticText* label = rowLabel(grid, row.editing.label, name);
  wxTextCtrl* number = numberField(grid, name);
  wxArrayString units;
  units.Add(text("Preferences", row.editing.unit));
  wxChoice* unit = unitList(grid, units, name + ":unit");
  unit->SetSelection(0);
  return push(grid, {field,
                     {label, number, unit},
                     [number, field] { number->ChangeValue(decimal(fieldNumber(field))); },
                     [number, field] { setFieldNumber(field, readNum(utf8(number->GetValue()))); },
                     {}});
}

PreferenceRow& colourRow(RowGrid& grid, FieldRef field, const SettingField& row, const std::string& name) {
  wxStaticText* label = rowLabel(grid, row.editing.label, name);
  int y = controlTop(grid.next);
  // Made first, so that Tab reaches the swatch before its hex text.
  auto* button = new wxBitmapButton(grid.parent, wxID_ANY, swatch({0, 0, 0}, 34, 12), wxPoint(controlX, y - 1),
                                    wxSize(44, 22), 0, wxDefaultValidator, name);
  // The hex text is read-only, so the colour changes only through the swatch button.
  auto* hex = new wxTextCtrl(grid.parent, wxID_ANY, "", wxPoint(220, y), wxSize(190, 20), wxTE_READONLY,
                             wxDefaultValidator, name + ":hex");
  // show keeps the hex text and the swatch in step; both load and the button go through it.
  auto show = [hex, button](const std::string& text) {
    hex->ChangeValue(wx(text));
    button->SetBitmap(swatch(colourFromHex(text), 34, 12));
  };
  // The colour dialog starts from the colour now in the hex text. Cancelling, or picking the same
  // colour, leaves both controls as they were.
  button->Bind(wxEVT_BUTTON, [hex, show](wxCommandEvent&) {
    Colour shown = colourFromHex(utf8(hex->GetValue()));
    Colour picked = shown;
    if (chooseColour(picked) && !sameColour(picked, shown)) show(colourToHex(picked));
  });
  // Store passes the text through colourFromHex and then colourToHex, so the stored hex is always
  // in the form that colourToHex writes.
  return push(grid, {field,
                     {label, button, hex},
                     [show, field] { show(fieldText(field)); },
                     [hex, field] { fieldText(field) = colourToHex(colourFromHex(utf8(hex->GetValue()))); },
                     {}});
}

PreferenceRow& textRow(RowGrid& grid, FieldRef field, const SettingField& row, const std::string& name) {
  wxStaticText* label = rowLabel(grid, row.editing.label, name);
  auto* text = new wxTextCtrl(grid.parent, wxID_ANY, "", wxPoint(controlX, controlTop(grid.next)),
                              wxSize(wideControl, 20), 0, wxDefaultValidator, name);
  // Store runs the typed text through cleanedFreeText before it reaches the setting.
  return push(grid, {field,
                     {label, text},
                     [text, field] { text->ChangeValue(wx(fieldText(field))); },
                     [text, field] { fieldText(field) = cleanedFreeText(utf8(text->GetValue())); },
                     {}});
}

PreferenceRow& dateRow(RowGrid& grid, FieldRef field, const SettingField& row, const std::string& name) {
  wxStaticText* label = rowLabel(grid, row.editing.label, name);
  auto* date = new wxTextCtrl(grid.parent, wxID_ANY, "", wxPoint(controlX, controlTop(grid.next)),
                              wxSize(wideControl, 21), 0, wxDefaultValidator, name);
  date->SetHint("yyyy/mm/dd hh:mm");
  // The field shows minutes: an untouched field keeps the stored seconds, and
  // a text that is no date keeps the stored date.
  auto shown = std::make_shared<std::string>();
  return push(grid, {field,
                     {label, date},
                     [date, field, shown] {
                       *shown = dateFieldText(fieldNumber(field));
                       date->ChangeValue(wx(*shown));
                     },
                     [date, field, shown] {
                       int64_t seconds = 0;
                       std::string typed = utf8(date->GetValue());
                       // The shown text keeps only minutes. If a stored time of 10:30:45 shows as
                       // 10:30 and the field is left untouched, the 45 seconds stay. Any changed
                       // text that reads as a date replaces the whole stored time.
                       if (typed != *shown && readDateField(typed, seconds)) setFieldNumber(field, seconds);
                     },
                     {}});
}

}  // namespace

// A field that has no description gets an empty name.
std::string controlName(FieldRef field) {
  const SettingField* row = settingFieldOf(field);
  return row ? std::string(row->group) + "/" + row->key : "";
}

// This expects a field that has a description, because the result of settingFieldOf is used as a
// reference.
PreferenceRow& addFieldRow(RowGrid& grid, FieldRef field) {
  const SettingField& row = *settingFieldOf(field);
  std::string name = controlName(field);
  const FieldEditing& editing = row.editing;
  switch (row.kind) {
    case FieldKind::Flag:
      return checkBoxRow(grid, field, row, name);
    case FieldKind::Choice:
      return choiceRow(grid, field, row, name);
    case FieldKind::Real:
      return hundredthsRow(grid, field, row, name);
    case FieldKind::Number:
      // A number whose maximum is above its minimum gets the slider pair. One with equal bounds,
      // such as 0 and 0, gets a plain number field with its unit.
      return editing.maximum > editing.minimum ? sliderRow(grid, field, row, name) : numberRow(grid, field, row, name);
    case FieldKind::Colour:
      return colourRow(grid, field, row, name);
    case FieldKind::Date:
      return dateRow(grid, field, row, name);
    // The text kind leaves the switch and falls through to textRow below, as would any kind the
    // switch does not name.
    case FieldKind::Text:
      break;
  }
  return textRow(grid, field, row, name);
}

// The unit setting's value is the list index itself, so with pixels and percent, a stored 1
// selects percent. A stored unit outside the list selects nothing, and store then keeps the unit
// setting while it still writes the size.
PreferenceRow& addSizeRow(RowGrid& grid, FieldRef size, FieldRef unit) {
  std::string name = controlName(size);
  wxStaticText* label = rowLabel(grid, settingFieldOf(size)->editing.label, name);
  wxTextCtrl* number = numberField(grid, name);
  wxArrayString items;
  for (const Choice& choice : settingFieldOf(unit)->editing.choices->items)
    items.Add(text("Preferences", choice.label));
  wxChoice* units = unitList(grid, items, controlName(unit));
  return push(
      grid, {size,
             {label, number, units},
             [number, units, size, unit] {
               number->ChangeValue(decimal(fieldNumber(size)));
               int chosen = fieldNumber(unit);
               units->SetSelection(chosen >= 0 && chosen < static_cast<int>(units->GetCount()) ? chosen : wxNOT_FOUND);
             },
             [number, units, size, unit] {
               setFieldNumber(size, readNum(utf8(number->GetValue())));
               if (units->GetSelection() != wxNOT_FOUND) setFieldNumber(unit, units->GetSelection());
             },
             {}});
}

PreferenceRow& addShownList(RowGrid& grid, const char* labelKey, const std::vector<std::string>& items,
                            const std::string& name) {
  wxStaticText* label = rowLabel(grid, labelKey, name);
  wxArrayString texts;
  for (const std::string& item : items) texts.Add(wx(item));
  wxChoice* list = listControl(grid, texts, wideControl, name);
  // The row has no field, store or state, so OK and the rules pass it by; load only selects the
  // first item.
  return push(grid, {{}, {label, list}, [list] { list->SetSelection(0); }, {}, {}});
}

PreferenceRow& addFormatListRow(RowGrid& grid, FieldRef field, const std::vector<std::string>& extensions,
                                bool catalogueLabels) {
  std::string name = controlName(field);
  wxStaticText* label = rowLabel(grid, settingFieldOf(field)->editing.label, name);
  wxBitmapComboBox* list = pictureList(grid, wideControl, name);
  // Empty extensions are skipped, so item numbers can differ from extension indexes, and each item
  // keeps its extension index as client data. With extensions {"", "png", "jpg"}, item 0 holds 1
  // and item 1 holds 2.
  for (size_t i = 0; i < extensions.size(); i++) {
    if (extensions[i].empty()) continue;
    std::string shown = catalogueLabels ? formatLabel(extensions[i], false) : toUpperText(extensions[i]);
    list->Append(wx(shown), pictureFor(PictureKind::MenuIcons, "New"), reinterpret_cast<void*>(i));
  }
  // chosen maps the selected item back to its extension index, or to -1 when nothing is selected;
  // it also serves as the row's state for the rules.
  auto chosen = [list] {
    int item = list->GetSelection();
    return item == wxNOT_FOUND ? -1 : static_cast<int32_t>(reinterpret_cast<size_t>(list->GetClientData(item)));
  };
  return push(grid, {field,
                     {label, list},
                     [list, field, extensions] {
                       // The first item is the default when no item matches the stored extension;
                       // when several items match, the last one wins.
                       int selected = list->GetCount() > 0 ? 0 : wxNOT_FOUND;
                       for (unsigned item = 0; item < list->GetCount(); item++)
                         if (extensions[reinterpret_cast<size_t>(list->GetClientData(item))] == fieldText(field))
                           selected = static_cast<int>(item);
                       list->SetSelection(selected);
                     },
                     [chosen, field, extensions] {
                       if (chosen() >= 0) fieldText(field) = extensions[chosen()];
                     },
                     chosen});
}

PreferenceRow& addBitsPerPixelRow(RowGrid& grid, FieldRef field, const std::string& extension) {
  std::string name = controlName(field);
  wxStaticText* label = rowLabel(grid, settingFieldOf(field)->editing.label, name);
  // Item 0 is Auto for a stored 0, and the depth at index k sits at item k + 1. With depths {1, 8,
  // 24}, a stored 8 selects item 2.
  std::vector<int> depths = bitDepthsOf(extension);
  wxArrayString items;
  items.Add(text("Preferences", "Auto"));
  for (int depth : depths) items.Add(wx(decimal(depth)));
  wxChoice* list = listControl(grid, items, wideControl, name);
  return push(grid, {field,
                     {label, list},
                     [list, field, depths] {
                       // A stored depth the list lacks selects nothing.
                       int stored = fieldNumber(field);
                       auto found = std::find(depths.begin(), depths.end(), stored);
                       list->SetSelection(stored == 0             ? 0
                                          : found == depths.end() ? wxNOT_FOUND
                                                                  : static_cast<int>(found - depths.begin()) + 1);
                     },
                     [list, field, depths] {
                       // Both Auto and no selection store 0.
                       int item = list->GetSelection();
                       setFieldNumber(field, item <= 0 ? 0 : depths[item - 1]);
                     },
                     {}});
}

PreferenceRow& addThemeRow(RowGrid& grid) {
  FieldRef field = &Settings::uiTheme;
  std::string name = controlName(field);
  wxStaticText* label = rowLabel(grid, settingFieldOf(field)->editing.label, name);
  // Only the themes from themeChoices are listed, so list item i is choices[i]. The "None" item is
  // added only when installedThemes is empty.
  std::vector<InstalledTheme> choices = themeChoices();
  wxArrayString items;
  for (const InstalledTheme& theme : choices) items.Add(wx(theme.displayName));
  if (installedThemes.empty()) items.Add(text("Preferences", "None"));
  wxChoice* list = listControl(grid, items, wideControl, name);
  return push(grid, {field,
                     {label, list},
                     [list, choices] {
                       // The first item is preselected when no pack name matches the stored theme;
                       // with no items at all, nothing is selected.
                       int selected = list->GetCount() > 0 ? 0 : wxNOT_FOUND;
                       for (size_t i = 0; i < choices.size(); i++)
                         if (choices[i].packName == settings.uiTheme) selected = static_cast<int>(i);
                       list->SetSelection(selected);
                     },
                     [list, choices] {
                       // No pack installed: no theme. Packs without a display name are not
                       // offered; with none offered the stored theme stays.
                       int item = list->GetSelection();
                       if (installedThemes.empty())
                         settings.uiTheme.clear();
                       else if (item != wxNOT_FOUND && item < static_cast<int>(choices.size()))
                         settings.uiTheme = choices[item].packName;
                     },
                     {}});
}

PreferenceRow& addColourListRow(RowGrid& grid, FieldRef colour, std::string Settings::*list) {
  std::string name = controlName(colour);
  wxStaticText* label = rowLabel(grid, settingFieldOf(colour)->editing.label, name);
  wxBitmapComboBox* box = pictureList(grid, besideMore, name);
  wxButton* more = moreButton(grid, name);
  // The colour of each item, in item order.
  auto colours = std::make_shared<std::vector<Colour>>();
  // append and select are shared by load and the "..." button. colours mirrors the items, so
  // (*colours)[i] is the colour of item i.
  auto append = [box, colours](const std::string& hex) {
    colours->push_back(colourFromHex(hex));
    box->Append(wx(colourName(hex)), swatch(colours->back(), 16, 16));
  };
  // The colour is matched through colourIndex over the hex forms of the items; a colour that is
  // not in the list leaves nothing selected.
  auto select = [box, colours](Colour colour) {
    std::vector<std::string> hexes;
    for (Colour c : *colours) hexes.push_back(colourToHex(c));
    int index = colourIndex(hexes, colour);
    box->SetSelection(index < 0 ? wxNOT_FOUND : index);
  };
  more->Bind(wxEVT_BUTTON, [box, colours, list, append, select](wxCommandEvent&) {
    int item = box->GetSelection();
    // The colour dialog starts from the selected colour, or from black when nothing is selected.
    Colour picked = item == wxNOT_FOUND ? Colour{0, 0, 0} : (*colours)[item];
    if (!chooseColour(picked)) return;
    // The list setting keeps a new colour at once, whatever becomes of the window.
    if (addListColour(settings.*list, picked)) append(colourToHex(picked));
    // When addListColour reports no addition, nothing is appended, and the colour is only
    // selected.
    select(picked);
  });
  return push(grid, {colour,
                     {label, box, more},
                     [box, colours, colour, list, append, select] {
                       // Load clears the items and colours together and rebuilds both from the
                       // list setting, then selects the stored colour.
                       box->Clear();
                       colours->clear();
                       for (const std::string& entry : listEntries(settings.*list, ',')) append(entry);
                       select(colourFromHex(fieldText(colour)));
                     },
                     [box, colours, colour] {
                       if (box->GetSelection() != wxNOT_FOUND)
                         fieldText(colour) = colourToHex((*colours)[box->GetSelection()]);
                     },
                     {}});
}

PreferenceRow& addFontRow(RowGrid& grid) {
  FieldRef field = &Settings::font;
  std::string name = controlName(field);
  wxStaticText* label = rowLabel(grid, settingFieldOf(field)->editing.label, name);
  wxChoice* fonts = listControl(grid, {}, besideMore, name);
  wxButton* more = moreButton(grid, name);
  wxWindow* page = grid.parent;
  more->Bind(wxEVT_BUTTON, [fonts, page](wxCommandEvent&) {
    // The size field and style list are found by their control names on the same page. Without a
    // size field the font dialog starts at 0 points; a missing field or list is simply left alone
    // afterwards.
    auto* size = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName(controlName(&Settings::fontSize), page));
    auto* style = dynamic_cast<wxChoice*>(wxWindow::FindWindowByName(controlName(&Settings::fontStyle), page));
    ChosenFont chosen;
    chosen.face = utf8(fonts->GetStringSelection());
    chosen.points = size ? static_cast<int>(readNum(utf8(size->GetValue()))) : 0;
    if (!chooseFont(chosen)) return;
    std::string face = fontFaceName(chosen.face);
    // An empty face name ends the pick with no change to any control.
    if (face.empty()) return;
    // `Fonts` keeps a new face at once, whatever becomes of the window.
    if (addFontFace(face)) fonts->Append(wx(face));
    // The face is selected by its text, so a face already in the list is selected without being
    // appended again.
    for (unsigned item = 0; item < fonts->GetCount(); item++)
      if (utf8(fonts->GetString(item)) == face) fonts->SetSelection(static_cast<int>(item));
    if (size) size->ChangeValue(decimal(chosen.points));
    // Regular, bold, italic, bold italic.
    if (style) style->SetSelection((chosen.bold ? 1 : 0) + (chosen.italic ? 2 : 0));
  });
  return push(grid, {field,
                     {label, fonts, more},
                     [fonts] {
                       fonts->Clear();
                       // Each load refills the list from fontListEntries; fontIndex gives the
                       // stored font's position, and a value below 0 selects nothing.
                       std::vector<std::string> entries = fontListEntries();
                       for (const std::string& entry : entries) fonts->Append(wx(entry));
                       int index = fontIndex(entries);
                       fonts->SetSelection(index < 0 ? wxNOT_FOUND : index);
                     },
                     [fonts] {
                       if (fonts->GetSelection() != wxNOT_FOUND) settings.font = utf8(fonts->GetStringSelection());
                     },
                     {}});
}

PreferenceRow& addImageRow(RowGrid& grid) {
  FieldRef field = &Settings::image;
  std::string name = controlName(field);
  wxStaticText* label = rowLabel(grid, settingFieldOf(field)->editing.label, name);
  auto* text = new wxTextCtrl(grid.parent, wxID_ANY, "", wxPoint(controlX, controlTop(grid.next)),
                              wxSize(besideMore, 20), 0, wxDefaultValidator, name);
  wxButton* more = moreButton(grid, name);
  // The file chooser starts from the field's text with its spaces trimmed. Only a confirmed choice
  // replaces the text, and the setting itself changes only on OK.
  more->Bind(wxEVT_BUTTON, [text](wxCommandEvent&) {
    std::string path = trimmed(utf8(text->GetValue()), " ");
    if (chooseFile(lookupText("Dialog", "Select Watermark Image"), watermarkImageFilter(), path))
      text->ChangeValue(wx(path));
  });
  return push(grid, {field,
                     {label, text, more},
                     [text, field] { text->ChangeValue(wx(fieldText(field))); },
                     [text, field] { fieldText(field) = cleanedFreeText(utf8(text->GetValue())); },
                     {}});
}
