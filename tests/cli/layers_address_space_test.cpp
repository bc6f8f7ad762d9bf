// Frames and text watermarks through the real program under address-space
// limits. The drawing libraries end the process where they cannot get
// memory or start a thread (text layout starts threads of its own), so a
// run must either draw or fail before it uses them; a layer it leaves out,
// it names on standard error.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/support.h"

namespace {

TEST(LayersAddressSpaceTest, aRunDrawsOrFailsCleanlyUnderAnyLimit) {
#ifdef ZORVANE_SANITIZE
  GTEST_SKIP() << "an address-space limit leaves no room for the sanitizers' shadow memory";
#endif
  TempFolder folder;
  auto limited = [&](const std::string& limits, const Lines& options) {
    std::string command = limits + "; env -u DISPLAY -u WAYLAND_DISPLAY " + shellQuote(ZORVANE_BINARY) + " -d -i " +
                          shellQuote(dataFile("testorig.jpg")) + " -o " + shellQuote(folder.path) +
                          " --filename-mask=out.%ext%";
    command += quotedArguments(options);
    return runShell(command + " 2>&1 </dev/null");
  };
  auto addressSpace = [](int kilobytes) { return "ulimit -v " + std::to_string(kilobytes); };

  // From the lowest limit that converts the picture plainly, through the
  // limits where the libraries ran out of address space at various points,
  // to where everything is drawn.
  int lowest = 16000;
  while (lowest < 200000 && limited(addressSpace(lowest), {}).status != 0) lowest += 2000;
  ASSERT_LT(lowest, 200000);
  runShell("rm -f " + shellQuote(folder.file("out.pcx")));
  Lines limits;
  for (int kilobytes = lowest; kilobytes <= lowest + 400000; kilobytes += 5000)
    limits.push_back(addressSpace(kilobytes));
  // Threads get stacks as large as the stack limit: with a large one, text
  // layout cannot start its threads even in a large address space.
  limits.push_back("ulimit -s 1000000; " + addressSpace(3000000));

  const struct Case {
    const char* name;
    Lines options;
    Lines refusal;  // the lines of the check that refuses the run, if any
  } cases[] = {
      {"frame", {"--fr-solid-left=10", "--fr-solid-right=10", "--fr-solid-top=10", "--fr-solid-bottom=10"}, {}},
      {"text",
       {"--wm-text=Hello", "--wm-back-opacity=255"},
       {"Error: Invalid watermark font", "zorvane: --wm-font: Arial: not enough memory"}},
  };
  ASSERT_EQ(limited("true", {}).status, 0);
  Rgb plain = decodePcx(folder.file("out.pcx"));
  runShell("rm -f " + shellQuote(folder.file("out.pcx")));
  for (const Case& c : cases)
    for (const std::string& limit : limits) {
      SCOPED_TRACE(std::string(c.name) + " under " + limit);
      RunResult run = limited(limit, c.options);
      Lines lines = run.lines();
      ASSERT_TRUE(run.status == 0 || run.status == 1) << run.out;
      ASSERT_FALSE(lines.empty());
      if (run.status == 0) {
        EXPECT_EQ(lines.back(), "Files converted: 1 of 1");
        Rgb pcx = decodePcx(folder.file("out.pcx"));
        EXPECT_EQ(pcx.width, 227);
        EXPECT_EQ(pcx.height, 149);
        // A converted picture without its layer says so.
        std::string leftOut = "zorvane: " + dataFile("testorig.jpg") + ": " + c.name + " left out: ";
        bool said = std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& line) { return line.compare(0, leftOut.size(), leftOut) == 0; });
        EXPECT_EQ(said, pcx.pixels == plain.pixels) << run.out;
        runShell("rm -f " + shellQuote(folder.file("out.pcx")));
      } else {
        bool refused = !c.refusal.empty() && lines.size() >= c.refusal.size() &&
                       std::equal(c.refusal.begin(), c.refusal.end(), lines.end() - c.refusal.size());
        EXPECT_TRUE(lines.back() == "Conversion stopped" || refused) << run.out;
      }
      EXPECT_TRUE(runShell("ls -A " + shellQuote(folder.path)).lines().empty());
    }
}

}  // namespace
