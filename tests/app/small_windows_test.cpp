// About, the converter search, the Help menu's pages and the update check.
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
// After the control's own header, which the generic one builds on.
#include <wx/generic/hyperlink.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>

#include "app/commands.h"
#include "app/desktop_fixture.h"
#include "platform/clock.h"
#include "platform/install_layout.h"
#include "settings/settings.h"
#include "support/loopback_server.h"
#include "text/maker.h"

namespace {

// Each test starts with the main window already open, so commands and menu actions have a frame to
// run against.
struct SmallWindowsTest : DesktopTest {
  void SetUp() override {
    DesktopTest::SetUp();
    open();
  }
  // Runs a command that opens a modal window, acting in it once it is shown.
  void inWindow(int number, const char* name, std::function<void(wxDialog*)> act) {
    // Set only inside the step, so the check after the command shows that the dialog was found and
    // acted on at all.
    bool acted = false;
    // The step returns false while no dialog of that name is open and true once act has run; it is
    // registered before the command so it can act while the modal window is showing.
    whenReady([&] {
      auto* dialog = dynamic_cast<wxDialog*>(openWindow(name));
      if (!dialog) return false;
      act(dialog);
      acted = true;
      return true;
    });
    command(number);
    EXPECT_TRUE(acted);
    // Whatever act does must end by closing the window, or this check fails with "still open".
    EXPECT_EQ(openWindow(name), nullptr) << "still open";
  }
};

// Link clicks are sent as hyperlink events straight to each control's handler, and the fixture
// records each opened address in order in opened.
TEST_F(SmallWindowsTest, aboutShowsTheProductAndOpensItsLinks) {
  inWindow(commandAbout, "aboutWindow", [](wxDialog* about) {
    EXPECT_EQ(about->GetTitle(), "About...");
    EXPECT_EQ(about->GetClientSize(), wxSize(360, 240));
    EXPECT_EQ(find<wxStaticText>("titleLine", about)->GetLabel(), "Lumavex JPG to PCX 2.5");
    EXPECT_EQ(find<wxStaticText>("webLabel", about)->GetLabel(), "Web:");
    EXPECT_EQ(find<wxStaticText>("mailLabel", about)->GetLabel(), "E-mail:");
    wxWindow* box = find<wxWindow>("frame", about);
    EXPECT_EQ(wxRect(box->GetPosition(), box->GetSize()), wxRect(0, 40, 360, 150));
    auto* web = find<wxGenericHyperlinkCtrl>("webLink", about);
    EXPECT_EQ(web->GetLabel(), makerWebSite);
    EXPECT_EQ(web->GetNormalColour(), wxColour(0, 0, 255));
    EXPECT_EQ(web->GetPosition() + box->GetPosition(), wxPoint(140, 100));
    // Web first, then mail, matching the order expected in opened at the end of the test.
    for (const char* name : {"webLink", "mailLink"}) {
      auto* link = find<wxGenericHyperlinkCtrl>(name, about);
      wxHyperlinkEvent click(link, link->GetId(), link->GetURL());
      link->GetEventHandler()->ProcessEvent(click);
    }
    wxWindow* ok = find<wxWindow>("okButton", about);
    EXPECT_EQ(wxRect(ok->GetPosition(), ok->GetSize()), wxRect(140, 200, 80, 25));
    press(ok);
  });
  // The About window only opens links through its handlers; nothing here is opened by pressing OK.
  EXPECT_EQ(opened, (std::vector<std::string>{makerWebSite, "mailto:support@lumavex.example"}));
}

TEST_F(SmallWindowsTest, theSearchWindowTurnsTwoExtensionsIntoTheSearchPage) {
  // The cases show that leading spaces, dots and punctuation are dropped, that letters are
  // lowercased, and that the source extension is cut to 12 characters: "abcdefghijklmno" becomes
  // "abcdefghijkl".
  const struct Case {
    const char* from;
    const char* to;
    const char* how;  // "button", "return" or "escape"
    std::vector<std::string> opened;
    // How many message boxes the case expects; 1 means the search is refused and the window stays
    // open.
    size_t warnings;
  } cases[] = {
      {"   .TIFF", "Pdf!", "button", {makerPage("/find/tiff-pdf/")}, 0},
      {"abcdefghijklmno", "pcx", "return", {makerPage("/find/abcdefghijkl-pcx/")}, 0},
      {"jpg", "pcx", "escape", {}, 0},
      {".!?", "pcx", "button", {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    // opened and boxes are fixture members that keep their contents from case to case, so each
    // case empties them first.
    opened.clear();
    boxes.clear();
    inWindow(commandCustomConverter, "converterSearchWindow", [&](wxDialog* search) {
      EXPECT_EQ(search->GetTitle(), "Find a File Converter");
      EXPECT_EQ(search->GetClientSize(), wxSize(370, 60));
      find<wxTextCtrl>("fromField", search)->SetValue(c.from);
      find<wxTextCtrl>("toField", search)->SetValue(c.to);
      std::string how = c.how;
      if (how == "button") press(find<wxWindow>("searchButton", search));
      if (how == "return") key(search, WXK_RETURN);
      if (how == "escape") key(search, WXK_ESCAPE);
      if (c.warnings) {
        // The warning leaves the window open with its texts.
        EXPECT_TRUE(search->IsShown());
        EXPECT_EQ(find<wxTextCtrl>("fromField", search)->GetValue(), c.from);
        // Escape then closes the window without a search, which lets inWindow's still-open check
        // pass.
        key(search, WXK_ESCAPE);
      }
    });
    EXPECT_EQ(opened, c.opened);
    // ASSERT rather than EXPECT, so boxes[0] below is never read from an empty list.
    ASSERT_EQ(boxes.size(), c.warnings);
    if (c.warnings) {
      EXPECT_EQ(boxes[0].text, "Please, fill all required fields and try again!");
    }
  }
}

// None of these commands opens a window, so they run one after another and each adds one address
// to opened.
TEST_F(SmallWindowsTest, theHelpMenuOpensTheManualTheMailAndTheHomepage) {
  command(commandManual);
  command(commandSendFeedback);
  command(commandVisitHomepage);
  EXPECT_EQ(opened, (std::vector<std::string>{userManualPath(),
                                              "mailto:support@lumavex.example?subject=Lumavex JPG to PCX 2.5 Feedback",
                                              productPage()}));
}

TEST_F(SmallWindowsTest, theUpdateCheckTellsItsThreeOutcomes) {
  const struct Case {
    // With several pieces, the server sends the reply in separate writes; the fourth case splits
    // it after the status line.
    std::vector<std::string> answer;  // the server's pieces; none: nobody listens
    BoxKind kind;
    const char* title;
    const char* text;
    bool yes;
    std::vector<std::string> opened;
  } cases[] = {
      {{"HTTP/1.0 200 OK\r\n\r\n  251\r\n"},
       BoxKind::Question,
       "New Update",
       "A new version of Lumavex JPG to PCX is available! Are you ready to download it right now?",
       true,
       {productPage()}},
      {{"HTTP/1.0 200 OK\r\n\r\n$FF"},
       BoxKind::Question,
       "New Update",
       "A new version of Lumavex JPG to PCX is available! Are you ready to download it right now?",
       false,
       {}},
      {{"HTTP/1.0 200 OK\r\n\r\n250"},
       BoxKind::Information,
       "No Update",
       "There is no update of Lumavex JPG to PCX yet. You're using the most recent version.",
       false,
       {}},
      {{"HTTP/1.0 200 OK\r\n", "\r\n2.5.1"},
       BoxKind::Information,
       "No Update",
       "There is no update of Lumavex JPG to PCX yet. You're using the most recent version.",
       false,
       {}},
      {{"HTTP/1.0 404 Not Found\r\n\r\n<html>"}, BoxKind::Error, "Error", "Internet connection problems!", false, {}},
      {{}, BoxKind::Error, "Error", "Internet connection problems!", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    boxes.clear();
    opened.clear();
    // The reply the recorded question box gives: Yes in the first case is what opens the product
    // page.
    answers = {c.yes};
    std::unique_ptr<LoopbackServer> server;
    // With no pieces there is no server, and the URL points at closedPort(), so the connection
    // itself fails.
    if (c.answer.empty()) {
      // The last argument 1 lets each case replace the URL that the previous case set.
      setenv("ZORVANE_UPDATE_URL", ("http://127.0.0.1:" + std::to_string(closedPort()) + "/files/zorvane.dat").c_str(),
             1);
    } else {
      server = std::make_unique<LoopbackServer>(c.answer);
      setenv("ZORVANE_UPDATE_URL", server->url("/files/zorvane.dat").c_str(), 1);
    }
    command(commandCheckForNewVersion);
    // Each outcome, success or failure, shows exactly one box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, c.kind);
    EXPECT_EQ(boxes[0].title, c.title);
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_EQ(opened, c.opened);
    if (server) {
      // The text up to the first CRLF is the request line; it is checked only when a server
      // received the request.
      EXPECT_EQ(server->request().substr(0, server->request().find("\r\n")), "GET /files/zorvane.dat HTTP/1.0");
    }
  }
}

}  // namespace
