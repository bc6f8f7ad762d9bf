// The preferences window's colour and font lists.
#include <gtest/gtest.h>

#include "i18n/language_table.h"
#include "settings/colour_lists.h"
#include "settings/font_list.h"
#include "settings/settings.h"
#include "text/text.h"

namespace {

// Each test starts from the loaded language table, which names the colours, and from fresh
// defaults, since several tests change the font and colour lists in the global record.
struct WindowListsTest : testing::Test {
  void SetUp() override {
    loadLanguageTable();
    resetSettings(false);
  }
};

}  // namespace

TEST_F(WindowListsTest, coloursAreNamedFromTheTableOrByTheirHexText) {
  struct Case {
    std::string hex, name;
  };
  // Names are found by hex text regardless of case; any other colour, even FF8001, one away from
  // Orange, is named Color # with its hex in upper case.
  const Case cases[] = {
      {"000000", "Black"},         {"c0c0c0", "Silver"}, {"808080", "Gray"},   {"FFFFFF", "White"},
      {"800000", "Maroon"},        {"FF0000", "Red"},    {"800080", "Purple"}, {"ff00ff", "Fuchsia"},
      {"008000", "Green"},         {"00FF00", "Lime"},   {"808000", "Olive"},  {"FFFF00", "Yellow"},
      {"000080", "Navy"},          {"0000FF", "Blue"},   {"008080", "Teal"},   {"00ffff", "Aqua"},
      {"FF8000", "Orange"},        {"804000", "Brown"},  {"8000FF", "Violet"}, {"1a2b3c", "Color #1A2B3C"},
      {"FF8001", "Color #FF8001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    EXPECT_EQ(colourName(c.hex), c.name);
  }
}

TEST_F(WindowListsTest, aColourListSelectsTheCurrentColourOrTheFirstEntry) {
  // listEntries splits at the separator, trims blanks and tabs from each entry and drops empty
  // ones, keeping each entry's own case.
  std::vector<std::string> entries = listEntries(" 000000 ,ffffff,, FF8000\t", ',');
  EXPECT_EQ(entries, (std::vector<std::string>{"000000", "ffffff", "FF8000"}));
  // colourIndex compares colours rather than texts, so FFFFFF finds ffffff at 1; a colour not in
  // the list selects entry 0, and an empty list gives -1.
  EXPECT_EQ(colourIndex(entries, colourFromHex("FFFFFF")), 1);
  EXPECT_EQ(colourIndex(entries, colourFromHex("FF8000")), 2);
  EXPECT_EQ(colourIndex(entries, colourFromHex("123456")), 0);
  EXPECT_EQ(colourIndex({}, colourFromHex("123456")), -1);
  // The test expects nine entries in the default font colour list.
  EXPECT_EQ(listEntries(settings.fontColors, ',').size(), 9u);
}

TEST_F(WindowListsTest, aPickedColourIsAppendedOnlyWhenNoEntryHasIt) {
  struct Case {
    std::string list, picked;
    bool added;
    std::string result;
  };
  // A colour already in the list, in any case or with blanks around it, leaves the text untouched
  // and returns false; a new one is appended as upper-case hex after a comma, or alone when the
  // list was empty.
  const Case cases[] = {
      {"000000,FFFFFF", "1A2B3C", true, "000000,FFFFFF,1A2B3C"},
      {"000000, ff8000 ", "FF8000", false, "000000, ff8000 "},
      {"", "FF0000", true, "FF0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list + " + " + c.picked);
    std::string list = c.list;
    EXPECT_EQ(addListColour(list, colourFromHex(c.picked)), c.added);
    EXPECT_EQ(list, c.result);
  }
  // Adding to backColors must leave fontColors at its nine entries, which shows the two lists are
  // kept apart.
  EXPECT_TRUE(addListColour(settings.backColors, colourFromHex("123456")));
  EXPECT_EQ(listEntries(settings.backColors, ',').back(), "123456");
  EXPECT_EQ(listEntries(settings.fontColors, ',').size(), 9u);
}

TEST_F(WindowListsTest, theFontListHoldsTheFontsAndSelectsTheFontIgnoringCase) {
  struct Case {
    std::string fonts, font;
    std::vector<std::string> entries;
    int selected;
    std::string storedFonts;
  };
  // A font missing from a non-empty list is not added and entry 0 is selected, as with Courier. An
  // empty list becomes the current font alone and is stored back. Case is ignored beyond ASCII as
  // well, so öFFICE selects Öffice.
  const Case cases[] = {
      {"Arial,Tahoma,Verdana", "tahoma", {"Arial", "Tahoma", "Verdana"}, 1, "Arial,Tahoma,Verdana"},
      {" Arial , Tahoma,", "Courier", {"Arial", "Tahoma"}, 0, " Arial , Tahoma,"},
      {"Ärial,Öffice", "öFFICE", {"Ärial", "Öffice"}, 1, "Ärial,Öffice"},
      {"", "Verdana", {"Verdana"}, 0, "Verdana"},
      {"", "", {}, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fonts + " / " + c.font);
    settings.fonts = c.fonts;
    settings.font = c.font;
    std::vector<std::string> entries = fontListEntries();
    EXPECT_EQ(entries, c.entries);
    EXPECT_EQ(fontIndex(entries), c.selected);
    EXPECT_EQ(settings.fonts, c.storedFonts);
  }
}

TEST_F(WindowListsTest, aChosenFaceLosesItsCommasAndIsAddedOnce) {
  // Every comma is removed and the blanks around it kept, so the name can sit in the
  // comma-separated fonts list.
  EXPECT_EQ(fontFaceName("Noto Sans, Condensed,Bold"), "Noto Sans CondensedBold");
  settings.fonts = "Arial, Tahoma";
  // A new face is appended after a comma with no blank, and the existing text is left exactly as
  // it was.
  EXPECT_TRUE(addFontFace(fontFaceName("Noto Sans, Condensed")));
  EXPECT_EQ(settings.fonts, "Arial, Tahoma,Noto Sans Condensed");
  EXPECT_FALSE(addFontFace("Tahoma"));
  EXPECT_FALSE(addFontFace("Noto Sans Condensed"));
  EXPECT_TRUE(addFontFace("tahoma"));  // compared exactly
  EXPECT_EQ(settings.fonts, "Arial, Tahoma,Noto Sans Condensed,tahoma");
  // A name that is left empty is not added.
  EXPECT_FALSE(addFontFace(fontFaceName(",")));
  settings.fonts = "";
  EXPECT_TRUE(addFontFace("Verdana"));
  EXPECT_EQ(settings.fonts, "Verdana");
}
