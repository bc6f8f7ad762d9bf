// The manual page and the completions name every option the program reads.
#include "tools/reference_texts.h"

#include <gtest/gtest.h>

#include "batch/start_up.h"
#include "cli/command_line.h"
#include "cli/long_options.h"
#include "support/support.h"
#include "text/text.h"

namespace {

// Each test in the file starts from a fresh fixture whose SetUp calls startUp(true) before the
// test body runs.
struct ReferenceTest : testing::Test {
  void SetUp() override { startUp(true); }
};

// The manual page is roff source, which writes each hyphen as "\-", so a name must be escaped the
// same way before it is searched for; "--wm-text" becomes "\-\-wm\-text".
std::string roffName(const std::string& name) {
  std::string out;
  for (char c : name) out += c == '-' ? std::string("\\-") : std::string(1, c);
  return out;
}

TEST_F(ReferenceTest, theManualPageListsEveryOptionOfTheTableAndTheHelp) {
  std::string page = manualPage("2026-12-11");
  // Every entry of the long-option table must head its own ".B " line in lower case, so mixed-case
  // names in the table still count as found.
  for (const LongOption& option : longOptions()) {
    SCOPED_TRACE(option.name);
    EXPECT_NE(page.find(".B " + roffName(toLowerAscii(option.name))), std::string::npos);
  }
  // Every option the help lists, by every name it gives.
  RunResult help = runZorvane({"--help"});
  // Option lines of the help are those whose trimmed text starts with "-"; the names column ends
  // at the first double space, its names are split on commas, and each is cut at its first space
  // or "=", so "-c STR, --conversion=STR  Set ..." yields "-c" and "--conversion".
  for (const std::string& line : help.lines()) {
    std::string text = trimmed(line, " ");
    if (text.compare(0, 1, "-") != 0) continue;
    for (const std::string& part : splitText(text.substr(0, text.find("  ")), ',')) {
      std::string name = trimmed(part, " ");
      name = name.substr(0, name.find_first_of(" ="));
      SCOPED_TRACE(name);
      EXPECT_NE(page.find(roffName(name)), std::string::npos);
    }
  }
  // The page the build installs is this one, and the formatter accepts it without a warning.
  TempFolder folder;
  writeFile(folder.file("zorvane.1"), page);
  // With -ww groff reports every warning class; "2>&1 >/dev/null" sends warnings to the captured
  // stream and discards the rendered page, so any non-empty output is a warning.
  RunResult rendered = runShell("groff -ww -man -Tutf8 " + shellQuote(folder.file("zorvane.1")) + " 2>&1 >/dev/null");
  EXPECT_EQ(rendered.status, 0);
  EXPECT_EQ(rendered.out, "");
}

TEST_F(ReferenceTest, theManualPageIsDatedAndHasTheSectionsAReaderLooksFor) {
  std::string page = manualPage("2026-12-11");
  EXPECT_EQ(page.substr(0, page.find('\n')),
            ".TH ZORVANE 1 \"2026-12-11\" \"Lumavex JPG to PCX 2.5\" \"User Commands\"");
  // The sections in the usual order, each with what it must name.
  const struct Case {
    const char* section;
    std::vector<const char*> names;
  } cases[] = {
      {"OPTIONS", {}},
      {"EXIT STATUS", {".B 0\n", ".B 1\n", ".B 2\n", "Error: Incorrect number of parameters"}},
      {"ENVIRONMENT", {".B XDG_CONFIG_HOME\n", ".B XDG_RUNTIME_DIR\n", ".B DISPLAY\n"}},
      {"FILES", {"config.ini", ".I share/zorvane/gfx/", ".I share/doc/zorvane/manual.html"}},
      {"SEE ALSO", {".BR pcxtoppm (1)"}},
  };
  // Each search starts just past the previous heading, so a section found out of the listed order
  // fails the ASSERT.
  size_t at = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    size_t start = page.find("\n.SH " + std::string(c.section) + "\n", at);
    ASSERT_NE(start, std::string::npos);
    // A section's body runs to the next ".SH" heading, or to the end of the page for the last one,
    // so a name counts only inside its own section.
    size_t end = page.find("\n.SH ", start + 1);
    std::string body = page.substr(start, end == std::string::npos ? std::string::npos : end - start);
    for (const char* name : c.names) EXPECT_NE(body.find(name), std::string::npos) << name;
    at = start + 1;
  }
  // The conversion option offers what the program writes, and only that.
  size_t conversion = page.find(".B \\-c STR, \\-\\-conversion=STR\n");
  ASSERT_NE(conversion, std::string::npos);
  // The entry is cut at the next line that starts with "." so its whole description must be
  // exactly this text, with pcx as the only value.
  EXPECT_EQ(page.substr(conversion, page.find("\n.", conversion + 1) - conversion),
            ".B \\-c STR, \\-\\-conversion=STR\nSet output extension, STR = pcx.");
}

TEST_F(ReferenceTest, bashCompletesOptionsKeywordsAndFiles) {
  TempFolder folder;
  writeFile(folder.file("zorvane.bash"), bashCompletion());
  writeFile(folder.file("photo.jpg"), "x");
  // Words as bash splits them, "=" being a word break.
  const struct Case {
    const char* words;
    int current;
    const char* offered;
  } cases[] = {
      {"zorvane --dith", 1, "--dither="},
      {"zorvane --dither =", 2, "bayer8"},
      {"zorvane --dither = bay", 3, "bayer16"},
      {"zorvane --wm-font-style = bo", 3, "bolditalic"},
      {"zorvane -i ph", 2, "photo.jpg"},
      {"zorvane --profile = ph", 3, "photo.jpg"},
      {"zorvane -c ", 2, "pcx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    // The script changes into the folder first so file completion sees photo.jpg, then prints each
    // COMPREPLY entry on its own line; the check only needs the expected word among them, not
    // alone.
    std::string script = "cd " + shellQuote(folder.path) + " && source ./zorvane.bash && COMP_WORDS=(" + c.words +
                         ") && COMP_CWORD=" + std::to_string(c.current) +
                         " && _zorvane && printf '%s\\n' \"${COMPREPLY[@]}\"";
    RunResult run = runShell("bash -c " + shellQuote(script));
    EXPECT_EQ(run.status, 0);
    Lines offered = run.lines();
    EXPECT_NE(std::find(offered.begin(), offered.end(), c.offered), offered.end()) << run.out;
  }
}

}  // namespace
