/*
 * Checks the character helpers, which count UTF-8 sequences rather than bytes and treat each
 * malformed byte as one character, and the helpers for lists, free texts and the distance between
 * typed words.
 */
#include "text/text.h"

#include <gtest/gtest.h>

TEST(Text, firstCharactersCountsCharactersNotBytes) {
  EXPECT_EQ(firstCharacters("äöüß.tiff", 5), "äöüß.");
  EXPECT_EQ(firstCharacters("tif", 12), "tif");
  EXPECT_EQ(firstCharacters("€uro", 1), "€");
  EXPECT_EQ(firstCharacters("\xFF\xFEz", 2), "\xFF\xFE");  // a malformed byte is one character
  EXPECT_EQ(firstCharacters("abc", 0), "");
}

TEST(Text, lastCharactersAndTheCountTakeCharactersNotBytes) {
  EXPECT_EQ(lastCharacters("photo.äöü", 4), ".äöü");
  EXPECT_EQ(lastCharacters("tif", 12), "tif");
  EXPECT_EQ(lastCharacters("abc", 0), "");
  EXPECT_EQ(lastCharacters("z\xFF\xFE", 2), "\xFF\xFE");
  EXPECT_EQ(characterCount("äöü€"), 4u);
  EXPECT_EQ(characterCount("a\xFF"
                           "b"),
            3u);
  EXPECT_EQ(characterCount(""), 0u);
}

TEST(Text, listEntriesAreTrimmedAndNeverEmpty) {
  // Each entry is trimmed of blanks and tabs, and entries left empty are skipped, so ",, ," adds
  // nothing.
  EXPECT_EQ(listEntries(" Arial ,\tTahoma,, ,Verdana", ','), (std::vector<std::string>{"Arial", "Tahoma", "Verdana"}));
  EXPECT_TRUE(listEntries("", ',').empty());
  EXPECT_EQ(listEntries("a\tb", '\t'), (std::vector<std::string>{"a", "b"}));
}

TEST(Text, freeTextsLoseLineBreaksAndTabsAndOuterBlanks) {
  // Tabs and line breaks are removed outright, not turned into blanks, so "one\tand" joins as
  // oneand, while inner runs of blanks stay.
  EXPECT_EQ(cleanedFreeText("  line one\tand\r\ntwo  "), "line oneandtwo");
  EXPECT_EQ(cleanedFreeText("\t\n"), "");
  EXPECT_EQ(cleanedFreeText("a  b"), "a  b");
}

// Insertions, deletions, substitutions and a swap of two neighbours each cost one; height to width
// costs 4.
TEST(Text, editDistanceCountsSlipsOfTheKeys) {
  const struct Case {
    const char *a, *b;
    size_t distance;
  } cases[] = {
      {"width", "width", 0},  {"widht", "width", 1},  // two neighbours swapped
      {"wdth", "width", 1},   {"widthh", "width", 1}, {"wodth", "width", 1},
      {"", "abc", 3},         {"abc", "", 3},         {"ca", "abc", 3},  // a swapped pair is not edited again
      {"height", "width", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " " + c.b);
    EXPECT_EQ(editDistance(c.a, c.b), c.distance);
  }
}
