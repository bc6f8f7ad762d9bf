// What the theme packs cost the desktop's start: the folder scan and the
// loading of the chosen pack, timed with the default pack alone and beside
// a pack of a few hundred thousand entries, as the median of several runs.
//   themes_start_bench PACK-FOLDER/ [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pack_writer.h"
#include "platform/files.h"
#include "settings/settings.h"
#include "support/support.h"
#include "themes/themes.h"

namespace {

double startMilliseconds(const std::string& folder, const std::string& chosen, int runs) {
  std::vector<double> times;
  for (int i = 0; i < runs; i++) {
    settings.uiTheme = chosen;
    auto start = std::chrono::steady_clock::now();
    listAndLoadThemes(folder);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: themes_start_bench PACK-FOLDER/ [runs]\n");
    return 2;
  }
  int runs = argc > 2 ? atoi(argv[2]) : 5;
  resetSettings(false);
  TempFolder folder;
  writeFile(folder.file("handdrawn.zip"), readFile(std::string(argv[1]) + "handdrawn.zip"));
  printf("theme packs at start, median of %d runs\n", runs);
  printf("%-60s %10.1f ms\n", "the default pack alone", startMilliseconds(folder.path, "handdrawn", runs));
  const std::string config = "[Theme]\r\nName=Many\r\n";
  const struct {
    const char* what;
    long claimed;
  } packs[] = {{"300,000 entries, the end record telling so", -1}, {"300,000 entries, the end record claiming 10", 10}};
  for (const auto& pack : packs) {
    if (!writeManyEntryZip(folder.file("many.zip"), 300000, {{"theme.cfg", config}}, pack.claimed)) return 1;
    printf("%-60s %10.1f ms\n", (std::string(pack.what) + ", not chosen").c_str(),
           startMilliseconds(folder.path, "handdrawn", runs));
    printf("%-60s %10.1f ms\n", (std::string(pack.what) + ", chosen").c_str(),
           startMilliseconds(folder.path, "many", runs));
  }
  return 0;
}
