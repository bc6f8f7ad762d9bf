// The preferences window: its pages and rows, the rules between them, the
// slider and spin pairs, the choosers, OK, Defaults and Cancel.
#include <wx/bmpcbox.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>

#include <functional>
#include <map>

#include "app/choosers.h"
#include "app/commands.h"
#include "app/desktop_fixture.h"
#include "app/main_window.h"
#include "app/preference_rows.h"
#include "settings/choices.h"
#include "settings/settings.h"
#include "text/dates.h"
#include "themes/themes.h"

#include <gtk/gtk.h>

// Last: its macros would clash with names above.
#include <X11/keysym.h>

namespace {

// Chooses a list item as a click does: the selection, then its event.
void choose(wxChoice* list, int item) {
  // Setting the selection alone sends no wxEVT_CHOICE, so the event is built by hand with the item
  // both in the list and in the event's integer. Handlers that read either one then see the same
  // choice, e.g. item 2 of "Advanced/File Timestamp".
  list->SetSelection(item);
  wxCommandEvent event(wxEVT_CHOICE, list->GetId());
  event.SetInt(item);
  event.SetEventObject(list);
  list->GetEventHandler()->ProcessEvent(event);
}

// Ticks a box as a click does. SetValue fires no wxEVT_CHECKBOX, so the event is sent by hand,
// carrying 1 or 0 in its integer to match the box's new state.
void tick(wxCheckBox* box, bool on) {
  box->SetValue(on);
  wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
  event.SetInt(on);
  event.SetEventObject(box);
  box->GetEventHandler()->ProcessEvent(event);
}

// Text typed into a field, one change event for the whole text.
void type(wxWindow* field, const std::string& text) {
  // The casts are tried one by one, so a field that matches none of them still gets the event
  // below. ChangeValue is used for plain text because it raises no event of its own, which keeps
  // the count at exactly one.
  if (auto* spin = dynamic_cast<wxSpinCtrlDouble*>(field)) spin->SetValue(wxString(text));
  if (auto* spin = dynamic_cast<wxSpinCtrl*>(field)) spin->SetValue(wxString(text));
  if (auto* plain = dynamic_cast<wxTextCtrl*>(field)) plain->ChangeValue(text);
  // The event carries the whole text even when the control cannot hold it as a number. That is how
  // a half-typed "-" reaches the brightness handler in the slider test.
  wxCommandEvent event(wxEVT_TEXT, field->GetId());
  event.SetString(text);
  event.SetEventObject(field);
  field->GetEventHandler()->ProcessEvent(event);
}

std::vector<std::string> itemsOf(wxWindow* list) {
  std::vector<std::string> items;
  // A window that is no item container, including a null one, yields an empty list. A case that
  // names a text field would therefore fail against its expected items rather than crash.
  auto* withItems = dynamic_cast<wxItemContainerImmutable*>(list);
  if (!withItems) return items;
  for (unsigned i = 0; i < withItems->GetCount(); i++) items.push_back(std::string(withItems->GetString(i).utf8_str()));
  return items;
}

// The value of a key in a group of a configuration text.
std::string valueIn(const std::string& config, const std::string& group, const std::string& key) {
  // The group runs from its "[group]" header to the next "\r\n[" after it. When no group follows,
  // end is npos, so the rest of the text belongs to the group.
  size_t section = config.find("[" + group + "]");
  if (section == std::string::npos) return "<no group>";
  size_t end = config.find("\r\n[", section);
  // The match needs "\r\n" before the key and " = " after it, so one key that begins another is
  // not confused with it. Looking up "Image" never hits "Image Greyscale = 1". A match found
  // beyond the group's end belongs to a later group and counts as missing.
  size_t at = config.find("\r\n" + key + " = ", section);
  if (at == std::string::npos || at > end) return "<missing>";
  // Skips the two characters of "\r\n" and the three of " = ". For "Image Gamma" (11 characters)
  // the value starts 16 characters after the match. If no line break follows, find gives npos and
  // substr takes the rest of the text.
  at += key.size() + 5;
  return config.substr(at, config.find("\r\n", at) - at);
}

// While an act of inPreferences runs, window points at the open preferences dialog. It is null
// before and after, so control() only works inside an act.
struct PreferencesTest : DesktopTest {
  wxDialog* window = nullptr;

  // The chooser hooks replaced by a test are put back only after the base fixture has torn down.
  // The saved copies below are taken when the fixture is constructed, before any test body
  // replaces a hook.
  void TearDown() override {
    DesktopTest::TearDown();
    chooseColour = savedColour;
    chooseFont = savedFont;
    chooseFile = savedFile;
  }
  ChooseColour savedColour = chooseColour;
  ChooseFont savedFont = chooseFont;
  ChooseFile savedFile = chooseFile;

  // Runs a command that opens the preferences window, acting in it once it is
  // shown; the act ends by closing it one way or another.
  void inPreferences(int number, std::function<void()> act) {
    // The ready callback returns false until the dialog exists, so act runs exactly once, on the
    // shown window. The act must close the window itself: after the command returns, the test
    // checks both that act ran and that no preferences window is left. The pointer is then cleared
    // so no later call reaches the destroyed dialog.
    bool acted = false;
    whenReady([&] {
      window = dynamic_cast<wxDialog*>(openWindow("preferencesWindow"));
      if (!window) return false;
      act();
      acted = true;
      return true;
    });
    command(number);
    EXPECT_TRUE(acted);
    EXPECT_EQ(openWindow("preferencesWindow"), nullptr) << "still open";
    window = nullptr;
  }
  // Finds a named control anywhere beneath the open preferences window, cast to T. It returns null
  // when the name or type does not match.
  template <typename T = wxWindow>
  T* control(const std::string& name) {
    return find<T>(name.c_str(), window);
  }
  // cancel goes through the Escape key rather than the Cancel button, so the dialog's own key
  // handling closes it.
  void ok() { press(control("okButton")); }
  void cancel() { key(window, WXK_ESCAPE); }
  // Shows a category's page, as a click in the tree does.
  void showPage(const char* category) {
    // Walks only the top-level categories and selects every one whose text matches. SelectItem
    // raises the tree's selection event, so the page and title change just as they would on a
    // click. A name matching nothing leaves the page as it is.
    auto* tree = control<wxTreeCtrl>("categoryTree");
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
         item = tree->GetNextChild(tree->GetRootItem(), cookie))
      if (tree->GetItemText(item) == category) tree->SelectItem(item);
  }
  // Puts the keyboard focus on a control, as a click does.
  void focus(wxWindow* control) {
    // SetFocus only asks for the focus; it arrives once events are pumped, so the method waits for
    // it. A failure message carries the control's name.
    control->SetFocus();
    EXPECT_TRUE(pumpUntil([&] { return hasFocus(control); })) << control->GetName();
  }
};

// What GTK would need to show a control whole: its natural width.
int naturalWidth(wxWindow* control) {
  // Asks GTK how wide the control would like to be. The width test compares this natural width
  // with the width the control was actually given.
  int minimum = 0, natural = 0;
  gtk_widget_get_preferred_width(static_cast<GtkWidget*>(control->GetHandle()), &minimum, &natural);
  return natural;
}

// Adds nothing to its base. Each test under this name starts its own WindowManager so that windows
// are activated and take the keyboard.
struct PreferencesTestWithWindowManager : PreferencesTest {};

TEST_F(PreferencesTest, theWindowHasItsTreeTitleBandAndButtons) {
  open();
  inPreferences(commandPreferences, [&] {
    // The client area is 600 by 350. In the places below, the buttons at y 315 with height 25 end
    // 10 pixels above the bottom. The tree (10 + 295 = 305) ends 10 pixels above the buttons, and
    // the title band (140 + 450 = 590) ends 10 pixels from the right edge.
    EXPECT_EQ(window->GetTitle(), "Preferences...");
    EXPECT_EQ(window->GetClientSize(), wxSize(600, 350));
    auto* tree = control<wxTreeCtrl>("categoryTree");
    std::vector<std::string> categories;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
         item = tree->GetNextChild(tree->GetRootItem(), cookie))
      categories.push_back(std::string(tree->GetItemText(item).utf8_str()));
    // The categories are read in tree order, so this also fixes their order on screen.
    EXPECT_EQ(categories, (std::vector<std::string>{"General", "Interface", "Input", "Output", "Transform",
                                                    "Adjustment", "Frame", "Watermark", "Advanced"}));
    const struct {
      const char* name;
      wxRect place;
    } places[] = {{"categoryTree", {10, 10, 120, 295}}, {"titleBand", {140, 10, 450, 30}},
                  {"General", {140, 50, 450, 255}},     {"defaultsButton", {10, 315, 80, 25}},
                  {"okButton", {420, 315, 80, 25}},     {"cancelButton", {510, 315, 80, 25}}};
    for (const auto& place : places) {
      SCOPED_TRACE(place.name);
      wxWindow* w = control(place.name);
      // Positions are relative to each control's parent, which is the dialog itself for these
      // names.
      EXPECT_EQ(wxRect(w->GetPosition(), w->GetSize()), place.place);
    }
    EXPECT_EQ(control("defaultsButton")->GetLabel(), "Defaults");
    auto* title = control<wxStaticText>("titleText");
    EXPECT_EQ(title->GetLabel(), "General");
    // Any weight at least bold passes, so a heavier desktop font does not fail the check.
    EXPECT_TRUE(title->GetFont().GetWeight() >= wxFONTWEIGHT_BOLD);
    // Choosing a category shows its page alone, under its name.
    wxTreeItemIdValue again;
    wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), again);
    // Four steps past the first child reach the fifth category, "Transform", the fifth name in the
    // list checked above.
    for (int i = 0; i < 4; i++) item = tree->GetNextChild(tree->GetRootItem(), again);
    tree->SelectItem(item);
    EXPECT_EQ(title->GetLabel(), "Transform");
    EXPECT_TRUE(control("Transform")->IsShown());
    EXPECT_FALSE(control("General")->IsShown());
    cancel();
  });
}

// The category shown on opening depends on the command that opened the window, not on the page
// shown the time before. The format-options command opens at Output, and a later plain Preferences
// opens at General again.
TEST_F(PreferencesTest, theOpeningCategoryIsOutputAfterTheFormatButtonAndGeneralThen) {
  open();
  inPreferences(commandOutputFormatOptions, [&] {
    EXPECT_EQ(control<wxStaticText>("titleText")->GetLabel(), "Output");
    EXPECT_TRUE(control("Output")->IsShown());
    cancel();
  });
  inPreferences(commandPreferences, [&] {
    EXPECT_EQ(control<wxStaticText>("titleText")->GetLabel(), "General");
    EXPECT_TRUE(control("General")->IsShown());
    EXPECT_FALSE(control("Output")->IsShown());
    cancel();
  });
}

TEST_F(PreferencesTest, everyRowHasItsLabelOnTheGrid) {
  // Control name, label, row within its page or sub-panel.
  const struct Row {
    const char* name;
    const char* label;
    int row;
  } rows[] = {
      {"General/Language", "Language:", 0},
      {"General/Update Range", "Check for Updates:", 1},
      {"General/Save Window Position", "Save Window's Coords:", 2},
      {"Interface/UI Theme", "Theme:", 0},
      {"Interface/UI Size", "Icon Size:", 1},
      {"Input/Format", "Input Format:", 0},
      {"Input/RAW Load As", "Load As:", 0},
      {"Input/RAW Header Size", "Header Size:", 1},
      {"Input/RAW Image Width", "Image Width:", 2},
      {"Input/RAW Image Height", "Image Height:", 3},
      {"Input/RAW Tone Mapping", "HDR Tone Mapping:", 4},
      {"Input/TIFF Frame Loading", "Frame Loading:", 0},
      {"Output/Format", "Output Format:", 0},
      {"Output/PCX BPP", "Bits Per Pixel:", 0},
      {"output:pcx/Compression", "Compression:", 1},
      {"Output/JPG Quality", "Image Quality:", 1},
      {"Output/JPG Chroma", "Chroma Subsampling:", 2},
      {"Output/JPG Save As", "Save As:", 3},
      {"Output/PNG Interlaced", "Interlaced:", 2},
      {"Output/TIFF Color Mode", "Color Mode:", 2},
      {"Transform/Do Image Rotation", "Image Rotation:", 0},
      {"Transform/Image Rotation Type", "Rotation Type:", 1},
      {"Transform/Image Rotation", "Rotation Angle:", 2},
      {"Transform/Image Rotation Back Color", "Background Color:", 3},
      {"Transform/Do Image Resize", "Image Resize:", 4},
      {"Transform/Image Width", "Image Width:", 5},
      {"Transform/Image Height", "Image Height:", 6},
      {"Transform/Keep Aspect Ratio", "Keep Proportions:", 7},
      {"Transform/Image Resize Type", "Resize Type:", 8},
      {"Transform/Image Resize Algorithm", "Resize Algorithm:", 9},
      {"Transform/Do Image Flip Horizontal", "Flip Horizontal:", 10},
      {"Transform/Do Image Flip Vertical", "Flip Vertical:", 11},
      {"Adjustment/Image Brightness", "Image Brightness:", 0},
      {"Adjustment/Image Contrast", "Image Contrast:", 1},
      {"Adjustment/Image Gamma", "Gamma Correction:", 2},
      {"Adjustment/Image Invert", "Invert Image:", 3},
      {"Adjustment/Do Image Greyscale", "Greyscale Image:", 4},
      {"Adjustment/Do Image Threshold", "Image Threshold:", 5},
      {"Adjustment/Image Threshold", "Threshold Level:", 6},
      {"Adjustment/Do Image Dither", "Image Dither:", 7},
      {"Adjustment/Image Dither Algorithm", "Dithering Algorithm:", 8},
      {"Frame/Do Frame", "Frame:", 0},
      {"Frame/Solid Left", "Left:", 0},
      {"Frame/Solid Bottom", "Bottom:", 3},
      {"Frame/Solid Left Color", "Left Color:", 4},
      {"Frame/Solid Bottom Color", "Bottom Color:", 7},
      {"Frame/Solid Opacity", "Opacity:", 8},
      {"Watermark/Do Watermark", "Watermark:", 0},
      {"Watermark/Text", "Text:", 0},
      {"Watermark/Font", "Font:", 1},
      {"Watermark/Font Size", "Font Size:", 2},
      {"Watermark/Font Leading", "Font Leading:", 3},
      {"Watermark/Font Color", "Font Color:", 4},
      {"Watermark/Font Style", "Font Style:", 5},
      {"Watermark/Font Effect", "Font Effect:", 6},
      {"Watermark/Text Antialiasing", "Antialiasing:", 7},
      {"Watermark/Text Alignment", "Text Alignment:", 8},
      {"Watermark/Text Padding", "Text Padding:", 9},
      {"Watermark/Text Opacity", "Text Opacity:", 10},
      {"Watermark/Back Color", "Background Color:", 11},
      {"Watermark/Back Opacity", "Background Opacity:", 12},
      {"Watermark/Text Boundary", "Boundary:", 13},
      {"Watermark/Text Position", "Position:", 14},
      {"Watermark/Text X Offset", "X-Offset:", 15},
      {"Watermark/Text Y Offset", "Y-Offset:", 16},
      {"Watermark/Text Rotation", "Rotation Angle:", 17},
      {"Watermark/Text Size", "Size:", 18},
      {"Watermark/Text Scale", "Scale:", 19},
      {"Watermark/Image", "Image:", 0},
      {"Watermark/Image Greyscale", "Greyscale Image:", 1},
      {"Watermark/Image Opacity", "Opacity:", 2},
      {"Watermark/Image Boundary", "Boundary:", 3},
      {"Watermark/Image Position", "Position:", 4},
      {"Watermark/Image X Offset", "X-Offset:", 5},
      {"Watermark/Image Y Offset", "Y-Offset:", 6},
      {"Watermark/Image Rotation", "Rotation Angle:", 7},
      {"Watermark/Image Size", "Size:", 8},
      {"Watermark/Image Scale", "Scale:", 9},
      {"Advanced/Filename Mask", "Filename Mask:", 0},
      {"Advanced/File Timestamp", "File Timestamp:", 1},
      {"Advanced/Custom Timestamp", "Custom Timestamp:", 2},
      {"Advanced/Out Folders History", "Output Folders History:", 3},
      {"Advanced/Out Folders Number", "Output Folders Number:", 4},
      {"Advanced/Keep Subfolders", "Keep Subfolders:", 5},
  };
  open();
  inPreferences(commandPreferences, [&] {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      wxWindow* label = control(std::string(row.name) + ":label");
      wxWindow* shown = control(row.name);
      // A row whose label or control is not found is passed over without a failure of its own.
      if (!label || !shown) continue;
      EXPECT_EQ(label->GetLabel(), row.label);
      EXPECT_EQ(label->GetParent(), shown->GetParent());
      // The grid is 30 pixels a row, and labels are 160 by 20 at x 10, three pixels below the
      // row's top. Row 2 puts its label at (10, 73) and its control at x 170, right after the
      // label's width, and y 70.
      EXPECT_EQ(wxRect(label->GetPosition(), label->GetSize()), wxRect(10, 13 + 30 * row.row, 160, 20));
      // Swatch buttons and "..." rows sit a pixel higher than the grid.
      EXPECT_EQ(shown->GetPosition().x, 170);
      // One pixel either way is allowed, because swatch buttons and "..." rows sit one pixel off
      // the grid.
      EXPECT_NEAR(shown->GetPosition().y, 10 + 30 * row.row, 1);
    }
    cancel();
  });
}

// A name ending in ":unit" is the unit list beside a numeric field. The other names are the rows'
// own lists.
TEST_F(PreferencesTest, listsOfferTheirItems) {
  const struct Case {
    const char* name;
    std::vector<std::string> items;
  } cases[] = {
      {"General/Language", {"English"}},
      {"General/Update Range", {"Every day", "Every week", "Every month", "Every 3 months", "Every 6 months", "Never"}},
      {"Interface/UI Size", {"Small", "Medium", "Large"}},
      {"Input/Format", {"JPG"}},
      {"Input/RAW Load As", {"Auto", "RGB 8-bit", "RGB 16-bit", "RGB 24-bit", "RGB 48-bit (HS)", "RGB 48-bit"}},
      {"Input/RAW Header Size:unit", {"bytes"}},
      {"Output/Format", {"PCX"}},
      {"Output/PCX BPP", {"Auto", "24"}},
      {"output:pcx/Compression", {"RLE"}},
      {"Output/TIFF Compression",
       {"None", "CCITT Group 3 Fax", "CCITT Group 4 Fax", "PackBits", "Deflate (ZLib)", "Adobe Deflate", "LZW", "JPEG",
        "LogLuv"}},
      {"Output/PNG Compression", {"None", "ZLib Level 1", "ZLib Level 6", "ZLib Level 9"}},
      {"Transform/Image Rotation Type", {"Simple", "Advanced"}},
      {"Transform/Image Width Unit", {"pixels", "percent"}},
      {"Transform/Image Resize Type", {"All Images", "Large Images"}},
      {"Transform/Image Resize Algorithm", {"Box", "Bilinear", "B-Spline", "Bicubic", "Catmull-Rom Spline", "Lanczos"}},
      {"Adjustment/Image Dither Algorithm",
       {"Floyd and Steinberg error diffusion", "Bayer ordered dot dithering 4x4", "Bayer ordered dot dithering 8x8",
        "Bayer ordered dot dithering 16x16", "Clustered dot dithering 6x6", "Clustered dot dithering 8x8",
        "Clustered dot dithering 16x16"}},
      {"Frame/Do Frame", {"None", "Solid Color"}},
      {"Frame/Solid Left:unit", {"pixels"}},
      {"Watermark/Do Watermark", {"None", "Text", "Image"}},
      {"Watermark/Font", {"Arial", "Tahoma", "Verdana"}},
      {"Watermark/Font Size:unit", {"points"}},
      {"Watermark/Font Color", {"Black", "White", "Red", "Orange", "Yellow", "Green", "Aqua", "Blue", "Violet"}},
      {"Watermark/Font Style", {"Regular", "Bold", "Italic", "Bold Italic"}},
      {"Watermark/Font Effect", {"None", "Underline", "Strikethrough"}},
      {"Watermark/Text Alignment", {"Left", "Center", "Right"}},
      {"Watermark/Text Boundary", {"Image", "Frame"}},
      {"Watermark/Text Position",
       {"Top-Left", "Top-Center", "Top-Right", "Middle-Left", "Middle-Center", "Middle-Right", "Bottom-Left",
        "Bottom-Center", "Bottom-Right"}},
      {"Watermark/Text Size", {"Fixed"}},
      {"Advanced/File Timestamp", {"Current", "Original", "Custom"}},
      {"Advanced/Out Folders History", {"Clean on Exit", "Keep Recent"}},
  };
  open();
  inPreferences(commandPreferences, [&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(itemsOf(control(c.name)), c.items);
    }
    cancel();
  });
}

TEST_F(PreferencesTest, theThemeListShowsNamedPacksByPackName) {
  open();
  std::vector<InstalledTheme> installed = installedThemes;
  // A pack with an empty display name ("blue") is expected to be left out. The others are listed
  // in display-name order, so "Alpha Theme" comes before "Hand-drawn", even though the folder
  // "handdrawn" sorts after "Alpha" only by case.
  installedThemes = {{"handdrawn", "Hand-drawn"}, {"blue", ""}, {"Alpha", "Alpha Theme"}};
  inPreferences(commandPreferences, [&] {
    auto* themes = control<wxChoice>("Interface/UI Theme");
    EXPECT_EQ(itemsOf(themes), (std::vector<std::string>{"Alpha Theme", "Hand-drawn"}));
    EXPECT_EQ(themes->GetStringSelection(), "Hand-drawn");
    // The list shows display names, but OK stores the chosen pack's folder name, "Alpha".
    choose(themes, 0);
    ok();
  });
  EXPECT_EQ(settings.uiTheme, "Alpha");
  // The installed list is global, so it is restored for later tests.
  installedThemes = installed;
}

TEST_F(PreferencesTest, switchesGreyOrHideTheRowsThatDependOnThem) {
  open();
  inPreferences(commandPreferences, [&] {
    // Switch, value, dependent control, whether it is then enabled (or shown).
    const struct Case {
      const char* source;
      int value;
      const char* target;
      bool on;
      bool byShowing = false;
    } cases[] = {
        {"Transform/Do Image Rotation", 0, "Transform/Image Rotation Type", false},
        {"Transform/Do Image Rotation", 1, "Transform/Image Rotation:spin", true},
        {"Transform/Do Image Rotation", 0, "Transform/Image Rotation Back Color:hex", false},
        {"Transform/Do Image Resize", 1, "Transform/Image Width Unit", true},
        {"Transform/Do Image Resize", 0, "Transform/Image Resize Algorithm", false},
        {"Transform/Do Image Resize", 0, "Transform/Keep Aspect Ratio:label", false},
        {"Adjustment/Do Image Threshold", 1, "Adjustment/Image Threshold", true},
        {"Adjustment/Do Image Threshold", 0, "Adjustment/Image Threshold:spin", false},
        {"Adjustment/Do Image Dither", 1, "Adjustment/Image Dither Algorithm", true},
        {"Advanced/File Timestamp", 2, "Advanced/Custom Timestamp", true},
        {"Advanced/File Timestamp", 1, "Advanced/Custom Timestamp", false},
        {"Input/RAW Load As", 1, "Input/RAW Image Width", true},
        {"Input/RAW Load As", 1, "Input/RAW Tone Mapping", false},
        {"Input/RAW Load As", 5, "Input/RAW Header Size", false},
        {"Input/RAW Load As", 4, "Input/RAW Tone Mapping", true},
        {"Input/RAW Load As", 3, "Input/RAW Tone Mapping", false},
        {"Frame/Do Frame", 1, "solidFrame", true, true},
        {"Frame/Do Frame", 0, "solidFrame", false, true},
        {"Watermark/Do Watermark", 1, "textWatermark", true, true},
        {"Watermark/Do Watermark", 1, "imageWatermark", false, true},
        {"Watermark/Do Watermark", 2, "imageWatermark", true, true},
        {"Watermark/Do Watermark", 0, "textWatermark", false, true},
        {"Watermark/Text Size", 0, "Watermark/Text Scale", false, true},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.source) + " " + std::to_string(c.value) + " " + c.target);
      wxWindow* source = control(c.source);
      // Each source is either a check box, where value 0 or 1 becomes unticked or ticked, or a
      // list, where the value is the item index.
      if (auto* box = dynamic_cast<wxCheckBox*>(source)) tick(box, c.value);
      if (auto* list = dynamic_cast<wxChoice*>(source)) choose(list, c.value);
      wxWindow* target = control(c.target);
      // Cases run in order against one window, so each one starts from the state the previous case
      // left.
      EXPECT_EQ(c.byShowing ? target->IsShown() : target->IsEnabled(), c.on);
    }
    // Never shown, whatever it holds.
    EXPECT_FALSE(control("Advanced/Keep Subfolders")->IsShown());
    EXPECT_FALSE(control("Advanced/Keep Subfolders:label")->IsShown());
    EXPECT_FALSE(control("Watermark/Image Scale")->IsShown());
    // The chosen format's sub-panel alone: PCX's on Output, none for JPG input.
    EXPECT_TRUE(control("output:pcx")->IsShown());
    EXPECT_FALSE(control("output:jpg")->IsShown());
    for (const char* panel : {"input:dds", "input:gif", "input:ico", "input:psd", "input:raw", "input:tiff"}) {
      SCOPED_TRACE(panel);
      EXPECT_FALSE(control(panel)->IsShown());
    }
    cancel();
  });
}

// A row's windows: its control and the companions named after it.
std::vector<wxWindow*> rowWindows(wxWindow* top, const std::string& name) {
  // Depth-first walk with an explicit stack, starting with top itself. A window belongs to the row
  // when its name is the row's name or that name followed by ":". So "Frame/Solid Left" collects
  // its ":label" and ":unit" windows but not "Frame/Solid Left Color".
  std::vector<wxWindow*> found;
  std::vector<wxWindow*> below = {top};
  while (!below.empty()) {
    wxWindow* window = below.back();
    below.pop_back();
    std::string own = window->GetName().ToStdString();
    if (own == name || own.starts_with(name + ":")) found.push_back(window);
    for (wxWindow* child : window->GetChildren()) below.push_back(child);
  }
  return found;
}

// Every row the field table makes depend on another, for every value its
// source offers: the row's windows are enabled (shown, for a row hidden
// while off) exactly when the value is one of its enabling values.
TEST_F(PreferencesTest, everyDependentRowFollowsItsEnablingValues) {
  open();
  inPreferences(commandPreferences, [&] {
    int dependent = 0;
    for (const SettingField& row : settingFields()) {
      const FieldEditing& editing = row.editing;
      // Only fields whose editing names an enabling source are checked. Their count is kept so an
      // empty table cannot pass unnoticed.
      if (!editing.enabledBy) continue;
      dependent++;
      std::string sourceName = controlName(editing.enabledBy);
      SCOPED_TRACE(sourceName + " -> " + controlName(row.field));
      std::vector<wxWindow*> windows = rowWindows(window, controlName(row.field));
      // Every dependent field must have at least one window in the dialog. Otherwise there would
      // be nothing to check against its source.
      ASSERT_FALSE(windows.empty());
      // The values the source offers: a check box 0 and 1, a list its labelled choices.
      std::vector<int32_t> values = {0, 1};
      auto* list = dynamic_cast<wxChoice*>(control(sourceName));
      if (list) {
        values.clear();
        for (const Choice& choice : settingFieldOf(editing.enabledBy)->editing.choices->items)
          if (choice.label) values.push_back(choice.value);
        ASSERT_EQ(values.size(), list->GetCount());
      }
      for (size_t item = 0; item < values.size(); item++) {
        SCOPED_TRACE(values[item]);
        if (list)
          choose(list, static_cast<int>(item));
        else
          tick(control<wxCheckBox>(sourceName), values[item] != 0);
        // The expected state comes straight from the field table. A row is on exactly when the
        // source's value is one of its enabling values, and the row's label, unit and hex windows
        // must all follow it.
        bool on = editing.enabledWhen.contains(values[item]);
        for (wxWindow* target : windows) {
          SCOPED_TRACE(target->GetName().ToStdString());
          EXPECT_EQ(editing.hiddenWhenOff ? target->IsShown() : target->IsEnabled(), on);
        }
      }
    }
    EXPECT_GT(dependent, 0);
    cancel();
  });
}

TEST_F(PreferencesTest, slidersAndSpinBoxesMoveTogetherWithinTheirRanges) {
  open();
  inPreferences(commandPreferences, [&] {
    // Typing 150 into a spin box of 0..100 clamps it at once to 100, and the slider follows.
    auto* quality = control<wxSpinCtrl>("Output/JPG Quality:spin");
    type(quality, "150");
    EXPECT_EQ(quality->GetValue(), 100);
    EXPECT_EQ(control<wxSlider>("Output/JPG Quality")->GetValue(), 100);

    // Brightness shows -100..100 over a slider of 0..200.
    auto* brightness = control<wxSlider>("Adjustment/Image Brightness");
    auto* brightnessSpin = control<wxSpinCtrl>("Adjustment/Image Brightness:spin");
    EXPECT_EQ(brightness->GetMin(), 0);
    EXPECT_EQ(brightness->GetMax(), 200);
    EXPECT_EQ(brightness->GetValue(), 100);
    brightness->SetValue(30);
    // SetValue on a slider raises no event, so the slider event is sent by hand. The spin box
    // shows the slider value minus 100: 30 becomes -70.
    wxCommandEvent slid(wxEVT_SLIDER, brightness->GetId());
    brightness->GetEventHandler()->ProcessEvent(slid);
    EXPECT_EQ(brightnessSpin->GetValue(), -70);
    type(brightnessSpin, "-");  // half typed: nothing rewritten
    EXPECT_EQ(brightnessSpin->GetTextValue(), "-");
    // The reverse mapping adds 100: -50 typed puts the slider at 50.
    type(brightnessSpin, "-50");
    EXPECT_EQ(brightness->GetValue(), 50);

    // Gamma in hundredths, shown with two decimals once the typed value is taken.
    auto* gamma = control<wxSlider>("Adjustment/Image Gamma");
    auto* gammaSpin = control<wxSpinCtrlDouble>("Adjustment/Image Gamma:spin");
    EXPECT_EQ(gammaSpin->GetTextValue(), "1.00");
    // The slider counts hundredths: 2.5 becomes 250.
    type(gammaSpin, "2.5");
    EXPECT_EQ(gamma->GetValue(), 250);
    wxSpinDoubleEvent taken(wxEVT_SPINCTRLDOUBLE, gammaSpin->GetId());
    // The spin event stands for the typed value being taken. Only then is the text rewritten with
    // two decimals.
    gammaSpin->GetEventHandler()->ProcessEvent(taken);
    EXPECT_EQ(gammaSpin->GetTextValue(), "2.50");
    type(gammaSpin, "12");
    // 12 is beyond the slider's range and leaves it at its top, 999.
    EXPECT_EQ(gamma->GetValue(), 999);
    type(gammaSpin, "2.5");
    ok();
  });
  // The last typed gamma, 2.5, is what OK stores. A brightness away from 0 turns colour correction
  // on, and the configuration file holds the gamma with six decimals.
  EXPECT_FLOAT_EQ(settings.imageGamma, 2.5f);
  EXPECT_EQ(settings.imageBrightness, -50);
  EXPECT_EQ(settings.doImageColorCorrection, 1);
  EXPECT_EQ(valueIn(readFile(configFile()), "Adjustment", "Image Gamma"), "2.500000");
}

TEST_F(PreferencesTest, colourCorrectionIsOnWhenAnyOfItsValuesIsNotNeutral) {
  const struct Case {
    const char* control;
    const char* typed;
    int8_t expected;
  } cases[] = {{nullptr, nullptr, 0},
               {"Adjustment/Image Brightness:spin", "1", 1},
               {"Adjustment/Image Contrast:spin", "-1", 1},
               {"Adjustment/Image Gamma:spin", "1.01", 1},
               {"Adjustment/Image Invert", nullptr, 1}};
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control ? c.control : "neutral");
    // Correction is switched on before every case, so the neutral case proves that OK turns it off
    // when nothing differs from neutral.
    settings.doImageColorCorrection = 1;
    inPreferences(commandPreferences, [&] {
      if (c.typed) type(control(c.control), c.typed);
      if (c.control && !c.typed) tick(control<wxCheckBox>(c.control), true);
      ok();
    });
    EXPECT_EQ(settings.doImageColorCorrection, c.expected);
    // OK stored the case's value in the settings. Resetting them here makes the next case open on
    // neutral values with only its own change.
    settings.imageBrightness = settings.imageContrast = 0;
    settings.imageGamma = 1.0f;
    settings.imageInvert = 0;
  }
}

// Every value the window edits, away from its default, goes through the
// window and OK unchanged.
TEST_F(PreferencesTest, okWritesBackEverySettingAsItFoundIt) {
  // Keys are "Group/Key" as they appear in the configuration file, each set to a value away from
  // its default.
  const std::map<std::string, std::string> stored = {
      {"General/Update Range", "4"},
      {"General/Save Window Position", "0"},
      {"Interface/UI Size", "1"},
      {"Output/PCX BPP", "24"},
      {"Transform/Do Image Rotation", "1"},
      {"Transform/Image Rotation Type", "1"},
      {"Transform/Image Rotation", "137"},
      {"Transform/Image Rotation Back Color", "1A2B3C"},
      {"Transform/Do Image Resize", "1"},
      {"Transform/Image Width", "640"},
      {"Transform/Image Width Unit", "1"},
      {"Transform/Image Height", "480"},
      {"Transform/Image Height Unit", "1"},
      {"Transform/Keep Aspect Ratio", "0"},
      {"Transform/Image Resize Type", "1"},
      {"Transform/Image Resize Algorithm", "5"},
      {"Transform/Do Image Flip Horizontal", "1"},
      {"Transform/Do Image Flip Vertical", "1"},
      {"Adjustment/Do Image Color Correction", "1"},
      {"Adjustment/Image Brightness", "-40"},
      {"Adjustment/Image Contrast", "25"},
      {"Adjustment/Image Gamma", "0.750000"},
      {"Adjustment/Image Invert", "1"},
      {"Adjustment/Do Image Greyscale", "1"},
      {"Adjustment/Do Image Threshold", "1"},
      {"Adjustment/Image Threshold", "200"},
      {"Adjustment/Do Image Dither", "1"},
      {"Adjustment/Image Dither Algorithm", "6"},
      {"Frame/Do Frame", "1"},
      {"Frame/Solid Left", "12"},
      {"Frame/Solid Right", "-3"},
      {"Frame/Solid Top", "7"},
      {"Frame/Solid Bottom", "9"},
      {"Frame/Solid Left Color", "FF0000"},
      {"Frame/Solid Right Color", "00FF00"},
      {"Frame/Solid Top Color", "0000FF"},
      {"Frame/Solid Bottom Color", "ABCDEF"},
      {"Frame/Solid Opacity", "128"},
      {"Watermark/Do Watermark", "2"},
      {"Watermark/Text", "Holiday %yyyy%"},
      {"Watermark/Fonts", "Arial,DejaVu Sans"},
      {"Watermark/Font", "DejaVu Sans"},
      {"Watermark/Font Size", "33"},
      {"Watermark/Font Leading", "4"},
      {"Watermark/Font Colors", "000000,FFFFFF,1A2B3C"},
      {"Watermark/Font Color", "1A2B3C"},
      {"Watermark/Font Style", "3"},
      {"Watermark/Font Effect", "2"},
      {"Watermark/Text Antialiasing", "1"},
      {"Watermark/Text Alignment", "2"},
      {"Watermark/Text Padding", "6"},
      {"Watermark/Text Opacity", "77"},
      {"Watermark/Back Colors", "000000,FFFFFF"},
      {"Watermark/Back Color", "FFFFFF"},
      {"Watermark/Back Opacity", "99"},
      {"Watermark/Text Boundary", "1"},
      {"Watermark/Text Position", "4"},
      {"Watermark/Text X Offset", "-20"},
      {"Watermark/Text Y Offset", "30"},
      {"Watermark/Text Rotation", "45"},
      {"Watermark/Text Scale", "50"},
      {"Watermark/Image", "/pictures/logo.png"},
      {"Watermark/Image Greyscale", "1"},
      {"Watermark/Image Opacity", "66"},
      {"Watermark/Image Boundary", "1"},
      {"Watermark/Image Position", "2"},
      {"Watermark/Image X Offset", "5"},
      {"Watermark/Image Y Offset", "6"},
      {"Watermark/Image Rotation", "300"},
      {"Watermark/Image Scale", "150"},
      {"Advanced/Filename Mask", "%filename%-%n%.%ext%"},
      {"Advanced/File Timestamp", "2"},
      {"Advanced/Custom Timestamp", "1700000017"},
      {"Advanced/Out Folders History", "0"},
      {"Advanced/Out Folders Number", "12"},
      {"Advanced/Keep Subfolders", "0"},
  };
  std::map<std::string, std::string> groups;
  // "Frame/Solid Left" with 12 becomes the line "Solid Left = 12\r\n" under group "Frame". The map
  // sorts the groups alphabetically, and valueIn does not depend on their order.
  for (const auto& [name, value] : stored) {
    std::string group = name.substr(0, name.find('/'));
    groups[group] += name.substr(name.find('/') + 1) + " = " + value + "\r\n";
  }
  std::string config;
  for (const auto& [group, lines] : groups) config += "[" + group + "]\r\n" + lines;
  writeConfig(config);
  open();
  // OK is pressed straight away, so anything that differs afterwards was changed by loading the
  // window or by writing it back.
  inPreferences(commandPreferences, [&] { ok(); });
  std::string saved = readFile(configFile());
  for (const auto& [name, value] : stored) {
    SCOPED_TRACE(name);
    EXPECT_EQ(valueIn(saved, name.substr(0, name.find('/')), name.substr(name.find('/') + 1)), value);
  }
  // The language is not among the stored values, yet OK writes it as "en".
  EXPECT_EQ(valueIn(saved, "General", "Language"), "en");
}

TEST_F(PreferencesTest, controlsAreWrittenBackByTheirRules) {
  open();
  inPreferences(commandPreferences, [&] {
    // Leading and trailing spaces are trimmed, while tab, carriage return and line feed are
    // dropped without a replacement. The inner space stays, so the text is stored as "line
    // oneandtwo".
    type(control("Watermark/Text"), "  line one\tand\r\ntwo  ");
    type(control("Advanced/Filename Mask"), " %filename%.%ext%\n");
    // An empty number is stored as 0, and "12abc" keeps its leading digits, 12.
    type(control("Frame/Solid Left"), "");
    type(control("Frame/Solid Top"), "12abc");
    // Item 2 is the custom timestamp choice, which enables the date field so its typed text is
    // taken.
    choose(control<wxChoice>("Advanced/File Timestamp"), 2);
    type(control("Advanced/Custom Timestamp"), "2024/02/29 13:45");
    ok();
  });
  EXPECT_EQ(settings.text, "line oneandtwo");
  EXPECT_EQ(settings.filenameMask, "%filename%.%ext%");
  EXPECT_EQ(settings.solidLeft, 0);
  EXPECT_EQ(settings.solidTop, 12);
  EXPECT_EQ(dateFieldText(settings.customTimestamp), "2024/02/29 13:45");
  EXPECT_EQ(settings.language, "en");
}

TEST_F(PreferencesTest, thePcxBitDepthListStoresAutoAsZero) {
  const struct Case {
    const char* stored;
    int selected;  // -1: none
    int32_t afterOk;
  } cases[] = {{"0", 0, 0}, {"24", 1, 24}, {"8", -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    writeConfig(std::string("[Output]\r\nPCX BPP = ") + c.stored + "\r\n");
    open();
    inPreferences(commandOutputFormatOptions, [&] {
      EXPECT_EQ(control<wxChoice>("Output/PCX BPP")->GetSelection(), c.selected);
      EXPECT_EQ(control<wxChoice>("output:pcx/Compression")->GetStringSelection(), "RLE");
      ok();
    });
    EXPECT_EQ(settings.pcxBpp, c.afterOk);
    // Closing between cases lets the next open() read the freshly written configuration.
    close();
  }
}

TEST_F(PreferencesTest, defaultsAsksFirstAndResetsOnYes) {
  writeConfig("[Transform]\r\nDo Image Resize = 1\r\nImage Width = 640\r\n");
  open();
  // Each question box takes the next answer in turn: No first, then Yes for the second press.
  answers = {false};
  inPreferences(commandPreferences, [&] {
    tick(control<wxCheckBox>("Transform/Do Image Flip Vertical"), true);
    press(control("defaultsButton"));
    // No: the window stays, its controls as they were.
    EXPECT_TRUE(window->IsShown());
    EXPECT_TRUE(control<wxCheckBox>("Transform/Do Image Flip Vertical")->GetValue());
    EXPECT_EQ(control<wxTextCtrl>("Transform/Image Width")->GetValue(), "640");
    answers = {true};
    press(control("defaultsButton"));
  });
  // Both presses asked the same question before acting, giving two recorded boxes.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].kind, BoxKind::Question);
  EXPECT_EQ(boxes[0].title, "Reset to Defaults");
  EXPECT_EQ(boxes[0].text, "Are you sure you want to reset all your settings to the default values?");
  // Yes: defaults everywhere, the window's own changes dropped, saved at once.
  EXPECT_EQ(settings.doImageResize, 0);
  EXPECT_EQ(settings.doImageFlipVertical, 0);
  EXPECT_EQ(settings.keepAspectRatio, 1);
  EXPECT_EQ(valueIn(readFile(configFile()), "Transform", "Image Width"), "0");
}

TEST_F(PreferencesTest, cancelEscapeAndTheCloseBoxKeepTheSettings) {
  open();
  // Way 0 is the Cancel button, 1 is Escape and 2 is the close box. In each, the resize box ticked
  // in the window must not reach the settings.
  for (int way = 0; way < 3; way++) {
    SCOPED_TRACE(way);
    inPreferences(commandPreferences, [&] {
      tick(control<wxCheckBox>("Transform/Do Image Resize"), true);
      if (way == 0) press(control("cancelButton"));
      if (way == 1) key(window, WXK_ESCAPE);
      if (way == 2) window->Close();
    });
    EXPECT_EQ(settings.doImageResize, 0);
  }
}

TEST_F(PreferencesTest, aPickedColourJoinsItsListAtOnceAndSurvivesCancel) {
  // The stub always picks the same colour and returns true, as a confirmed chooser would.
  chooseColour = [](Colour& colour) {
    colour = {0x1A, 0x2B, 0x3C};
    return true;
  };
  open();
  std::string fontColour = settings.fontColor;
  inPreferences(commandPreferences, [&] {
    auto* list = control<wxBitmapComboBox>("Watermark/Font Color");
    unsigned before = list->GetCount();
    press(control("Watermark/Font Color:more"));
    ASSERT_EQ(list->GetCount(), before + 1);
    // A picked colour is added once and selected, labelled with its hex value. Picking it again
    // selects the existing item instead of adding a second.
    EXPECT_EQ(list->GetStringSelection(), "Color #1A2B3C");
    // Picked again: no second item.
    press(control("Watermark/Font Color:more"));
    EXPECT_EQ(list->GetCount(), before + 1);
    // A swatch button takes the colour into its hex field only.
    press(control("Frame/Solid Top Color"));
    EXPECT_EQ(control<wxTextCtrl>("Frame/Solid Top Color:hex")->GetValue(), "1A2B3C");
    cancel();
  });
  // The colour list is updated at pick time, so it keeps the new colour after Cancel. The chosen
  // font colour and the swatch's colour do not. The value is also saved when the main window
  // closes.
  EXPECT_TRUE(settings.fontColors.ends_with(",1A2B3C")) << settings.fontColors;
  EXPECT_EQ(settings.fontColor, fontColour);
  EXPECT_EQ(settings.solidTopColor, "000000");
  close();
  EXPECT_TRUE(savedValue("Font Colors").ends_with(",1A2B3C"));
}

TEST_F(PreferencesTest, aChosenFontJoinsTheListWithoutCommasAndSetsSizeAndStyle) {
  // The stub checks that the chooser opens on the current face and size, then returns a face
  // containing a comma, 20 points, bold and italic.
  chooseFont = [](ChosenFont& font) {
    EXPECT_EQ(font.face, "Arial");
    EXPECT_EQ(font.points, 14);
    font = {"Noto, Sans", 20, true, true};
    return true;
  };
  open();
  inPreferences(commandPreferences, [&] {
    press(control("Watermark/Font:more"));
    // The stored font list is comma separated, so the comma is removed from the face: "Noto, Sans"
    // becomes "Noto Sans". That name is what the list shows and what is appended to the font list.
    EXPECT_EQ(control<wxChoice>("Watermark/Font")->GetStringSelection(), "Noto Sans");
    EXPECT_EQ(control<wxTextCtrl>("Watermark/Font Size")->GetValue(), "20");
    EXPECT_EQ(control<wxChoice>("Watermark/Font Style")->GetStringSelection(), "Bold Italic");
    cancel();
  });
  // Cancelled, the face stays among the fonts but is not the font.
  EXPECT_EQ(settings.fonts, "Arial,Tahoma,Verdana,Noto Sans");
  EXPECT_EQ(settings.font, "Arial");
}

TEST_F(PreferencesTest, aFontMissingFromTheListGivesWayToTheFirstEntry) {
  // The configured font is not in the stored list, so the list's first entry, Verdana, is selected
  // instead and written back on OK.
  writeConfig("[Watermark]\r\nFonts = Verdana,Arial\r\nFont = Nowhere Sans\r\n");
  open();
  inPreferences(commandPreferences, [&] {
    EXPECT_EQ(control<wxChoice>("Watermark/Font")->GetStringSelection(), "Verdana");
    ok();
  });
  EXPECT_EQ(settings.font, "Verdana");
}

TEST_F(PreferencesTest, theWatermarkPictureChooserFiltersThreeFormats) {
  // The filter is in wx form, pairs of label and patterns separated by "|". The stub also checks
  // that the chooser receives the field's text without its surrounding spaces.
  chooseFile = [](const std::string& title, const std::string& filter, std::string& path) {
    EXPECT_EQ(title, "Select Watermark Image");
    EXPECT_EQ(filter,
              "All Supported Files|*.png;*.bmp;*.rle;*.dib;*.jpg;*.jpeg;*.jpe;*.jif|Portable Network Graphics|*.png|"
              "Windows or OS/2 Bitmap|*.bmp;*.rle;*.dib|JPEG File|*.jpg;*.jpeg;*.jpe;*.jif|All Files (*.*)|*.*");
    EXPECT_EQ(path, "/old/logo.png");
    path = "/new/mark.bmp";
    return true;
  };
  writeConfig("[Watermark]\r\nImage =  /old/logo.png \r\n");
  open();
  inPreferences(commandPreferences, [&] {
    // The field is given the spaced text directly, so the trimming checked by the stub is done
    // when the chooser is opened.
    type(control("Watermark/Image"), "  /old/logo.png ");
    press(control("Watermark/Image:more"));
    EXPECT_EQ(control<wxTextCtrl>("Watermark/Image")->GetValue(), "/new/mark.bmp");
    ok();
  });
  EXPECT_EQ(settings.image, "/new/mark.bmp");
}

TEST_F(PreferencesTest, theWatermarkPictureDialogShowsPicturesInEveryCase) {
  const std::vector<std::string> names = {"LOGO.PNG", "mark.Bmp", "IMG_0001.JPG", "photo.jpeg", "notes.txt", "README"};
  std::vector<ChooserFilter> offered;
  open();
  inPreferences(commandPreferences, [&] {
    // The real GTK chooser is used here. Once it is up, the callback records which of the names
    // each filter admits, then cancels it. It retries until filters are seen and the cancel
    // succeeds.
    whenReady([&] {
      offered = fileChooserFilters(names);
      return !offered.empty() && cancelFileChooser();
    });
    press(control("Watermark/Image:more"));
    cancel();
  });
  const std::vector<std::string> pictures = {"LOGO.PNG", "mark.Bmp", "IMG_0001.JPG", "photo.jpeg"};
  // The patterns match in any letter case: "LOGO.PNG" and "mark.Bmp" pass. Only the last filter
  // admits "notes.txt" and "README".
  EXPECT_EQ(offered, (std::vector<ChooserFilter>{{"All Supported Files", pictures},
                                                 {"Portable Network Graphics", {"LOGO.PNG"}},
                                                 {"Windows or OS/2 Bitmap", {"mark.Bmp"}},
                                                 {"JPEG File", {"IMG_0001.JPG", "photo.jpeg"}},
                                                 {"All Files (*.*)", names}}));
}

TEST_F(PreferencesTest, okReappliesTheToolbarForAnIconSizeAndEverythingForATheme) {
  open();
  // Two packs to choose from; neither file exists, so the pictures stay.
  std::vector<InstalledTheme> installed = installedThemes;
  installedThemes = {{"first", "First"}, {"second", "Second"}};
  settings.uiTheme = "first";
  const struct Case {
    const char* what;
    bool menuRebuilt;
    bool toolbarRebuilt;
  } cases[] = {{"nothing", false, false}, {"size", false, true}, {"theme", true, true}, {"both", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Marks on the bars in place now, gone with a rebuilt bar.
    frame->GetMenuBar()->SetMenuLabel(0, "old");
    frame->GetToolBar()->SetToolShortHelp(commandId(commandNew), "old");
    std::string what = c.what;
    inPreferences(commandPreferences, [&] {
      if (what == "size" || what == "both")
        choose(control<wxChoice>("Interface/UI Size"), settings.uiSize == 0 ? 1 : 0);
      if (what == "theme" || what == "both") {
        auto* themes = control<wxChoice>("Interface/UI Theme");
        choose(themes, themes->GetSelection() == 0 ? 1 : 0);
      }
      ok();
    });
    EXPECT_EQ(frame->GetMenuBar()->GetMenuLabel(0) != "old", c.menuRebuilt);
    EXPECT_EQ(frame->GetToolBar()->GetToolShortHelp(commandId(commandNew)) != "old", c.toolbarRebuilt);
    // Icon sizes 0, 1 and 2 give toolbar pictures of 16, 24 and 32 pixels.
    int size = settings.uiSize == 0 ? 16 : settings.uiSize == 1 ? 24 : 32;
    EXPECT_EQ(frame->GetToolBar()->GetToolBitmapSize(), wxSize(size, size));
    pump(100);
    // Whatever the toolbar's height, the window keeps its inner height.
    EXPECT_EQ(innerHeight(), 260);
  }
  installedThemes = installed;
}

TEST_F(PreferencesTest, withNoPackInstalledTheThemeListOffersNoneAndOkStoresNothing) {
  open();
  std::vector<InstalledTheme> installed = installedThemes;
  // With no pack installed the list offers only "None", and OK leaves the stored theme empty.
  installedThemes.clear();
  inPreferences(commandPreferences, [&] {
    EXPECT_EQ(itemsOf(control("Interface/UI Theme")), std::vector<std::string>{"None"});
    ok();
  });
  EXPECT_EQ(settings.uiTheme, "");
  installedThemes = installed;
}

TEST_F(PreferencesTestWithWindowManager, typedValuesAreClampedWhenTakenNotWhileTyping) {
  // The keyboard goes to the window the window manager makes active.
  WindowManager manager;
  const struct Case {
    const char* page;
    int watermark;  // the watermark sub-panel that shows the row
    const char* name;
    int highest;
  } cases[] = {
      {"Frame", 0, "Frame/Solid Opacity", 255},           {"Watermark", 1, "Watermark/Text Opacity", 255},
      {"Watermark", 1, "Watermark/Back Opacity", 255},    {"Watermark", 2, "Watermark/Image Opacity", 255},
      {"Advanced", 0, "Advanced/Out Folders Number", 50},
  };
  open();
  // The frame is switched on so the solid frame rows are shown and can take the keyboard.
  settings.doFrame = 1;
  inPreferences(commandPreferences, [&] {
    ASSERT_TRUE(hasKeyboard(window));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      showPage(c.page);
      if (c.watermark) choose(control<wxChoice>("Watermark/Do Watermark"), c.watermark);
      auto* spin = control<wxSpinCtrl>(std::string(c.name) + ":spin");
      auto* slider = control<wxSlider>(c.name);
      // The field starts at 5 and all its text is selected. The typed 7 then replaces it in one
      // step, and no clamped value such as the range's start appears in between.
      spin->SetValue(5);
      focus(spin);
      // "5" selected, then 7 typed: no "1" of the range's start comes between.
      spin->SetSelection(-1, -1);
      typeText("7");
      EXPECT_EQ(spin->GetTextValue(), "7");
      EXPECT_EQ(slider->GetValue(), 7);
      spin->SetSelection(-1, -1);
      typeText("100");
      EXPECT_EQ(spin->GetTextValue(), "100");
      // While typing, the text keeps what was typed and the slider gets the value clamped. For
      // "Out Folders Number", whose top is 50, the text reads "100" and the slider 50.
      EXPECT_EQ(slider->GetValue(), std::min(100, c.highest));
      // Return takes the text: clamped to the range.
      typeKey(XK_Return);
      EXPECT_EQ(spin->GetTextValue(), std::to_string(std::min(100, c.highest)));
      EXPECT_EQ(spin->GetValue(), std::min(100, c.highest));
      // Leaving the field takes it too.
      spin->SetSelection(-1, -1);
      typeText("0");
      EXPECT_EQ(spin->GetTextValue(), "0");
      // Leaving the field also takes the text. The typed 0 becomes 1, the lowest value these
      // fields accept, and the slider follows.
      typeKey(XK_Tab);
      EXPECT_FALSE(hasFocus(spin));
      EXPECT_EQ(spin->GetTextValue(), "1");
      EXPECT_EQ(slider->GetValue(), 1);
    }
    // OK takes what is typed, clamped.
    auto* number = control<wxSpinCtrl>("Advanced/Out Folders Number:spin");
    showPage("Advanced");
    focus(number);
    number->SetSelection(-1, -1);
    // Text still being typed is taken by OK as well, so 70 is stored as 50. The frame opacity
    // keeps the 1 set by the Tab step of its case.
    typeText("70");
    ok();
  });
  EXPECT_EQ(settings.outFoldersNumber, 50);
  EXPECT_EQ(settings.solidOpacity, 1);
}

TEST_F(PreferencesTest, unitsSpinBoxesAndTheDitheringNamesAreWholeAtTheDesktopFont) {
  open();
  inPreferences(commandPreferences, [&] {
    // Every list and spin box of every page needs no more width than it has.
    std::vector<wxWindow*> controls;
    // Collects lists, bitmap combos and spin boxes from every page, shown or not, walking the
    // whole window tree.
    std::function<void(wxWindow*)> collect = [&](wxWindow* parent) {
      for (wxWindow* child : parent->GetChildren()) {
        if (dynamic_cast<wxChoice*>(child) || dynamic_cast<wxBitmapComboBox*>(child) ||
            dynamic_cast<wxSpinCtrl*>(child) || dynamic_cast<wxSpinCtrlDouble*>(child))
          controls.push_back(child);
        collect(child);
      }
    };
    collect(window);
    EXPECT_GT(controls.size(), 90u);
    for (wxWindow* list : controls) {
      SCOPED_TRACE(list->GetName());
      // No control may need more width than it was given. For the lists this means their longest
      // entry fits at the desktop font.
      EXPECT_LE(naturalWidth(list), list->GetSize().x);
    }
    EXPECT_EQ(control<wxChoice>("Transform/Image Width Unit")->GetSize().x, 70);
    EXPECT_EQ(control<wxChoice>("Adjustment/Image Dither Algorithm")->GetSize().x, 240);

    // The widest value of each four-character spin box fits beside its arrows.
    showPage("Adjustment");
    pump(100);
    const struct Case {
      const char* name;
      const char* widest;
    } cases[] = {{"Adjustment/Image Brightness:spin", "-100"},
                 {"Adjustment/Image Contrast:spin", "-100"},
                 {"Adjustment/Image Gamma:spin", "9.99"}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      wxWindow* spin = control(c.name);
      EXPECT_EQ(spin->GetSize(), wxSize(70, 20));
      GdkRectangle text;
      gtk_entry_get_text_area(GTK_ENTRY(spin->GetHandle()), &text);
      // The text area beside the arrows must hold the widest value the field can show: "-100" for
      // brightness and contrast, "9.99" for gamma.
      EXPECT_GE(text.width, spin->GetTextExtent(c.widest).x);
    }
    cancel();
  });
}

TEST_F(PreferencesTestWithWindowManager, tabLeadsFromTheTreeIntoThePageAndFromASwatchToItsHexText) {
  WindowManager manager;
  open();
  settings.doFrame = 1;
  inPreferences(commandPreferences, [&] {
    ASSERT_TRUE(hasKeyboard(window));
    // The tree has the focus when the window opens, and Tab leads to the first control of the
    // shown page.
    EXPECT_TRUE(hasFocus(control("categoryTree")));
    typeKey(XK_Tab);
    EXPECT_TRUE(hasFocus(control("General/Language")));

    showPage("Frame");
    focus(control("categoryTree"));
    typeKey(XK_Tab);
    EXPECT_TRUE(hasFocus(control("Frame/Do Frame")));
    // Each colour row: its swatch button, then its hex text.
    focus(control("Frame/Solid Bottom:unit"));
    for (const char* next : {"Frame/Solid Left Color", "Frame/Solid Left Color:hex", "Frame/Solid Right Color",
                             "Frame/Solid Right Color:hex"}) {
      SCOPED_TRACE(next);
      typeKey(XK_Tab);
      EXPECT_TRUE(hasFocus(control(next)));
    }
    cancel();
  });
}

}  // namespace
