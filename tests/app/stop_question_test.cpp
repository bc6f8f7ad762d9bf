// The stop question of a running conversion, through the real progress
// window and the toolkit's own question box: it opens while a large photo
// turns, and the run stands still, nothing written, until it is answered.
#include <gtk/gtk.h>
#include <sys/resource.h>
#include <time.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>

#include "app/desktop_fixture.h"
#include "app/main_window.h"
#include "engine/loader.h"
#include "engine/stages.h"
#include "settings/settings.h"
#include "support/pictures.h"

namespace {

// The toolkit's box, taken before any fixture puts its recorder in place.
const ShowBox toolkitBox = showBox;

double seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; }

// Processor time of the whole process and of the calling thread.
double processSeconds() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}
double threadSeconds() {
  timespec time;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) + time.tv_nsec / 1e9;
}
double wallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The toolkit's open message box, or nullptr.
GtkWidget* openQuestion() {
  GtkWidget* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* window = windows; window; window = window->next)
    if (GTK_IS_MESSAGE_DIALOG(window->data) && gtk_widget_get_visible(GTK_WIDGET(window->data)))
      found = GTK_WIDGET(window->data);
  g_list_free(windows);
  return found;
}

std::string textOf(GtkWidget* box) {
  gchar* text = nullptr;
  g_object_get(box, "text", &text, nullptr);
  std::string value = text ? text : "";
  g_free(text);
  return value;
}

// Everything in a folder, temporary files included.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

void turnAdvanced() {
  settings.doImageRotation = 1;
  settings.imageRotation = 10;
  settings.imageRotationType = 1;  // FreeImage's B-spline rotation: seconds for a large photo
}

struct StopQuestionTest : DesktopTest {
  // A 4000 x 3000 photo made from the sample once for all cases.
  static TempFolder* photos;
  static void SetUpTestSuite() {
    photos = new TempFolder;
    FIBITMAP* sample =
        FreeImage_Load(FIF_JPEG, (std::string(TEST_DATA_DIR) + "/../../samples/landscape.jpg").c_str(), JPEG_ACCURATE);
    ASSERT_NE(sample, nullptr);
    FIBITMAP* large = FreeImage_Rescale(sample, 4000, 3000, FILTER_BILINEAR);
    FreeImage_Unload(sample);
    ASSERT_NE(large, nullptr);
    ASSERT_TRUE(FreeImage_Save(FIF_JPEG, large, photos->file("photo.jpg").c_str(), 90));
    FreeImage_Unload(large);
  }
  static void TearDownTestSuite() { delete photos; }
  void SetUp() override {
    DesktopTest::SetUp();
    showBox = toolkitBox;
    open();
  }
};

TempFolder* StopQuestionTest::photos = nullptr;

TEST_F(StopQuestionTest, theQuestionHoldsTheRunWhileThePhotoTurns) {
  const std::string photo = photos->file("photo.jpg");
  turnAdvanced();
  // What loading and turning this photo cost here, in processor seconds,
  // and the turned picture the PCX must hold.
  double start = threadSeconds();
  Image loaded = loadJpeg(photo).image;
  ASSERT_TRUE(loaded);
  double load = threadSeconds() - start;
  start = threadSeconds();
  Image turned = rotateStage(std::move(loaded), settings, [] {}).image;
  ASSERT_TRUE(turned);
  double turn = threadSeconds() - start;
  printf("loading the photo %.2f s, turning it %.2f s of processor time\n", load, turn);

  const struct Case {
    bool yes;
    const char* title;
    const char* nameLine;
    const char* status;
  } cases[] = {{false, "Conversion complete (1/1)", "Files converted: 1 of 1", "Conversion complete"},
               // Yes: the file it is on is finished, and the run ends there.
               {true, "Conversion stopped (1/1)", "Conversion stopped", "Conversion stopped"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yes ? "Yes" : "No");
    TempFolder out;
    find<wxTextCtrl>("inputField", frame)->SetValue(wxString::FromUTF8(photo));
    settings.recentOutFolders = out.path;
    refillOutputFolderList();
    turnAdvanced();

    enum class Phase { Turning, Asking, Answered } phase = Phase::Turning;
    double cpuAtStart = processSeconds(), cpuAtQuestion = 0, wallAtQuestion = 0;
    // Processor time sampled while the question is open: (wall, processor).
    std::deque<std::pair<double, double>> samples;
    // The worker has stood still for as long as the whole turn takes.
    const double stillFor = std::max(turn, 1.0);
    double heldFor = 0, cpuUntilHeld = 0;
    std::vector<std::string> writtenWhileOpen = {"<not looked at>"};
    std::string title, text, outcomeTitle, outcomeNameLine;
    whenReady([&] {
      auto* dialog = dynamic_cast<wxDialog*>(openWindow("progressWindow"));
      if (!dialog) return false;
      double now = wallSeconds(), cpu = processSeconds();
      switch (phase) {
        case Phase::Turning:
          // Loaded, and a quarter of the turn done: ask now.
          if (cpu - cpuAtStart < load + turn / 4) return false;
          EXPECT_TRUE(namesIn(out.path).empty()) << "asked too late: the file is there";
          cpuAtQuestion = cpu;
          wallAtQuestion = now;
          phase = Phase::Asking;
          // From the window's own loop, as the close box does; this step goes
          // on inside the question's loop.
          wxTheApp->CallAfter([dialog] { dialog->Close(); });
          return false;
        case Phase::Asking: {
          GtkWidget* box = openQuestion();
          if (!box) return false;
          if (title.empty()) {
            title = gtk_window_get_title(GTK_WINDOW(box));
            text = textOf(box);
          }
          samples.emplace_back(now, cpu);
          while (samples.size() > 1 && now - samples[1].first >= stillFor) samples.pop_front();
          // Standing still: a few per cent of one processor for the windows'
          // own timers over a whole turn's time.
          bool still = now - samples.front().first >= stillFor && cpu - samples.front().second < 0.05 * stillFor + 0.05;
          bool givenUp = now - wallAtQuestion > 150;
          if (!still && !givenUp) return false;
          EXPECT_FALSE(givenUp) << "the run never stood still";
          heldFor = now - wallAtQuestion;
          cpuUntilHeld = samples.front().second - cpuAtQuestion;
          writtenWhileOpen = namesIn(out.path);
          gtk_dialog_response(GTK_DIALOG(box), c.yes ? GTK_RESPONSE_YES : GTK_RESPONSE_NO);
          phase = Phase::Answered;
          return false;
        }
        case Phase::Answered: {
          auto* ok = find<wxButton>("okButton", dialog);
          if (!ok->IsEnabled()) return false;
          outcomeTitle = dialog->GetTitle().utf8_str();
          outcomeNameLine = find<wxStaticText>("nameLine", dialog)->GetLabel().utf8_str();
          press(ok);
          return true;
        }
      }
      return true;
    });
    press(find<wxWindow>("convertButton", frame));
    printf(
        "%s: the question open %.1f s; the worker worked %.2f s of processor time after it opened, then stood "
        "still\n",
        c.yes ? "Yes" : "No", heldFor, cpuUntilHeld);

    EXPECT_EQ(title, "Warning");
    EXPECT_EQ(text, "Do you want to break the conversion?");
    EXPECT_EQ(writtenWhileOpen, std::vector<std::string>{}) << "nothing written while the question was open";
    EXPECT_EQ(outcomeTitle, c.title);
    EXPECT_EQ(outcomeNameLine, c.nameLine);
    EXPECT_EQ(std::string(frame->GetStatusBar()->GetStatusText().utf8_str()), c.status);
    // Answered, the run went on and wrote the whole file, and only it.
    EXPECT_EQ(namesIn(out.path), std::vector<std::string>{"photo.pcx"});
    Rgb written = decodePcx(out.file("photo.pcx"));
    ASSERT_EQ(written.width, static_cast<int>(FreeImage_GetWidth(turned.get())));
    ASSERT_EQ(written.height, static_cast<int>(FreeImage_GetHeight(turned.get())));
    int wrong = 0;
    for (int y = 0; y < written.height; y++)
      for (int x = 0; x < written.width; x++) {
        Pixel expected = pixelAt(turned.get(), x, y);
        const uint8_t* actual = written.at(x, y);
        if (actual[0] != expected.red || actual[1] != expected.green || actual[2] != expected.blue) wrong++;
      }
    EXPECT_EQ(wrong, 0) << "pixels that differ from the turned photo";
  }
}

}  // namespace
