/*
 * Holds the command table and turns it into menus, toolbar buttons and handler calls. A command's
 * toolkit identifier is its number plus a base above the toolkit's own identifiers, so commandOfId
 * maps an event identifier back and runCommand looks up and calls the handler. fillMenuBar and
 * fillMainToolbar walk fixed layouts of command numbers, look up each row, and take texts from the
 * "Menu" group and icons from the picture set at fill time. Calling fillMenuBar again therefore
 * swaps freshly read texts and icons into the existing bar.
 */
#include "app/commands.h"

#include <cctype>
#include <span>

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include "app/about_window.h"
#include "app/convert_command.h"
#include "app/converter_search_window.h"
#include "app/main_window.h"
#include "app/pictures.h"
#include "app/preferences_window.h"
#include "app/shell_open.h"
#include "app/update_messages.h"
#include "app/wx_text.h"
#include "platform/install_layout.h"
#include "settings/settings.h"
#include "text/maker.h"
#include "themes/theme_config.h"

namespace {

void closeMainWindow() { mainWindow()->Close(); }

void openPreferences() { openPreferencesWindow(Category::General); }
void openOutputOptions() { openPreferencesWindow(Category::Output); }

void openManual() { openWithShell(userManualPath()); }
void sendFeedback() { openWithShell(feedbackMailLink()); }
void visitHomepage() { openWithShell(productPage()); }

// Rows are found by linear search on their number, so their order here does not matter and numbers
// may have gaps. A 0 access key, as for Output Format Options, gives its label no marker. The
// Select Input File handler discards what inputFileDialog returns.
const CommandRow commands[] = {
    {commandNew, "New", 'N', "Ctrl+N", "New", newJob},
    {commandExit, "Exit", 'X', "Alt+X", "Exit", closeMainWindow},
    {commandSelectInputFile, "Select Input File", 'A', nullptr, "Add", [] { (void)inputFileDialog(); }},
    {commandSelectOutputFolder, "Select Output Folder", 'S', nullptr, "OutFolder", outputFolderDialog},
    {commandOutputFormatOptions, "Output Format Options", 0, nullptr, "OutFormat", openOutputOptions},
    {commandConvert, "Convert", 'C', "F5", "Convert", startConversion},
    {commandCustomConverter, "Custom Converter", 'F', nullptr, "CustomConverter", openConverterSearchWindow},
    {commandPreferences, "Preferences", 'P', nullptr, "Preferences", openPreferences},
    {commandManual, "Manual", 'U', "F1", "Help", openManual},
    {commandSendFeedback, "Send Feedback", 'S', nullptr, "Email", sendFeedback},
    {commandVisitHomepage, "Visit Homepage", 'V', nullptr, "Web", visitHomepage},
    {commandCheckForNewVersion, "Check For New Version", 'C', nullptr, "Updates", checkForUpdateAndTell},
    {commandAbout, "About", 'A', nullptr, "About", openAboutWindow},
};

// The menus and the main toolbar by command number; -1 is a separator.
constexpr int separator = -1;
// clang-format off
const int fileMenu[] = {commandNew, separator, commandSelectInputFile, commandSelectOutputFolder, separator,
                        commandExit};
// Every number in a layout other than separator must have a row in the table, since the fill
// functions use the row without checking for nullptr.
const int converterMenu[] = {commandConvert, separator, commandCustomConverter, separator, commandPreferences};
const int helpMenu[] = {commandManual, separator, commandSendFeedback, commandVisitHomepage,
                        commandCheckForNewVersion, separator, commandAbout};
// One entry per menu-bar position, in bar order; fillMenuBar replaces or appends the menu at the
// entry's index.
const struct {
  const char* titleKey;
  char accessKey;
  std::span<const int> entries;
} menus[] = {{"File", 'F', fileMenu}, {"Converter", 'C', converterMenu}, {"Help", 'H', helpMenu}};

const int mainToolbar[] = {commandNew, commandSelectInputFile, commandSelectOutputFolder, separator,
                           commandPreferences, separator, commandConvert, separator, commandManual,
                           commandSendFeedback, commandVisitHomepage, commandCheckForNewVersion};
// clang-format on

// Identifiers above the toolkit's own.
constexpr int firstCommandId = wxID_HIGHEST + 1;
// Must stay the highest command number: commandOfId accepts identifiers only up to firstCommandId
// + lastCommand.
constexpr int lastCommand = commandAbout;

// A menu text with the toolkit's marker before the first occurrence of its
// access key, in either case; an "&" of the text itself stays a letter.
wxString withAccessKey(const char* key, char accessKey) {
  // Doubling every "&" first keeps a literal ampersand from acting as a marker. The search then
  // runs on the doubled text, so the found position is valid for the insert. Example: "Exit" with
  // 'X' lowers to "exit", finds 'x' at 1, and becomes "E&xit".
  wxString label = text("Menu", key);
  label.Replace("&", "&&");
  // Searching the lowered text finds the key's first occurrence in either case; a text without the
  // letter keeps no marker.
  size_t at = accessKey ? label.Lower().find(wxUniChar(tolower(accessKey))) : wxString::npos;
  if (at != wxString::npos) label.insert(at, "&");
  return label;
}

}  // namespace

const CommandRow* commandRow(int number) {
  for (const CommandRow& row : commands)
    if (row.number == number) return &row;
  return nullptr;
}

int commandId(int number) { return firstCommandId + number; }

int commandOfId(int id) {
  // Identifiers in range give a number even when no row has it; runCommand then does nothing for
  // them.
  return id >= firstCommandId && id <= firstCommandId + lastCommand ? id - firstCommandId : -1;
}

void runCommand(int number) {
  const CommandRow* row = commandRow(number);
  if (row && row->handler) row->handler();
}

void fillMenuBar(wxMenuBar* bar) {
  for (size_t i = 0; i < std::size(menus); i++) {
    const auto& layout = menus[i];
    wxMenu* menu = new wxMenu;
    for (int number : layout.entries) {
      if (number == separator) {
        menu->AppendSeparator();
        continue;
      }
      const CommandRow* row = commandRow(number);
      wxString text = withAccessKey(row->menuKey, row->accessKey);
      // The text after a tab is the entry's shortcut, so "F5" both shows beside Convert and
      // triggers it.
      if (row->shortcut) text += wxString("\t") + row->shortcut;
      wxMenuItem* item = new wxMenuItem(menu, commandId(number), text);
      item->SetBitmap(pictureFor(PictureKind::MenuIcons, row->picture));
      menu->Append(item);
    }
    // A menu bar of a shown window keeps its place: its menus are replaced.
    if (i < bar->GetMenuCount())
      delete bar->Replace(i, menu, withAccessKey(layout.titleKey, layout.accessKey));
    else
      bar->Append(menu, withAccessKey(layout.titleKey, layout.accessKey));
  }
}

void fillMainToolbar(wxToolBar* toolbar) {
  // Icon size follows the UI Size setting and is set before any tool is added.
  int size = toolbarIconSize(settings.uiSize);
  toolbar->SetToolBitmapSize(wxSize(size, size));
  for (int number : mainToolbar) {
    if (number == separator) {
      toolbar->AddSeparator();
      continue;
    }
    const CommandRow* row = commandRow(number);
    // Tools carry no label; the command's menu text becomes their tooltip.
    toolbar->AddTool(commandId(number), "", pictureFor(PictureKind::ToolbarIcons, row->picture),
                     text("Menu", row->menuKey));
  }
  // Realize lays out the added tools; without it they are not shown.
  toolbar->Realize();
}

void fillRowButton(wxToolBar* toolbar, int number) {
  const CommandRow* row = commandRow(number);
  // Always 16-pixel menu icons here, whatever the UI Size setting.
  toolbar->SetToolBitmapSize(wxSize(16, 16));
  toolbar->AddTool(commandId(number), "", pictureFor(PictureKind::MenuIcons, row->picture), text("Menu", row->menuKey));
  toolbar->Realize();
}
