/*
 * Checks the input and output format catalogues: which file names are accepted, the file-dialog
 * filters built from them, and the bit depths and labels of output formats. SetUp loads the
 * language table and rebuilds both catalogues and the accepted extensions before every test.
 */
#include "formats/catalogue.h"

#include <gtest/gtest.h>

#include "i18n/language_table.h"

namespace {

struct CatalogueTest : testing::Test {
  void SetUp() override {
    loadLanguageTable();
    buildInputCatalogue();
    buildOutputCatalogue();
    collectAcceptedExtensions();
  }
};

TEST_F(CatalogueTest, acceptsTheJpegExtensionsInTheirOwnOrder) {
  EXPECT_EQ(acceptedExtensions(), (std::vector<std::string>{"jpeg", "jpe", "jpg", "jif"}));
  const struct Case {
    const char* path;
    bool accepted;
  } cases[] = {
      {"photo.JPG", true},  {"photo.Jpeg", true}, {"/a/b.c/photo.jif", true}, {"photo.jfif", false},
      {"photo.png", false}, {"photo", false},     {"/a/b.jpg/photo", false},  {"photo.jpg.txt", false},
  };
  // Only the text after the last dot of the file name counts, in any case: photo.jpg.txt is
  // refused, a dot in a folder name is no extension, and jfif is not in the list.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(isAcceptedInputFile(c.path), c.accepted);
  }
}

TEST_F(CatalogueTest, theInputFilterNamesEveryPatternNewestFirstPerDescription) {
  // The first list keeps the accepted order; the JPEG entry lists the same patterns reversed.
  EXPECT_EQ(inputFileFilter(),
            "All Supported Files|*.jpeg;*.jpe;*.jpg;*.jif|JPEG File|*.jif;*.jpg;*.jpe;*.jpeg|All Files (*.*)|*.*");
}

TEST_F(CatalogueTest, anyCaseFiltersMatchEveryCaseAndEveryNameButKeepTheirTexts) {
  const struct Case {
    const char* filter;
    const char* anyCase;
  } cases[] = {
      {"All Supported Files|*.jpeg;*.jpe|All Files (*.*)|*.*",
       "All Supported Files|*.[jJ][pP][eE][gG];*.[jJ][pP][eE]|All Files (*.*)|*"},
      // Digits, dots and wildcards stay; a description is never touched.
      {"JPEG 2000 (*.jp2)|*.jp2;a?.j*", "JPEG 2000 (*.jp2)|*.[jJ][pP]2;[aA]?.[jJ]*"},
      {"Portable Network Graphics|*.PNG", "Portable Network Graphics|*.[pP][nN][gG]"},
      {"", ""},
  };
  // Each letter in a pattern becomes a bracket holding both cases, *.* becomes *, which also
  // matches names with no dot, and an empty filter stays empty.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(anyCaseFilter(c.filter), c.anyCase);
  }
}

TEST_F(CatalogueTest, bitDepthsComeFromTheOutputTable) {
  EXPECT_EQ(bitDepthsOf("pcx"), std::vector<int>{24});
  EXPECT_EQ(bitDepthsOf("png"), (std::vector<int>{1, 4, 8, 24, 32, 48}));
  EXPECT_TRUE(bitDepthsOf("jpeg").empty());
  // Depth 0 is valid for every format, even an unknown one, which allows no other depth.
  EXPECT_TRUE(isValidBitDepth("pcx", 0));
  EXPECT_TRUE(isValidBitDepth("pcx", 24));
  EXPECT_FALSE(isValidBitDepth("pcx", 8));
  EXPECT_TRUE(isValidBitDepth("nothing", 0));
  EXPECT_FALSE(isValidBitDepth("nothing", 24));
}

TEST_F(CatalogueTest, autoStandsForTheFirstDepthThatHoldsTheSource) {
  const struct Case {
    const char* format;
    int source, nearest;
  } cases[] = {
      {"pcx", 8, 24}, {"pcx", 32, 24}, {"bmp", 12, 16}, {"bmp", 48, 32},    {"png", 24, 24},
      {"png", 8, 8},  {"png", 96, 48}, {"png", 1, 1},   {"nothing", 24, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.source));
    // The nearest depth is the first listed one at least as deep as the source, else the deepest
    // listed: pcx gives 24 for 8 and 32, bmp gives 16 for 12 and 32 for 48, png gives 48 for 96,
    // and an unknown format gives 0.
    EXPECT_EQ(nearestBitDepth(c.format, c.source), c.nearest);
  }
}

TEST_F(CatalogueTest, onlyPcxIsAnOutputFormat) {
  EXPECT_TRUE(isOutputFormat("pcx"));
  // Format names match case-sensitively; formatLabel still describes jpg, which is not an output
  // format.
  EXPECT_FALSE(isOutputFormat("PCX"));
  EXPECT_FALSE(isOutputFormat("png"));
  EXPECT_EQ(formatLabel("pcx", true), "PCX (ZSoft Paintbrush)");
  EXPECT_EQ(formatLabel("pcx", false), "PCX");
  EXPECT_EQ(formatLabel("jpg", true), "JPG (JPEG File Format)");
}

}  // namespace
