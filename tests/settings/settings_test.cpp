/*
 * Checks the global `settings` record. It checks the defaults a reset gives and that the desktop
 * and command-line resets differ only in keepAspectRatio. It also covers window centring, how many
 * bits each field keeps, per-group key lookup, and colour conversion to and from hex text. The
 * tests read and write the one shared record, and the first two reset it before checking it.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/catalogue.h"

TEST(Settings, resetGivesTheDefaultsAndDiffersForTheCommandLineOnlyInAspectRatio) {
  resetSettings(false);
  EXPECT_EQ(settings.keepAspectRatio, 1);
  EXPECT_EQ(settings.cfg, 19);
  EXPECT_EQ(settings.language, "en");
  EXPECT_EQ(settings.jpgQuality, 95);
  EXPECT_EQ(settings.imageResizeAlgorithm, 3);
  EXPECT_FLOAT_EQ(settings.imageGamma, 1.0f);
  EXPECT_EQ(settings.filenameMask, "%filename%.%ext%");
  EXPECT_EQ(settings.inputFormat, "jpg");
  EXPECT_EQ(settings.outputFormat, "pcx");
  EXPECT_EQ(settings.fontColor, "FFFFFF");
  EXPECT_EQ(settings.textPosition, 8);
  EXPECT_EQ(settings.outFoldersNumber, 5);
  EXPECT_EQ(settings.width, 510);
  EXPECT_GT(settings.updateDate, 0);

  // Renders every listed field as text, through its text, real or number accessor, so the two
  // resets can be compared field by field in the order settingFields gives.
  auto values = [] {
    std::vector<std::string> shown;
    for (const SettingField& row : settingFields()) {
      FieldRef field = row.field;
      shown.push_back(field.text   ? fieldText(field)
                      : field.real ? std::to_string(settings.*field.real)
                                   : std::to_string(fieldNumber(field)));
    }
    return shown;
  };
  std::vector<std::string> desktop = values();
  // Both timestamps are saved so they can be written back over whatever the second reset stamps.
  int32_t updateDate = settings.updateDate, customTimestamp = settings.customTimestamp;
  // The test expects `true` to give the command-line defaults, which differ from the desktop ones
  // only in keepAspectRatio; that field is put back before comparing.
  resetSettings(true);
  EXPECT_EQ(settings.keepAspectRatio, 0);
  settings.keepAspectRatio = 1;
  settings.updateDate = updateDate;  // the clock may have moved on
  settings.customTimestamp = customTimestamp;
  EXPECT_EQ(values(), desktop);
}

TEST(Settings, theWindowIsCentredOnTheDesktopUnlessItDoesNotFit) {
  // A window that fits is placed at (screen - window) / 2: (1920 - 510) / 2 = 705 and (1080 - 260)
  // / 2 = 410; a 510 window on a 500 screen does not fit and gets 100.
  EXPECT_EQ(centredPosition(510, 1920), 705);
  EXPECT_EQ(centredPosition(260, 1080), 410);
  EXPECT_EQ(centredPosition(510, 500), 100);
  // defaultSettings builds a record from a desktop size without touching the global one, and its x
  // and y match the centred positions above.
  Settings centred = defaultSettings(false, {1920, 1080});
  EXPECT_EQ(centred.x, 705);
  EXPECT_EQ(centred.y, 410);
  // The process-wide record gets the same, and keeps where it is stored.
  settings.configurationPath = "/home/a/.config/Lumavex/zorvane/config.ini";
  resetSettings(false, {1920, 1080});
  EXPECT_EQ(settings.x, 705);
  EXPECT_EQ(settings.y, 410);
  EXPECT_EQ(settings.configurationPath, "/home/a/.config/Lumavex/zorvane/config.ini");
  settings.configurationPath.clear();
}

TEST(Settings, fieldsKeepOnlyTheirOwnWidth) {
  const SettingField* folders = findSettingField("advanced", "OUT FOLDERS NUMBER");
  ASSERT_NE(folders, nullptr);
  // A number too wide for its field is cut to the field's width as a two's-complement integer: 300
  // keeps its low byte, 300 - 256 = 44, and 256 becomes 0.
  setFieldNumber(folders->field, 300);
  EXPECT_EQ(settings.outFoldersNumber, 44);
  setFieldNumber(findSettingField("Transform", "Keep Aspect Ratio")->field, 256);
  EXPECT_EQ(settings.keepAspectRatio, 0);
  // 200 read back as a signed byte is 200 - 256 = -56.
  setFieldNumber(findSettingField("Transform", "Keep Aspect Ratio")->field, 200);
  EXPECT_EQ(settings.keepAspectRatio, -56);
  // The bits above the field's width are dropped, leaving 5.
  setFieldNumber(findSettingField("Adjustment", "Image Brightness")->field, 0x1'0000'0005LL);
  EXPECT_EQ(settings.imageBrightness, 5);
}

TEST(Settings, theSameKeyInTwoGroupsNamesTwoFields) {
  // The key exists in both groups and resolves to a different member in each; an unknown key gives
  // nullptr rather than a field from another group.
  EXPECT_EQ(findSettingField("Transform", "Image Rotation")->field.number, &Settings::imageRotation);
  EXPECT_EQ(findSettingField("Watermark", "Image Rotation")->field.number, &Settings::watermarkImageRotation);
  EXPECT_EQ(findSettingField("Transform", "No Such Key"), nullptr);
}

TEST(Colours, hexTextsReadPairByPair) {
  const struct Case {
    const char* text;
    Colour colour;
  } cases[] = {
      {"ff8000", {255, 128, 0}},
      {"FF8000", {255, 128, 0}},
      {"FF800", {0, 0, 0}},
      {"", {0, 0, 0}},
      {"G01G00", {0, 1, 0}},
      {"0080FF", {0, 128, 255}},
      // Characters count, not bytes.
      {"FF00\u00E90", {255, 0, 0}},
      {"\u00E91234", {0, 0, 0}},
      {"\u00E9\u00E9\u00E9", {0, 0, 0}},
  };
  // Each pair of hex digits is read up to its first non-hex digit, so G0 gives 0 and 1G gives 1.
  // Any text that is not six characters long gives black: é1234 is five characters, and three é
  // are three characters though six bytes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Colour colour = colourFromHex(c.text);
    EXPECT_EQ(colour.red, c.colour.red);
    EXPECT_EQ(colour.green, c.colour.green);
    EXPECT_EQ(colour.blue, c.colour.blue);
  }
  // Each channel becomes two upper-case digits, zero-padded: 10 is 0A and 171 is AB.
  EXPECT_EQ(colourToHex({0, 128, 255}), "0080FF");
  EXPECT_EQ(colourToHex({255, 10, 171}), "FF0AAB");
}
