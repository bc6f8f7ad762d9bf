/*
 * Tests the recent output folders, kept in settings.recentOutFolders as tab-separated entries.
 * addRecentOutputFolder puts the new folder first, drops an entry equal to it byte for byte among
 * the entries it looks at, trims and skips blank entries, and keeps at most outFoldersNumber
 * entries. recentOutputFolder reads one entry by position.
 */
#include "settings/recent_folders.h"

#include <gtest/gtest.h>

#include "settings/settings.h"

namespace {

struct RecentFoldersTest : testing::Test {
  void SetUp() override { resetSettings(false); }
};

}  // namespace

TEST_F(RecentFoldersTest, theNewFolderLeadsAndTheSameFolderGoes) {
  struct Case {
    const char* note;
    int number;
    std::string stored, added, result;
  };
  // Case and script differences and a CRC-32 collision all leave two distinct entries, since only
  // byte-for-byte equality counts as the same folder.
  const Case cases[] = {
      {"into an empty list", 5, "", "/out/", "/out/"},
      {"the same folder again moves to the head", 5, "/a/\t/photos/out/\t/b/", "/photos/out/",
       "/photos/out/\t/a/\t/b/"},
      {"a folder whose path differs only in letter case is another folder", 5, "/r/f1/\t/a/", "/r/F1/",
       "/r/F1/\t/r/f1/\t/a/"},
      {"in other scripts too", 5, "/bilder/straße/\t/fotos/ärger/", "/FOTOS/ÄRGER/",
       "/FOTOS/ÄRGER/\t/bilder/straße/\t/fotos/ärger/"},
      {"a folder with letters beyond ASCII again", 5, "/bilder/straße/\t/fotos/ärger/", "/fotos/ärger/",
       "/fotos/ärger/\t/bilder/straße/"},
      {"two folders with one CRC-32 are still two", 5, "/out/al98cu/", "/out/apvdba/", "/out/apvdba/\t/out/al98cu/"},
      {"a different folder is no duplicate", 5, "/out1/", "/out2/", "/out2/\t/out1/"},
      {"six stored, three kept: the new one and the first two others", 3, "/1/\t/2/\t/3/\t/4/\t/5/\t/6/", "/9/",
       "/9/\t/1/\t/2/"},
      {"six stored, three kept: only the first three are looked at", 3, "/1/\t/2/\t/3/\t/4/\t/5/\t/6/", "/2/",
       "/2/\t/1/\t/3/"},
      {"empty and blank entries are skipped, entries trimmed", 5, "\t /a/ \t  \t/b/", "/c/", "/c/\t/a/\t/b/"},
      {"one kept: the new folder alone", 1, "/a/\t/b/", "/c/", "/c/"},
      {"300 stored into the 8-bit field keeps 44", 300, "/a/\t/b/", "/c/", "/c/\t/a/\t/b/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // The count is stored in an 8-bit field, so 300 is kept as 300 mod 256 = 44, which is more
    // than any case needs.
    setFieldNumber(&Settings::outFoldersNumber, c.number);
    settings.recentOutFolders = c.stored;
    EXPECT_TRUE(addRecentOutputFolder(c.added));
    EXPECT_EQ(settings.recentOutFolders, c.result);
  }
  EXPECT_EQ(settings.outFoldersNumber, 44);
}

TEST_F(RecentFoldersTest, fortyFourEntriesAreKeptWhen300WasStored) {
  setFieldNumber(&Settings::outFoldersNumber, 300);
  // Sixty additions with a limit of 44: the newest, "/f59/", is at position 0.
  for (int i = 0; i < 60; i++) ASSERT_TRUE(addRecentOutputFolder("/f" + std::to_string(i) + "/"));
  EXPECT_EQ(recentOutputFolder(0), "/f59/");
  // Position 43 holds "/f16/", since 59 - 43 = 16, and position 44 is past the end.
  EXPECT_EQ(recentOutputFolder(43), "/f16/");
  EXPECT_EQ(recentOutputFolder(44), "");
}

TEST_F(RecentFoldersTest, anEmptyFolderChangesNothing) {
  settings.recentOutFolders = "/a/\t/b/";
  // An empty folder is refused with false and the list is left unchanged.
  EXPECT_FALSE(addRecentOutputFolder(""));
  EXPECT_EQ(settings.recentOutFolders, "/a/\t/b/");
}

TEST_F(RecentFoldersTest, entriesAreReadTrimmedAndEmptyWhenAbsent) {
  // Unlike adding, reading counts empty entries: position 1 is the empty text between the two
  // tabs, and the inner space of "/b c/" is kept.
  settings.recentOutFolders = " /a/ \t\t/b c/";
  EXPECT_EQ(recentOutputFolder(0), "/a/");
  EXPECT_EQ(recentOutputFolder(1), "");
  EXPECT_EQ(recentOutputFolder(2), "/b c/");
  EXPECT_EQ(recentOutputFolder(3), "");
  // A negative position or one past the end gives empty text.
  EXPECT_EQ(recentOutputFolder(-1), "");
}
