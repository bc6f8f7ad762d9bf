// The installed reference texts: the manual page renders without a warning,
// the release's date is the same in every text that carries it,
// bash completes from the installed script, and the user manual names every
// setting in use with its console options and its default, and shows
// pictures that were installed with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "batch/start_up.h"
#include "cli/command_line.h"
#include "cli/long_options.h"
#include "formats/catalogue.h"
#include "install/staged.h"
#include "settings/settings.h"
#include "support/support.h"
#include "text/product.h"
#include "text/text.h"
#include "tools/reference_texts.h"

namespace {

// With -ww groff reports every kind of warning, and "2>&1 >/dev/null" puts its error output into
// the capture while the rendered page is thrown away, so out holds nothing but warnings; man then
// checks the page again with its own warnings, MANPAGER=cat keeping it from waiting on a pager.
TEST(InstalledReference, theManualPageRendersWithoutWarnings) {
  std::string page = shellQuote(staged("share/man/man1/zorvane.1.gz"));
  RunResult groff = runShell("zcat " + page + " | groff -ww -man -Tutf8 2>&1 >/dev/null");
  EXPECT_EQ(groff.status, 0);
  EXPECT_EQ(groff.out, "");
  RunResult man = runShell("MANPAGER=cat MANWIDTH=80 man --warnings -l " + page + " 2>&1 >/dev/null");
  EXPECT_EQ(man.status, 0);
  EXPECT_EQ(man.out, "");
}

TEST(InstalledReference, theManualPageTheAppStreamReleaseAndTheChangelogCarryOneDate) {
  std::smatch found;
  std::string page = runShell("zcat " + shellQuote(staged("share/man/man1/zorvane.1.gz"))).out;
  // The date comes from the third field of the .TH line in YYYY-MM-DD form, and the AppStream
  // release and the changelog trailer are both compared against it.
  ASSERT_TRUE(std::regex_search(page, found, std::regex("^\\.TH ZORVANE 1 \"(\\d{4}-\\d{2}-\\d{2})\" ")));
  std::string date = found[1];
  std::string metainfo = readFile(staged("share/metainfo/example.lumavex.zorvane.metainfo.xml"));
  EXPECT_NE(metainfo.find("<release version=\"" + versionText(versionNumber) + "\" date=\"" + date + "\">"),
            std::string::npos)
      << metainfo;
  // The changelog in the Debian format of a native package, newest entry first.
  Lines changelog = runShell("zcat " + shellQuote(staged("share/doc/zorvane/changelog.gz"))).lines();
  ASSERT_GE(changelog.size(), 5u);
  EXPECT_EQ(changelog[0], "zorvane (" + versionText(versionNumber) + ") unstable; urgency=medium");
  // The date as Debian writes it, weekday and all.
  std::string debianDate = runShell("LC_ALL=C date -u -d " + date + " '+%a, %d %b %Y 00:00:00 +0000'").out;
  // The trailer line, with its leading " -- " and the two blanks before the date, may stand
  // anywhere in the changelog, not only after the first entry.
  EXPECT_NE(std::find(changelog.begin(), changelog.end(),
                      " -- Lumavex <support@lumavex.example>  " + debianDate.substr(0, debianDate.size() - 1)),
            changelog.end())
      << runShell("zcat " + shellQuote(staged("share/doc/zorvane/changelog.gz"))).out;
}

// COMP_WORDS holds the words as bash splits them, COMP_CWORD=2 points at the "=" word, and calling
// _zorvane directly fills COMPREPLY; "complete -p" prints the registration first, which is why
// offered[0] is checked before the keywords.
TEST(InstalledReference, bashCompletesKeywordsFromTheInstalledScript) {
  // bash splits "--dither=" at the "=".
  std::string script = "source " + shellQuote(staged("share/bash-completion/completions/zorvane")) +
                       " && complete -p zorvane && COMP_WORDS=(zorvane --dither =) && COMP_CWORD=2 && _zorvane"
                       " && printf '%s\\n' \"${COMPREPLY[@]}\"";
  RunResult run = runShell("bash -c " + shellQuote(script));
  EXPECT_EQ(run.status, 0);
  Lines offered = run.lines();
  ASSERT_FALSE(offered.empty());
  EXPECT_EQ(offered[0], "complete -F _zorvane zorvane");
  for (const char* word : {"fs", "bayer8", "cluster16"}) {
    SCOPED_TRACE(word);
    EXPECT_NE(std::find(offered.begin(), offered.end(), word), offered.end()) << run.out;
  }
}

// The page is read once for each test; SetUp runs startUp(false) before each test body reads the
// extension lists or the defaults.
struct InstalledManual : testing::Test {
  std::string page = readFile(staged("share/doc/zorvane/manual.html"));
  void SetUp() override { startUp(false); }
};

// A row without a format is always in use; otherwise its format must be among the input extensions
// for rows of the input group, or the output extensions for every other group.
bool inUse(const SettingField& row) {
  if (!row.format) return true;
  const std::vector<std::string>& formats =
      std::string(row.group) == inputGroup ? inputExtensionList() : outputExtensionList();
  return std::find(formats.begin(), formats.end(), row.format) != formats.end();
}

// The default as the page shows it: a word, digits or text.
std::string shownDefault(const SettingField& row, const Settings& defaults) {
  // Flags show "on" or "off" from their numeric value, text fields show "empty" or their text in
  // code, and every other kind takes defaultShown's form.
  if (row.kind == FieldKind::Flag) return fieldNumber(row.field, defaults) ? "on" : "off";
  if (row.field.text) {
    const std::string& text = fieldText(row.field, defaults);
    return text.empty() ? "empty" : "<code>" + text + "</code>";
  }
  return defaultShown(row, defaults);
}

TEST_F(InstalledManual, namesEverySettingInUseWithItsOptionsAndDefault) {
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(page.find("class=\"undescribed\""), std::string::npos);
  // Rows come in the order of the field table, one for each setting in use.
  const Settings defaults = defaultSettings(false);
  size_t at = 0;
  for (const SettingField& row : settingFields()) {
    if (!inUse(row)) continue;
    SCOPED_TRACE(std::string(row.group) + "/" + row.key);
    // Searching from the end of the previous row makes the keys appear in table order; a key that
    // stands only earlier in the page fails the assertion.
    size_t start = page.find("<code>" + std::string(row.key) + "</code>", at);
    ASSERT_NE(start, std::string::npos);
    size_t end = page.find("</tr>", start);
    ASSERT_NE(end, std::string::npos);
    std::string cells = page.substr(start, end - start);
    for (const LongOption& option : longOptions()) {
      // Both the options that set the field and those that switch it on must be named in the row,
      // lower-cased; the match is a prefix, so a name followed by a value form still counts.
      if (option.field != row.field && option.switchField != row.field) continue;
      EXPECT_NE(cells.find("<code>" + toLowerAscii(option.name)), std::string::npos) << option.name;
    }
    // The last cell of the row is the default, and it must begin with the shown text.
    std::string lastCell = cells.substr(cells.rfind("<td>"));
    EXPECT_EQ(lastCell.find("<td>" + shownDefault(row, defaults)), 0u) << lastCell;
    at = end;
  }
}

TEST_F(InstalledManual, namesEveryOptionOfTheConsoleAndItsHelp) {
  for (const LongOption& option : longOptions()) {
    SCOPED_TRACE(option.name);
    EXPECT_NE(page.find("<code>" + toLowerAscii(option.name)), std::string::npos);
  }
  for (const char* line : helpLines()) {
    std::string text = trimmed(line, " ");
    // Only help lines that start with a long option or "-i " are checked, and only their first
    // word, up to the first blank.
    if (text.compare(0, 2, "--") == 0 || text.compare(0, 3, "-i ") == 0) {
      SCOPED_TRACE(text);
      EXPECT_NE(page.find(text.substr(0, text.find(' '))), std::string::npos);
    }
  }
}

TEST_F(InstalledManual, showsPicturesThatWereInstalledWithIt) {
  std::regex source("src=\"([^\"]+)\"");
  int pictures = 0;
  // Each src attribute counts as a picture, and its file below the installed doc folder must hold
  // more than 100 bytes.
  for (std::sregex_iterator found(page.begin(), page.end(), source), end; found != end; ++found, pictures++) {
    std::string path = (*found)[1];
    SCOPED_TRACE(path);
    EXPECT_GT(readFile(staged("share/doc/zorvane/" + path)).size(), 100u);
  }
  EXPECT_GE(pictures, 10);
}

}  // namespace
