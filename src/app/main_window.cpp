#include "app/main_window.h"

#include <wx/bmpbuttn.h>
#include <wx/bmpcbox.h>
#include <wx/dirdlg.h>
#include <wx/display.h>
#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <algorithm>

#include <gtk/gtk.h>

#include "app/commands.h"
#include "app/convert_command.h"
#include "app/pictures.h"
#include "app/wx_text.h"
#include "batch/job_state.h"
#include "formats/catalogue.h"
#include "i18n/language_table.h"
#include "platform/files.h"
#include "settings/recent_folders.h"
#include "settings/settings.h"
#include "text/paths.h"
#include "text/product.h"
#include "themes/themes.h"

namespace {

// The window's fixed measures: the smallest inner size, and the only height.
constexpr int smallestWidth = 510;
constexpr int fixedHeight = 260;

struct Controls {
  wxFrame* frame = nullptr;
  wxPanel* root = nullptr;     // fills the client area, holds the content area and the footer
  wxPanel* content = nullptr;  // the rows and the Convert button
  wxTextCtrl* inputField = nullptr;
  wxBitmapComboBox* folderList = nullptr;
  wxBitmapComboBox* formatList = nullptr;
  wxToolBar* rowButtons[3] = {};
  wxBitmapButton* convertButton = nullptr;
  wxStaticText* footer = nullptr;
  // Layout measures, taken when the bars are built.
  int menuHeight = 0, toolbarHeight = 0, statusHeight = 0;
};

Controls window;

const int rowButtonCommands[3] = {commandSelectInputFile, commandSelectOutputFolder, commandOutputFormatOptions};
const int rowButtonTops[3] = {19, 59, 99};

// Files dropped from a file manager: the first one only. It takes the
// drag's list of files even where the source offers text first, as file
// managers do.
struct FileDrop : wxFileDropTarget {
  bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override {
    if (!names.empty()) acceptFileIntoWindow(utf8(names[0]));
    return true;
  }
};

wxStaticText* label(wxWindow* parent, const char* key, const char* name, int y) {
  return new wxStaticText(parent, wxID_ANY, text("General", key), wxPoint(10, y), wxSize(350, 20), wxST_NO_AUTORESIZE,
                          name);
}

wxBitmapComboBox* list(wxWindow* parent, const char* name, int y) {
  return new wxBitmapComboBox(parent, wxID_ANY, "", wxPoint(10, y), wxSize(350, 21), 0, nullptr, wxCB_READONLY,
                              wxDefaultValidator, name);
}

void rebuildMenuBar() {
  if (!window.frame->GetMenuBar()) window.frame->SetMenuBar(new wxMenuBar);
  fillMenuBar(window.frame->GetMenuBar());
  window.menuHeight = window.frame->GetMenuBar()->GetBestSize().y;
}

void rebuildMainToolbar() {
  // Emptied and filled again: a toolbar made anew in a shown frame would get
  // no room from the toolkit.
  wxToolBar* toolbar = window.frame->GetToolBar();
  if (toolbar) {
    toolbar->ClearTools();
  } else {
    toolbar = window.frame->CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT, wxID_ANY, "mainToolbar");
    // The bars lie outside the client area, where the window's own drop target ends.
    toolbar->SetDropTarget(new FileDrop);
  }
  fillMainToolbar(toolbar);
  window.toolbarHeight = toolbar->GetBestSize().y;
}

void rebuildRowButtons() {
  for (int i = 0; i < 3; i++) {
    delete window.rowButtons[i];
    // Free-standing: no divider, no own sizing and no alignment to the parent.
    wxToolBar* toolbar = new wxToolBar(window.content, wxID_ANY, wxPoint(364, rowButtonTops[i]), wxSize(24, 24),
                                       wxTB_FLAT | wxTB_NODIVIDER | wxTB_NOALIGN, "rowButton");
    fillRowButton(toolbar, rowButtonCommands[i]);
    toolbar->SetSize(364, rowButtonTops[i], 24, 24);
    window.rowButtons[i] = toolbar;
  }
}

// The footer lies outside the content area, at a place measured from the
// inner top, where the main toolbar begins.
wxPoint footerPlace() { return wxPoint(10, fixedHeight - 70 - window.toolbarHeight); }

// The size limits leave only the width free; the toolbar and the status bar
// lie inside the fixed inner height, so a toolbar of another height moves
// the limits.
void fixHeight(int width) {
  int bars = window.toolbarHeight + window.statusHeight;
  window.frame->SetMinClientSize(wxSize(-1, -1));
  window.frame->SetMaxClientSize(wxSize(-1, -1));
  if (!window.frame->IsMaximized()) window.frame->SetClientSize(width, fixedHeight - bars);
  window.frame->SetMinClientSize(wxSize(smallestWidth, fixedHeight - bars));
  window.frame->SetMaxClientSize(wxSize(-1, fixedHeight - bars));
}

void refreshItemImages() {
  window.convertButton->SetBitmap(pictureFor(PictureKind::Buttons, "Convert"));
  for (unsigned i = 0; i < window.folderList->GetCount(); i++)
    window.folderList->SetItemBitmap(i, pictureFor(PictureKind::MenuIcons, "FavFolder"));
  for (unsigned i = 0; i < window.formatList->GetCount(); i++)
    window.formatList->SetItemBitmap(i, pictureFor(PictureKind::MenuIcons, "New"));
}

// The resize rule: the content area, the rows' widths and the buttons follow
// the inner width; the height is fixed by the size limits.
void layOut() {
  int w = window.frame->GetClientSize().x;
  int h = innerHeight();
  window.content->SetSize(0, 0, w, h - window.menuHeight - window.toolbarHeight - window.statusHeight - 40);
  window.inputField->SetSize(w - 160, 20);
  window.folderList->SetSize(w - 160, 21);
  window.formatList->SetSize(w - 160, 21);
  for (int i = 0; i < 3; i++)
    if (window.rowButtons[i]) window.rowButtons[i]->SetSize(w - 146, rowButtonTops[i], 24, 24);
  window.convertButton->Move(w - 110, 20);
  window.frame->Refresh(false);
}

// The output extension of an item of the format list.
const std::string& extensionOfItem(unsigned item) {
  return outputExtensionList()[reinterpret_cast<size_t>(window.formatList->GetClientData(item))];
}

// Selects the format list's item of `Output`/`Format`, else its first.
void selectOutputFormat() {
  int chosen = 0;
  for (unsigned item = 0; item < window.formatList->GetCount(); item++)
    if (extensionOfItem(item) == settings.outputFormat) chosen = static_cast<int>(item);
  if (window.formatList->GetCount() > 0) window.formatList->SetSelection(chosen);
}

void fillFormatList() {
  wxBitmapComboBox* formats = window.formatList;
  formats->Clear();
  const std::vector<std::string>& extensions = outputExtensionList();
  for (size_t i = 0; i < extensions.size(); i++) {
    if (extensions[i].empty()) continue;
    formats->Append(wx(formatLabel(extensions[i], true)), pictureFor(PictureKind::MenuIcons, "New"),
                    reinterpret_cast<void*>(i));
  }
  selectOutputFormat();
}

void build() {
  // Caption, system menu, both boxes and a frame that sizes; the limits
  // below leave only the width free.
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wx(titleText()), wxPoint(settings.x, settings.y), wxDefaultSize,
                               wxDEFAULT_FRAME_STYLE, "mainWindow");
  window = Controls{};
  window.frame = frame;
  frame->SetDropTarget(new FileDrop);
  rebuildMenuBar();
  rebuildMainToolbar();
  wxStatusBar* status = frame->CreateStatusBar(1);
  status->SetStatusText("");
  status->SetDropTarget(new FileDrop);
  window.statusHeight = status->GetBestSize().y;

  fixHeight(std::max<int>(settings.width, smallestWidth));

  window.root = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), frame->GetClientSize(), wxTAB_TRAVERSAL, "root");
  window.content =
      new wxPanel(window.root, wxID_ANY, wxPoint(0, 0), wxSize(smallestWidth, 100), wxTAB_TRAVERSAL, "contentArea");
  wxPanel* content = window.content;
  label(content, "Input File", "inputLabel", 5);
  window.inputField =
      new wxTextCtrl(content, wxID_ANY, "", wxPoint(10, 20), wxSize(350, 20), 0, wxDefaultValidator, "inputField");
  // No drop site of its own, which would paste a dropped file's address as
  // text: the drop reaches the window's, which takes the file.
  gtk_drag_dest_unset(static_cast<GtkWidget*>(window.inputField->GetHandle()));
  label(content, "Output Folder", "outputFolderLabel", 45);
  window.folderList = list(content, "outputFolderList", 60);
  label(content, "Output Format", "outputFormatLabel", 85);
  window.formatList = list(content, "outputFormatList", 100);
  window.convertButton = new wxBitmapButton(content, commandId(commandConvert), wxNullBitmap, wxPoint(400, 20),
                                            wxSize(100, 100), 0, wxDefaultValidator, "convertButton");
  rebuildRowButtons();
  window.footer =
      new wxStaticText(window.root, wxID_ANY, wx(ownershipNotice), footerPlace(), wxSize(350, 20), 0, "footer");

  frame->Bind(wxEVT_MENU, [](wxCommandEvent& event) {
    int number = commandOfId(event.GetId());
    if (number < 0) return event.Skip();
    runCommand(number);
  });
  window.convertButton->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { startConversion(); });
  window.folderList->Bind(wxEVT_COMBOBOX, [](wxCommandEvent&) { job.outputFolder = outputFolderText(); });
  window.formatList->Bind(wxEVT_COMBOBOX, [](wxCommandEvent&) {
    std::string extension = chosenOutputExtension();
    if (!extension.empty()) settings.outputFormat = extension;
  });
}

void complete() {
  window.frame->Bind(wxEVT_SIZE, [](wxSizeEvent& event) {
    layOut();
    event.Skip();  // the toolkit then fills the client area with the root panel
  });
  if (settings.recentOutFolders.empty()) window.folderList->Append("", pictureFor(PictureKind::MenuIcons, "FavFolder"));
  fillFormatList();
  refreshItemImages();
  newJob();
  window.frame->Show();
  // Maximised once shown: the window manager takes the state from a window it manages.
  if (settings.isMaximized) window.frame->Maximize();
  postResize();
}

}  // namespace

wxFrame* openMainWindow() {
  build();
  complete();
  return window.frame;
}

wxFrame* mainWindow() { return window.frame; }

std::string inputFieldText() { return utf8(window.inputField->GetValue()); }

std::string outputFolderText() { return utf8(window.folderList->GetValue()); }

std::string chosenOutputExtension() {
  int item = window.formatList->GetSelection();
  return item == wxNOT_FOUND ? "" : extensionOfItem(item);
}

void setStatusText(const std::string& value) { window.frame->SetStatusText(wx(value)); }

void newJob() {
  refillOutputFolderList();
  resetJobState();
  window.inputField->ChangeValue("");
  window.folderList->SetSelection(wxNOT_FOUND);
  setStatusText(lookupText("General", "Ready"));
  window.inputField->SetFocus();
}

bool acceptFileIntoWindow(const std::string& path) {
  if (!acceptInputFile(path)) return false;
  window.inputField->ChangeValue(wx(path));
  if (outputFolderText().empty()) {
    std::string folder = folderPart(path);
    (void)addRecentOutputFolder(folder);
    job.outputFolder = folder;
    refillOutputFolderList();
  }
  return true;
}

bool inputFileDialog() {
  wxFileDialog dialog(window.frame, text("Dialog", "Select Input Files"), wx(folderPart(job.inputPath)),
                      wx(fileNamePart(job.inputPath)), wx(anyCaseFilter(inputFileFilter())), wxFD_OPEN,
                      wxDefaultPosition, wxDefaultSize, "inputFileDialog");
  dialog.SetFilterIndex(0);
  bool accepted = dialog.ShowModal() == wxID_OK && acceptFileIntoWindow(utf8(dialog.GetPath()));
  // The next dialog opens where the next conversion leaves the input path.
  job.inputPath.clear();
  postResize();
  return accepted;
}

void outputFolderDialog() {
  std::string start = job.outputFolder;
  if (!outputFolderText().empty()) start = folderPart(outputFolderText());
  wxDirDialog dialog(window.frame, text("Dialog", "Select Output Folder"), wx(start), wxDD_DEFAULT_STYLE,
                     wxDefaultPosition, wxDefaultSize, "outputFolderDialog");
  if (dialog.ShowModal() == wxID_OK) {
    std::string folder = utf8(dialog.GetPath());
    if (isFolder(folder)) {
      if (folder.back() != '/') folder += "/";
      (void)addRecentOutputFolder(folder);
      job.outputFolder = folder;
      refillOutputFolderList();
    }
  }
  postResize();
}

void refillOutputFolderList() {
  if (settings.recentOutFolders.empty()) return;
  wxBitmapComboBox* folders = window.folderList;
  folders->Clear();
  int chosen = 0;
  for (int i = 0; i < settings.outFoldersNumber; i++) {
    std::string folder = recentOutputFolder(i);
    if (folder.empty()) continue;
    if (folder == job.outputFolder) chosen = static_cast<int>(folders->GetCount());
    folders->Append(wx(folder), pictureFor(PictureKind::MenuIcons, "FavFolder"));
  }
  if (folders->GetCount() > 0) folders->SetSelection(chosen);
}

void stageForScreenshot(const std::string& inputPath, const std::string& outputFolder) {
  window.inputField->ChangeValue(wx(inputPath));
  int item = window.folderList->Append(wx(outputFolder), pictureFor(PictureKind::MenuIcons, "FavFolder"));
  window.folderList->SetSelection(item);
  window.formatList->SetFocus();
  window.folderList->SetFocus();
  window.convertButton->SetFocus();
}

void postResize() { window.frame->PostSizeEvent(); }

void reapplyPreferences(Reapply change) {
  if (change == Reapply::Theme) {
    loadTheme(true, true, true);
    rebuildMenuBar();
  } else if (change == Reapply::IconSize) {
    loadTheme(false, false, true);
  }
  if (change != Reapply::Nothing) {
    rebuildMainToolbar();
    fixHeight(window.frame->GetClientSize().x);
    window.footer->Move(footerPlace());
  }
  if (change == Reapply::Theme) {
    rebuildRowButtons();
    refreshItemImages();
  }
  if (change != Reapply::Nothing) postResize();
  selectOutputFormat();
  if (static_cast<int>(window.folderList->GetCount()) != settings.outFoldersNumber) refillOutputFolderList();
}

DesktopSize desktopSize() {
  wxRect desktop = wxDisplay(0u).GetGeometry();
  return {desktop.width, desktop.height};
}

void recordWindowGeometry() {
  wxFrame* frame = window.frame;
  if (frame->IsMaximized()) {
    settings.isMaximized = 1;
  } else if (!frame->IsIconized()) {
    settings.isMaximized = 0;
    settings.width = frame->GetClientSize().x;
    settings.height = innerHeight();
    wxPoint position = frame->GetPosition();
    settings.x = position.x;
    settings.y = position.y;
  }
}

int innerHeight() { return window.frame->GetClientSize().y + window.toolbarHeight + window.statusHeight; }
