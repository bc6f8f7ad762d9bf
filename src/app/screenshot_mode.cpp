/*
 * Produces the screenshot mode's two pictures. takeScreenshots settles the target folder, places
 * the main window from fixed settings and stages a sample input and output folder in it. It then
 * lets the toolkit run for up to half a second, copies the window's screen area with
 * screenPicture, and writes it twice through saveJpeg: once at full size and once scaled to 180
 * pixels wide.
 */
#include "app/screenshot_mode.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <cmath>

#include "app/jpeg_writer.h"
#include "app/main_window.h"
#include "app/wx_text.h"
#include "formats/catalogue.h"
#include "platform/files.h"
#include "platform/install_layout.h"
#include "settings/settings.h"
#include "text/maker.h"
#include "text/text.h"

namespace {

void saveJpeg(const wxImage& picture, const std::string& path) {
  // A picture that cannot be saved is not reported.
  (void)writeJpeg(picture.GetData(), picture.GetWidth(), picture.GetHeight(), 90, path);
}

// The window's whole area, frame included, as the screen shows it.
wxImage screenPicture(wxWindow* window) {
  // The screen rectangle includes the frame, so the picture covers the title bar and borders as
  // well as the client area.
  wxRect area = window->GetScreenRect();
  wxBitmap picture(area.width, area.height, 24);
  wxMemoryDC memory(picture);
  wxScreenDC screen;
  // Copies what the screen shows at those coordinates, not the window's own drawing, so anything
  // lying over the window at that moment is in the picture too.
  memory.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
  // The maker's address, bottom right.
  memory.SetFont(wxFontInfo(8).FaceName("Tahoma"));
  memory.SetTextForeground(*wxBLACK);
  memory.SetBackgroundMode(wxTRANSPARENT);
  wxString address = wx(makerWebSite);
  // The text's right edge sits 35 pixels in from the picture's right side, and its top sits 26
  // pixels above the bottom.
  memory.DrawText(address, area.width - memory.GetTextExtent(address).x - 35, area.height - 26);
  // Deselects the bitmap from the memory context so that the drawing is finished before the
  // conversion to an image.
  memory.SelectObject(wxNullBitmap);
  return picture.ConvertToImage();
}

}  // namespace

void takeScreenshots(const std::vector<std::string>& parameters) {
  std::string folder = parameters.size() > 1 ? trimmed(parameters[1], " ") : "";
  if (folder.empty()) folder = commandFolder();
  // The file names below are appended directly to the folder, so it has to end with a slash.
  if (folder.back() != '/') folder += "/";
  if (!isFolder(folder)) return;

  // The default settings place the window; nothing is read from or written
  // to the configuration file.
  settings.x = 400;
  settings.y = 400;
  settings.width = 510;
  settings.height = 260;
  wxFrame* frame = openMainWindow();
  stageForScreenshot("/images/holiday." + randomInputExtension(), "/converted/");
  frame->Raise();

  // Lets the toolkit process events and paint for up to 500 ms, and stops early if the frame stops
  // being shown in the meantime.
  wxMilliClock_t end = wxGetLocalTimeMillis() + 500;
  while (wxGetLocalTimeMillis() < end && frame->IsShown()) {
    wxTheApp->Yield(true);
    wxMilliSleep(5);
  }
  wxImage picture = screenPicture(frame);
  saveJpeg(picture, folder + "zorvane1.jpg");
  // For example, a 520 by 300 picture has a ratio of about 1.733, so the small copy is 180 by
  // lround(103.85) = 104.
  double ratio = double(picture.GetWidth()) / picture.GetHeight();
  saveJpeg(picture.Scale(180, static_cast<int>(std::lround(180 / ratio)), wxIMAGE_QUALITY_HIGH),
           folder + "zorvane1x.jpg");
  frame->Destroy();
}
