/*
 * Builds the preferences window's category pages and their rows, and collects the rules that show,
 * hide or grey rows and sub-panels according to other rows' states. buildPreferencePages makes one
 * hidden panel per category, with scrolled panels for Transform and Adjustment. Every row goes
 * into the one shared pages.rows vector, and every rule goes into pages.rules.
 * applyPreferenceRules runs the rules in the order they were added. Rules find their source rows
 * by index and hold pages by reference, so rows must keep their places and the PreferencePages
 * must outlive its rules.
 */
#include "app/preference_pages.h"

#include <wx/panel.h>
#include <wx/scrolwin.h>

#include "formats/catalogue.h"
#include "settings/choices.h"
#include "settings/format_settings.h"

// Panel i is named categoryKeys[i], but pages are fetched by Category cast to int, so a page's
// name fits its category only while this order follows Category's.
const char* const categoryKeys[categoryCount] = {"General",    "Interface", "Input",     "Output",  "Transform",
                                                 "Adjustment", "Frame",     "Watermark", "Advanced"};

namespace {

using S = Settings;

// Every category page sits at the same spot, so showing one and hiding the rest swaps pages in
// place.
const wxPoint pageAt(140, 50);
const wxSize pageSize(450, 255);
// Format and switch sub-panels lie below a page's first row.
const wxPoint subPanelAt(0, 40);
// 255 minus the 40 of subPanelAt is 215, so a sub-panel fills the page below its first row.
const wxSize subPanelSize(450, 215);

wxWindow* plainPanel(wxWindow* parent, wxPoint at, wxSize size, const std::string& name) {
  auto* panel = new wxPanel(parent, wxID_ANY, at, size, wxTAB_TRAVERSAL, name);
  panel->Hide();
  return panel;
}

// A panel that scrolls its rows, 10 pixels a step.
wxWindow* scrolledPanel(wxWindow* parent, wxPoint at, wxSize size, int innerHeight, const char* name) {
  auto* panel = new wxScrolledWindow(parent, wxID_ANY, at, size, wxVSCROLL | wxTAB_TRAVERSAL, name);
  // The visible height is the page's 255, so Transform's 375 leaves about 120 pixels to scroll,
  // that is 12 steps of 10.
  panel->SetVirtualSize(420, innerHeight);
  panel->SetScrollRate(10, 10);
  panel->Hide();
  return panel;
}

// Linear search for the first row bound to the field; -1 when no row has it.
int indexOf(const PreferencePages& pages, FieldRef field) {
  for (size_t i = 0; i < pages.rows.size(); i++)
    if (pages.rows[i].field == field) return static_cast<int>(i);
  return -1;
}

void greyRow(const PreferenceRow& row, bool enabled) {
  for (wxWindow* window : row.windows) window->Enable(enabled);
}

void showRow(const PreferenceRow& row, bool shown) {
  for (wxWindow* window : row.windows) window->Show(shown);
}

void addFields(RowGrid& grid, std::initializer_list<FieldRef> fields) {
  for (FieldRef field : fields) addFieldRow(grid, field);
}

struct FormatPanel {
  std::string extension;
  wxWindow* panel;
};

// A page's format list, and one sub-panel per format that the list shows
// alone for its chosen format.
void formatPanelRule(PreferencePages& pages, FieldRef list, const std::vector<std::string>& extensions,
                     std::vector<FormatPanel> panels) {
  int source = indexOf(pages, list);
  // The extensions and panels are copied into the rule; only pages is held by reference.
  pages.rules.push_back([&pages, source, extensions, panels] {
    int chosen = pages.rows[source].state();
    // A negative state means nothing is chosen, so the extension is empty and every format panel
    // hides. A state of 2 instead shows only the panel whose extension is extensions[2].
    std::string extension = chosen >= 0 ? extensions[chosen] : "";
    for (const FormatPanel& panel : panels) panel.panel->Show(panel.extension == extension);
  });
}

void buildGeneral(wxWindow* page, std::vector<PreferenceRow>& rows) {
  RowGrid grid{page, rows};
  // One language, English, whatever the file said.
  addShownList(grid, "Language", {"English"}, controlName(&S::language)).store = [] { settings.language = "en"; };
  addFields(grid, {&S::updateRange, &S::saveWindowPosition});
}

void buildInterface(wxWindow* page, std::vector<PreferenceRow>& rows) {
  RowGrid grid{page, rows};
  addThemeRow(grid);
  addFieldRow(grid, &S::uiSize);
}

void buildInput(wxWindow* page, PreferencePages& pages) {
  RowGrid grid{page, pages.rows};
  addFormatListRow(grid, &S::inputFormat, inputExtensionList(), false);
  std::vector<FormatPanel> panels;
  // Every format's panel is built, so that its settings go through OK, even
  // when the list cannot show it.
  for (const InputFormatSettings& format : inputFormatSettings()) {
    // Sub-panel names take the form "input:" plus the extension, which keeps the input and output
    // panels of one format apart.
    wxWindow* panel = plainPanel(page, subPanelAt, subPanelSize, "input:" + std::string(format.extension));
    RowGrid rows{panel, pages.rows};
    // The sub-panel's rows go into the shared pages.rows, so indexOf and the table rules reach
    // them like any page row.
    for (const FormatField& field : format.fields) addFieldRow(rows, field.field);
    panels.push_back({format.extension, panel});
  }
  formatPanelRule(pages, &S::inputFormat, inputExtensionList(), panels);
}

void buildOutput(wxWindow* page, PreferencePages& pages) {
  RowGrid grid{page, pages.rows};
  addFormatListRow(grid, &S::outputFormat, outputExtensionList(), true);
  std::vector<FormatPanel> panels;
  for (const OutputFormatSettings& format : outputFormatSettings()) {
    wxWindow* panel = plainPanel(page, subPanelAt, subPanelSize, "output:" + std::string(format.extension));
    RowGrid rows{panel, pages.rows};
    // The bits-per-pixel row comes first. Quality and compression rows appear only when the format
    // defines them, and a format with a single compression gets a one-item list instead.
    addBitsPerPixelRow(rows, format.bitsPerPixel, format.extension);
    if (format.quality) addFieldRow(rows, format.quality);
    if (format.compression) addFieldRow(rows, format.compression);
    if (format.onlyCompression)
      addShownList(rows, "Compression", {format.onlyCompression},
                   "output:" + std::string(format.extension) + "/Compression");
    for (const FormatField& field : format.more) addFieldRow(rows, field.field);
    panels.push_back({format.extension, panel});
  }
  formatPanelRule(pages, &S::outputFormat, outputExtensionList(), panels);
}

void buildTransform(wxWindow* page, std::vector<PreferenceRow>& rows) {
  RowGrid grid{page, rows};
  addFields(grid, {&S::doImageRotation, &S::imageRotationType, &S::imageRotation, &S::imageRotationBackColor,
                   &S::doImageResize});
  addSizeRow(grid, &S::imageWidth, &S::imageWidthUnit);
  addSizeRow(grid, &S::imageHeight, &S::imageHeightUnit);
  addFields(grid, {&S::keepAspectRatio, &S::imageResizeType, &S::imageResizeAlgorithm, &S::doImageFlipHorizontal,
                   &S::doImageFlipVertical});
}

void buildAdjustment(wxWindow* page, std::vector<PreferenceRow>& rows) {
  RowGrid grid{page, rows};
  // `Do Image Color Correction` has no row: OK derives it.
  addFields(grid, {&S::imageBrightness, &S::imageContrast, &S::imageGamma, &S::imageInvert, &S::doImageGreyscale,
                   &S::doImageThreshold, &S::imageThreshold, &S::doImageDither, &S::imageDitherAlgorithm});
}

void buildFrame(wxWindow* page, PreferencePages& pages) {
  RowGrid grid{page, pages.rows};
  addFieldRow(grid, &S::doFrame);
  wxWindow* solid = scrolledPanel(page, subPanelAt, subPanelSize, 310, "solidFrame");
  RowGrid rows{solid, pages.rows};
  addFields(rows, {&S::solidLeft, &S::solidRight, &S::solidTop, &S::solidBottom, &S::solidLeftColor,
                   &S::solidRightColor, &S::solidTopColor, &S::solidBottomColor, &S::solidOpacity});
  int type = indexOf(pages, &S::doFrame);
  // The solid-frame panel is shown only while the frame row's state equals frameSolid. Any other
  // state hides it.
  pages.rules.push_back([&pages, type, solid] { solid->Show(pages.rows[type].state() == frameSolid); });
}

void buildWatermark(wxWindow* page, PreferencePages& pages) {
  RowGrid grid{page, pages.rows};
  addFieldRow(grid, &S::doWatermark);

  wxWindow* textPanel = scrolledPanel(page, subPanelAt, subPanelSize, 610, "textWatermark");
  RowGrid text{textPanel, pages.rows};
  addFieldRow(text, &S::text);
  addFontRow(text);
  addFields(text, {&S::fontSize, &S::fontLeading});
  addColourListRow(text, &S::fontColor, &S::fontColors);
  addFields(text,
            {&S::fontStyle, &S::fontEffect, &S::textAntialiasing, &S::textAlignment, &S::textPadding, &S::textOpacity});
  addColourListRow(text, &S::backColor, &S::backColors);
  addFields(text, {&S::backOpacity, &S::textBoundary, &S::textPosition, &S::textXOffset, &S::textYOffset,
                   &S::textRotation, &S::textSize, &S::textScale});

  wxWindow* imagePanel = scrolledPanel(page, subPanelAt, subPanelSize, 310, "imageWatermark");
  RowGrid image{imagePanel, pages.rows};
  addImageRow(image);
  addFields(image, {&S::imageGreyscale, &S::imageOpacity, &S::imageBoundary, &S::imagePosition, &S::imageXOffset,
                    &S::imageYOffset, &S::watermarkImageRotation, &S::imageSize, &S::imageScale});

  int type = indexOf(pages, &S::doWatermark);
  // A state that is neither watermarkText nor watermarkPicture hides both panels.
  pages.rules.push_back([&pages, type, textPanel, imagePanel] {
    int32_t chosen = pages.rows[type].state();
    textPanel->Show(chosen == watermarkText);
    imagePanel->Show(chosen == watermarkPicture);
  });
}

void buildAdvanced(wxWindow* page, std::vector<PreferenceRow>& rows) {
  RowGrid grid{page, rows};
  addFields(grid,
            {&S::filenameMask, &S::fileTimestamp, &S::customTimestamp, &S::outFoldersHistory, &S::outFoldersNumber});
  // Kept and written back, never shown.
  showRow(addFieldRow(grid, &S::keepSubfolders), false);
}

// The rules the field table describes: a row greyed, or hidden, while the
// field it depends on does not hold its value.
void addTableRules(PreferencePages& pages) {
  // Runs after every page is built, so a source row may lie on any page or sub-panel.
  for (size_t i = 0; i < pages.rows.size(); i++) {
    const SettingField* row = pages.rows[i].field ? settingFieldOf(pages.rows[i].field) : nullptr;
    // Rows with no field, such as the theme or language lists, and fields without an enabledBy
    // source get no rule.
    if (!row || !row->editing.enabledBy) continue;
    int source = indexOf(pages, row->editing.enabledBy);
    if (source < 0) continue;
    // A copy, so each rule keeps its own editing data.
    FieldEditing editing = row->editing;
    pages.rules.push_back([&pages, i, source, editing] {
      // If enabledWhen holds 1 and 2 and the source row's state is 2, the row is on. A state of 0
      // turns it off, which hides or greys it as hiddenWhenOff says.
      bool on = editing.enabledWhen.contains(pages.rows[source].state());
      if (editing.hiddenWhenOff)
        showRow(pages.rows[i], on);
      else
        greyRow(pages.rows[i], on);
    });
  }
}

}  // namespace

void buildPreferencePages(wxWindow* window, PreferencePages& pages) {
  // Entries 4 and 5 are Transform and Adjustment, which scroll over 375 and 285 pixels. A zero
  // gives a plain page.
  const int scrolledHeights[categoryCount] = {0, 0, 0, 0, 375, 285, 0, 0, 0};
  for (int i = 0; i < categoryCount; i++)
    pages.pages[i] = scrolledHeights[i] ? scrolledPanel(window, pageAt, pageSize, scrolledHeights[i], categoryKeys[i])
                                        : plainPanel(window, pageAt, pageSize, categoryKeys[i]);
  auto page = [&pages](Category category) { return pages.pages[static_cast<int>(category)]; };
  buildGeneral(page(Category::General), pages.rows);
  buildInterface(page(Category::Interface), pages.rows);
  buildInput(page(Category::Input), pages);
  buildOutput(page(Category::Output), pages);
  buildTransform(page(Category::Transform), pages.rows);
  buildAdjustment(page(Category::Adjustment), pages.rows);
  buildFrame(page(Category::Frame), pages);
  buildWatermark(page(Category::Watermark), pages);
  buildAdvanced(page(Category::Advanced), pages.rows);
  // Must come last, after every row exists, or indexOf would miss sources on later pages.
  addTableRules(pages);
}

void applyPreferenceRules(const PreferencePages& pages) {
  // Format, frame and watermark panel rules run before the table rules, since they were added
  // first.
  for (const auto& rule : pages.rules) rule();
}
