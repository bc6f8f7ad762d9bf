// Writes the reference texts at build time: "man DATE", "bash" or "zsh", or
// "manual PAGE PICTURES" (the user manual from its hand-written page and its
// list of pictures).
#include <cstdio>
#include <string>

#include "batch/start_up.h"
#include "manual.h"
#include "platform/files.h"
#include "reference_texts.h"

namespace {

constexpr size_t sourceLimit = 1024 * 1024;

}  // namespace

int main(int argc, char** argv) {
  std::string what = argc > 1 ? argv[1] : "";
  startUp(true);
  std::string text;
  if (what == "man" && argc == 3) {
    text = manualPage(argv[2]);
  } else if (what == "bash") {
    text = bashCompletion();
  } else if (what == "zsh") {
    text = zshCompletion();
  } else if (what == "manual" && argc == 4) {
    std::string page, pictures, cause;
    if (!readWholeFile(argv[2], page, sourceLimit, cause) || !readWholeFile(argv[3], pictures, sourceLimit, cause)) {
      fprintf(stderr, "zorvane-reference: cannot read %s or %s: %s\n", argv[2], argv[3], cause.c_str());
      return 1;
    }
    text = userManual(page, pictures);
  }
  if (text.empty()) {
    fprintf(stderr, "usage: zorvane-reference man DATE|bash|zsh|manual PAGE PICTURES\n");
    return 2;
  }
  return fwrite(text.data(), 1, text.size(), stdout) == text.size() && fflush(stdout) == 0 ? 0 : 1;
}
