// The main window: its controls where the layout puts them, its menus and
// toolbar, the rows, New and files dropped on it.
#include <wx/bmpbuttn.h>
#include <wx/bmpcbox.h>
#include <wx/dialog.h>
#include <wx/dnd.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include "app/commands.h"
#include "app/desktop_fixture.h"
#include "app/main_window.h"
#include "batch/job_state.h"
#include "settings/settings.h"
#include "text/product.h"

#include <set>

#include <gtk/gtk.h>

// Last: their macros (None, Status) would clash with names above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// A file dragged with the mouse from a source window, as a file manager
// offers it: its data in each of the given forms ("text/uri-list" gives the
// file's URI as a list, any other form the URI as text), in that order of
// preference, dropped in the middle of `target`.
void dragFile(const std::string& path, std::initializer_list<const char*> forms, wxWindow* target) {
  // Static because the data callback below is a captureless lambda passed as a C function pointer,
  // so it reads the URI from here.
  static std::string uri;
  uri = "file://" + std::string(wxString(wxString::FromUTF8(path)).utf8_str());
  // Only blanks are escaped, as %20.
  for (size_t at = 0; (at = uri.find(' ', at)) != std::string::npos;) uri.replace(at, 1, "%20");
  std::vector<GtkTargetEntry> entries;
  for (const char* form : forms)
    entries.push_back({const_cast<char*>(form), 0, static_cast<guint>(std::string(form) == "text/uri-list")});
  // A 60×60 popup at (1100, 900), away from the main window, acts as the drag source.
  GtkWidget* source = gtk_window_new(GTK_WINDOW_POPUP);
  gtk_window_move(GTK_WINDOW(source), 1100, 900);
  gtk_window_resize(GTK_WINDOW(source), 60, 60);
  GtkWidget* handle = gtk_event_box_new();
  gtk_container_add(GTK_CONTAINER(source), handle);
  gtk_drag_source_set(handle, GDK_BUTTON1_MASK, entries.data(), static_cast<gint>(entries.size()), GDK_ACTION_COPY);
  void (*giveData)(GtkWidget*, GdkDragContext*, GtkSelectionData*, guint, guint,
                   gpointer) = [](GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint asList, guint, gpointer) {
    if (asList) {
      gchar* uris[] = {uri.data(), nullptr};
      gtk_selection_data_set_uris(data, uris);
    } else {
      gtk_selection_data_set_text(data, uri.c_str(), -1);
    }
  };
  // "drag-data-get" asks for the data in the form the drop target chose.
  g_signal_connect(handle, "drag-data-get", G_CALLBACK(giveData), nullptr);
  gtk_widget_show_all(source);
  pump(100);

  // Screen position of the target's centre.
  wxPoint to = target->GetScreenPosition() + wxPoint(target->GetSize().x / 2, target->GetSize().y / 2);
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  auto moveTo = [display](int x, int y) {
    XTestFakeMotionEvent(display, -1, x, y, 0);
    XFlush(display);
    pump(20);
  };
  // The button is pressed at (1130, 930), inside the source window.
  moveTo(1130, 930);
  XTestFakeButtonEvent(display, 1, True, 0);
  XFlush(display);
  pump(30);
  const int steps = 8;
  // Eight steps toward the target with integer division; for to.x = 130, step 4 is 1130 +
  // (−1000·4)/8 = 630.
  for (int i = 1; i <= steps; i++) moveTo(1130 + (to.x - 1130) * i / steps, 930 + (to.y - 930) * i / steps);
  moveTo(to.x + 1, to.y);
  XTestFakeButtonEvent(display, 1, False, 0);
  XFlush(display);
  // Leaves time for the drop and its data transfer to be handled.
  pump(150);
  XCloseDisplay(display);
  gtk_widget_destroy(source);
  pump(50);
}

// An expected rectangle in the parent's coordinates, under the control's name.
struct Place {
  const char* name;
  int x, y, width, height;
};

wxRect placeOf(wxWindow* window) { return wxRect(window->GetPosition(), window->GetSize()); }

void expectPlaces(wxWindow* parent, std::initializer_list<Place> places) {
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    wxWindow* window = find<wxWindow>(place.name, parent);
    // find has already failed the test for a missing control.
    if (!window) continue;
    EXPECT_EQ(placeOf(window), wxRect(place.x, place.y, place.width, place.height));
  }
}

// The children named "rowButton", in child order.
std::vector<wxWindow*> rowButtons(wxWindow* content) {
  std::vector<wxWindow*> buttons;
  for (wxWindow* child : content->GetChildren())
    if (child->GetName() == "rowButton") buttons.push_back(child);
  return buttons;
}

struct MainWindowTest : DesktopTest {
  wxTextCtrl* inputField() { return find<wxTextCtrl>("inputField", frame); }
  wxBitmapComboBox* folderList() { return find<wxBitmapComboBox>("outputFolderList", frame); }
  void drop(const std::vector<std::string>& paths) {
    wxArrayString names;
    for (const std::string& path : paths) names.Add(wxString::FromUTF8(path));
    // Calls the frame's file drop target directly, with no real drag.
    static_cast<wxFileDropTarget*>(frame->GetDropTarget())->OnDropFiles(0, 0, names);
  }
};

struct MainWindowTestWithWindowManager : MainWindowTest {};

// Requested widths under 510 give 510; at w = 1000 the fields are 840 wide, Convert sits at x 890,
// and the row buttons at x 854, y 19, 59 and 99.
TEST_F(MainWindowTest, theControlsFollowTheWidthAndTheHeightStays260) {
  open();
  EXPECT_EQ(frame->GetTitle(), "Lumavex JPG to PCX 2.5");
  wxWindow* content = find<wxWindow>("contentArea", frame);
  const struct Case { int width; } cases[] = {{510}, {1000}, {400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    frame->SetClientSize(c.width, 500);
    // The resize reaches the window through the X server, so the test waits for the new width
    // before it measures.
    ASSERT_TRUE(pumpUntil([&] { return frame->GetClientSize().x == std::max(c.width, 510); }));
    pump(50);
    int w = std::max(c.width, 510);
    EXPECT_EQ(innerHeight(), 260);
    EXPECT_EQ(content->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(content->GetSize().x, w);
    expectPlaces(content, {{"inputLabel", 10, 5, 350, 20},
                           {"inputField", 10, 20, w - 160, 20},
                           {"outputFolderLabel", 10, 45, 350, 20},
                           {"outputFolderList", 10, 60, w - 160, 21},
                           {"outputFormatLabel", 10, 85, 350, 20},
                           {"outputFormatList", 10, 100, w - 160, 21},
                           {"convertButton", w - 110, 20, 100, 100}});
    std::vector<wxWindow*> buttons = rowButtons(content);
    ASSERT_EQ(buttons.size(), 3u);
    for (int i = 0; i < 3; i++) EXPECT_EQ(placeOf(buttons[i]), wxRect(w - 146, 19 + 40 * i, 24, 24));
  }
  // The footer stays 190 below the inner top, which is the main toolbar's.
  wxWindow* footer = find<wxWindow>("footer", frame);
  int toolbarTop = frame->GetToolBar()->GetScreenPosition().y;
  EXPECT_EQ(footer->GetScreenPosition().y - toolbarTop, 190);
  EXPECT_EQ(footer->GetPosition().x, 10);
  EXPECT_EQ(static_cast<wxStaticText*>(footer)->GetLabel(), wxString::FromUTF8(ownershipNotice));
}

TEST_F(MainWindowTest, menusAndToolbarCarryTheCommandsTextsAndShortcuts) {
  open();
  wxMenuBar* bar = frame->GetMenuBar();
  ASSERT_EQ(bar->GetMenuCount(), 3u);
  // The texts letter for letter, each with the marker of its access key.
  const char* titles[] = {"&File", "&Converter", "&Help"};
  // Rows shorter than 7 end in null pointers, "" stands for a separator, and the count stops at
  // the first null (6 entries for File).
  const char* entries[3][7] = {
      {"&New\tCtrl+N", "", "&Add Input File...", "&Select Output Folder...", "", "E&xit\tAlt+X"},
      {"&Convert\tF5", "", "&Find a File Converter...", "", "&Preferences..."},
      {"&User Manual...\tF1", "", "&Send Feedback", "&Visit the Program's Homepage", "&Check For a New Version", "",
       "&About..."}};
  for (int m = 0; m < 3; m++) {
    SCOPED_TRACE(titles[m]);
    EXPECT_EQ(bar->GetMenuLabel(m), titles[m]);
    wxMenu* menu = bar->GetMenu(m);
    size_t count = 0;
    while (count < 7 && entries[m][count]) count++;
    ASSERT_EQ(menu->GetMenuItemCount(), count);
    std::set<wxUniChar> keys;
    for (size_t i = 0; i < count; i++) {
      wxMenuItem* item = menu->FindItemByPosition(i);
      EXPECT_EQ(item->GetItemLabel(), wxString::FromUTF8(entries[m][i])) << i;
      if (!item->IsSeparator()) {
        EXPECT_TRUE(item->GetBitmap().IsOk()) << i;
        // No two entries of one menu share an access key.
        wxString label = item->GetItemLabel();
        // The character after "&", lower-cased; for "E&xit" that is 'x'. insert() gives false for
        // a key already used in this menu.
        EXPECT_TRUE(keys.insert(wxTolower(label[label.find('&') + 1])).second) << i;
        // GTK shows the picture: the program asks for menu pictures.
        GtkWidget* image = nullptr;
        // g_object_get returns a reference to the image, released below.
        g_object_get(item->GetMenuItem(), "image", &image, nullptr);
        EXPECT_TRUE(image && gtk_widget_get_visible(image)) << i;
        if (image) g_object_unref(image);
      }
    }
  }
  // The menu's shortcuts reach their commands.
  EXPECT_NE(bar->FindItem(commandId(commandNew)), nullptr);
  EXPECT_EQ(bar->FindItem(commandId(commandConvert))->GetAccel()->ToString(), "F5");

  wxToolBar* toolbar = frame->GetToolBar();
  const struct Tool {
    int command;
    const char* tooltip;
  } tools[] = {{commandNew, "New"},
               {commandSelectInputFile, "Add Input File..."},
               {commandSelectOutputFolder, "Select Output Folder..."},
               {commandPreferences, "Preferences..."},
               {commandConvert, "Convert"},
               {commandManual, "User Manual..."},
               {commandSendFeedback, "Send Feedback"},
               {commandVisitHomepage, "Visit the Program's Homepage"},
               {commandCheckForNewVersion, "Check For a New Version"}};
  // Nine tools and three separators make 12.
  EXPECT_EQ(toolbar->GetToolsCount(), 12u);  // with three separators
  for (const Tool& tool : tools) {
    SCOPED_TRACE(tool.tooltip);
    EXPECT_EQ(toolbar->GetToolShortHelp(commandId(tool.command)), tool.tooltip);
  }
  // The default `UI Size` 2 gives 32 pixels.
  EXPECT_EQ(toolbar->GetToolBitmapSize(), wxSize(32, 32));
  std::vector<wxWindow*> buttons = rowButtons(find<wxWindow>("contentArea", frame));
  const char* tips[] = {"Add Input File...", "Select Output Folder...", "Options..."};
  const int commands[] = {commandSelectInputFile, commandSelectOutputFolder, commandOutputFormatOptions};
  // Each row button is a toolbar holding one tool, so its tip is read by the command's id.
  for (int i = 0; i < 3; i++)
    EXPECT_EQ(static_cast<wxToolBar*>(buttons[i])->GetToolShortHelp(commandId(commands[i])), tips[i]);
}

// Alt with a title key opens that menu, then the entry's key runs it; a window an entry opens is
// ended by the step, and New is seen by the status text going back to "Ready".
TEST_F(MainWindowTestWithWindowManager, altAndAnAccessKeyOpenAMenuAndItsEntry) {
  WindowManager manager;
  open();
  ASSERT_TRUE(hasKeyboard(frame));
  // Menu title key, menu, entry key, and the window the entry opens (New
  // opens none: it says "Ready").
  const struct Case {
    unsigned long title;
    int menu;
    unsigned long entry;
    const char* window;
  } cases[] = {{XK_f, 0, XK_n, nullptr}, {XK_c, 1, XK_p, "preferencesWindow"}, {XK_h, 2, XK_a, "aboutWindow"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu);
    frame->SetStatusText("");
    // The GTK menu widget behind the wxMenu, mapped while the menu is open.
    GtkWidget* menu = static_cast<GtkWidget*>(frame->GetMenuBar()->GetMenu(c.menu)->m_menu);
    typeKey(c.title, {XK_Alt_L});
    EXPECT_TRUE(pumpUntil([&] { return gtk_widget_get_mapped(menu); }));
    bool done = false;
    if (c.window) {
      whenReady([&] {
        auto* window = dynamic_cast<wxDialog*>(openWindow(c.window));
        if (!window) return false;
        done = true;
        window->EndModal(wxID_CANCEL);
        return true;
      });
    }
    typeKey(c.entry);
    EXPECT_TRUE(pumpUntil([&] { return c.window ? done : frame->GetStatusBar()->GetStatusText() == "Ready"; }));
    EXPECT_FALSE(gtk_widget_get_mapped(menu));
    // The keyboard must be back on the main window before the next case.
    ASSERT_TRUE(hasKeyboard(frame));
  }
}

TEST_F(MainWindowTest, atStartTheRowsAreEmptyAndTheFormatIsPcx) {
  open();
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), "Ready");
  EXPECT_EQ(inputField()->GetValue(), "");
  // No recent folders: one empty entry, none shown.
  EXPECT_EQ(folderList()->GetCount(), 1u);
  EXPECT_EQ(folderList()->GetValue(), "");
  auto* formats = find<wxBitmapComboBox>("outputFormatList", frame);
  ASSERT_EQ(formats->GetCount(), 1u);
  EXPECT_EQ(formats->GetValue(), "PCX (ZSoft Paintbrush)");
  EXPECT_EQ(chosenOutputExtension(), "pcx");
}

TEST_F(MainWindowTest, droppedFilesGiveTheFirstAcceptedOneItsFolderAsOutput) {
  TempFolder photos, others;
  writeFile(photos.file("photo.JPEG"), readFile(dataFile("testorig.jpg")));
  writeFile(photos.file("second.jpg"), readFile(dataFile("testorig.jpg")));
  writeFile(others.file("other.jpg"), readFile(dataFile("testorig.jpg")));
  // An empty ".jpg" and a ".png" with JPEG content, both expected to be refused.
  writeFile(others.file("a.jpg"), "");
  writeFile(others.file("b.png"), readFile(dataFile("testorig.jpg")));
  open();

  // Three files: only the first counts; no folder shown, so its own becomes the output.
  drop({photos.file("photo.JPEG"), photos.file("second.jpg"), others.file("other.jpg")});
  EXPECT_EQ(inputField()->GetValue(), photos.file("photo.JPEG"));
  EXPECT_EQ(folderList()->GetValue(), photos.path);
  EXPECT_EQ(job.outputFolder, photos.path);
  EXPECT_EQ(settings.recentOutFolders, photos.path);
  // Of the three dropped files, only the first is taken.
  ASSERT_EQ(inputSet.size(), 1u);

  // A folder is shown now: it stays. Refused files change nothing.
  drop({others.file("other.jpg")});
  EXPECT_EQ(inputField()->GetValue(), others.file("other.jpg"));
  EXPECT_EQ(folderList()->GetValue(), photos.path);
  for (const char* refused : {"a.jpg", "b.png"}) {
    SCOPED_TRACE(refused);
    drop({others.file(refused)});
    EXPECT_EQ(inputField()->GetValue(), others.file("other.jpg"));
  }
  EXPECT_EQ(inputSet.begin()->first, others.file("other.jpg"));
}

TEST_F(MainWindowTest, theInputDialogShowsCameraFilesInEveryCase) {
  open();
  const std::vector<std::string> names = {"IMG_0001.JPG", "photo.Jpeg", "scan.jpe", "old.JIF", "LOGO.PNG", "README"};
  std::vector<ChooserFilter> offered;
  whenReady([&] {
    offered = fileChooserFilters(names);
    // True only once the filters are read and the chooser is cancelled, so inputFileDialog reports
    // that nothing was chosen.
    return !offered.empty() && cancelFileChooser();
  });
  EXPECT_FALSE(inputFileDialog());
  const std::vector<std::string> jpegs = {"IMG_0001.JPG", "photo.Jpeg", "scan.jpe", "old.JIF"};
  EXPECT_EQ(offered, (std::vector<ChooserFilter>{
                         {"All Supported Files", jpegs}, {"JPEG File", jpegs}, {"All Files (*.*)", names}}));
}

TEST_F(MainWindowTest, newClearsTheRowsButKeepsTheRecentFolders) {
  TempFolder photos;
  writeFile(photos.file("photo.jpg"), readFile(dataFile("testorig.jpg")));
  open();
  ASSERT_TRUE(acceptFileIntoWindow(photos.file("photo.jpg")));
  // New resets the counter from 7 to 1.
  job.fileCounter = 7;
  frame->SetStatusText("something else");
  command(commandNew);
  EXPECT_EQ(inputField()->GetValue(), "");
  EXPECT_EQ(folderList()->GetValue(), "");
  EXPECT_EQ(folderList()->GetCount(), 1u);
  EXPECT_EQ(folderList()->GetString(0), photos.path);
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), "Ready");
  EXPECT_TRUE(inputSet.empty());
  EXPECT_EQ(job.outputFolder, "");
  EXPECT_EQ(job.fileCounter, 1);
  // The next file sets the output folder again.
  ASSERT_TRUE(acceptFileIntoWindow(photos.file("photo.jpg")));
  EXPECT_EQ(folderList()->GetValue(), photos.path);
}

TEST_F(MainWindowTest, recentFoldersTellLetterCaseApartAndAreCountedByTheSetting) {
  TempFolder photos;
  writeFile(photos.file("photo.jpg"), readFile(dataFile("testorig.jpg")));
  std::string upper = photos.path;
  for (char& c : upper) c = static_cast<char>(toupper(c));
  // The limit of 3 keeps /one/, the capitals copy and /two/ of the six saved folders.
  writeConfig("[Advanced]\r\nOut Folders Number = 3\r\n[File]\r\nRecent Out Folders = /one/\t" + upper +
              "\t/two/\t/three/\t/four/\t/five/\r\n");
  open();
  ASSERT_EQ(folderList()->GetCount(), 3u);
  EXPECT_EQ(folderList()->GetString(1), upper);
  EXPECT_EQ(folderList()->GetValue(), "");  // New left none shown

  // The folder in capitals is another folder on this file system: it stays.
  ASSERT_TRUE(acceptFileIntoWindow(photos.file("photo.jpg")));
  // The new folder goes first and /two/ drops off; the capitals copy stays as a separate entry.
  EXPECT_EQ(settings.recentOutFolders, photos.path + "\t/one/\t" + upper);
  ASSERT_EQ(folderList()->GetCount(), 3u);
  EXPECT_EQ(folderList()->GetString(0), photos.path);
  EXPECT_EQ(folderList()->GetValue(), photos.path);

  // Choosing an entry makes it the output folder.
  folderList()->SetSelection(2);
  // Choosing an entry is sent as the combo box's own event, since SetSelection alone raises none.
  wxCommandEvent chosen(wxEVT_COMBOBOX, folderList()->GetId());
  chosen.SetEventObject(folderList());
  folderList()->GetEventHandler()->ProcessEvent(chosen);
  EXPECT_EQ(job.outputFolder, upper);
}

TEST_F(MainWindowTest, aFileDraggedOntoAnyPartOfTheWindowIsTakenAsAFile) {
  TempFolder photos;
  open();
  wxWindow* content = find<wxWindow>("contentArea", frame);
  std::vector<wxWindow*> buttons = rowButtons(content);
  ASSERT_EQ(buttons.size(), 3u);
  const struct Case {
    const char* place;
    wxWindow* target;
    std::initializer_list<const char*> forms;
  } cases[] = {
      {"input field", inputField(), {"text/uri-list"}},
      // A file manager's order: text first, which a text field would paste.
      {"input field, text offered first", inputField(), {"text/plain", "text/uri-list", "UTF8_STRING"}},
      {"main toolbar", frame->GetToolBar(), {"UTF8_STRING", "text/uri-list"}},
      {"input button", buttons[0], {"text/plain", "text/uri-list"}},
      {"folder button", buttons[1], {"text/plain", "text/uri-list"}},
      {"format button", buttons[2], {"text/plain", "text/uri-list"}},
      {"format label", find<wxWindow>("outputFormatLabel", content), {"text/plain", "text/uri-list"}},
      {"status bar", frame->GetStatusBar(), {"text/plain", "text/uri-list"}},
  };
  // Numbers the files "IMG 1.JPG", "IMG 2.JPG" and so on, so each case takes a new file.
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    // A name with a blank, which the URI writes as %20, and a camera's upper-case extension.
    std::string photo = photos.file("IMG " + std::to_string(++number) + ".JPG");
    writeFile(photo, readFile(dataFile("testorig.jpg")));
    dragFile(photo, c.forms, c.target);
    EXPECT_EQ(inputField()->GetValue(), wxString::FromUTF8(photo));
    EXPECT_EQ(inputSet.size(), 1u);
    if (!inputSet.empty()) {
      EXPECT_EQ(inputSet.begin()->first, photo);
    }
    // The first file set the output folder: no folder was shown then.
    EXPECT_EQ(folderList()->GetValue(), wxString::FromUTF8(photos.path));
  }
  // Text alone is no file: nothing changes, on the field neither.
  std::string shown = std::string(inputField()->GetValue().utf8_str());
  // Offered only as text forms, the drag is not taken as a file.
  dragFile(photos.file("IMG 1.JPG"), {"text/plain", "UTF8_STRING"}, inputField());
  EXPECT_EQ(inputField()->GetValue(), wxString::FromUTF8(shown));
}

}  // namespace
