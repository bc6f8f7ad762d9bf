/*
 * Maps the command line's long options, and the keys of a profile's CLI group, onto settings
 * fields. One table, built on first use, gives each option its kind, the field it writes, an
 * optional keyword list and an optional switch field. The switch field is set along with the
 * value, so giving a value also turns its stage on. applyLongOption reads one parameter against
 * that table. loadProfile reads a profile's entries through the same table and applyValue, and
 * optionNameOf runs it backwards to name a field in error lines.
 */
#include "cli/long_options.h"

#include <vector>

#include "batch/checks.h"
#include "settings/choices.h"
#include "settings/format_settings.h"
#include "settings/ini_file.h"
#include "text/numbers.h"
#include "text/text.h"

namespace {

using S = Settings;

// A Num option stores readNum of its value; when a switch field is given it is set too, so
// "--width=800" also sets doImageResize.
LongOption num(const char* name, FieldRef field, FieldRef switchField = {}) {
  return {name, OptionKind::Num, field, nullptr, 0, switchField};
}
// Read with the field's own choices unless another list is given.
LongOption key(const char* name, FieldRef field, FieldRef switchField = {}, const ChoiceList* keywords = nullptr) {
  return {name, OptionKind::Key, field, keywords, 0, switchField};
}
// Only text() passes its own switch value. The watermark needs this: --WM-TEXT sets doWatermark to
// 1 and --WM-IMAGE sets it to 2.
LongOption text(const char* name, FieldRef field, FieldRef switchField = {}, int32_t switchValue = 1) {
  return {name, OptionKind::Text, field, nullptr, 0, switchField, switchValue};
}
// A Switch option takes no value: anything after "=" is ignored and the field gets value. That is
// 0 for --NO-SUBFOLDERS, which turns keepSubfolders off.
LongOption on(const char* name, FieldRef field, int32_t value = 1, FieldRef switchField = {}) {
  return {name, OptionKind::Switch, field, nullptr, value, switchField};
}

std::vector<LongOption> buildOptions() {
  // Names are upper case because findOption compares them with optionName's upper-cased text and
  // with profile keys that loadProfile upper-cases.
  std::vector<LongOption> options = {
      key("--DDS-LOAD-AS", &S::ddsLoadAs),
      key("--GIF-FRAME-LOADING", &S::gifFrameLoading),
      key("--ICO-FRAME-LOADING", &S::icoFrameLoading),
      key("--TIFF-FRAME-LOADING", &S::tiffFrameLoading),
      key("--PSD-COLOR-MODE", &S::psdColorMode),
      key("--RAW-LOAD-AS", &S::rawLoadAs),
      num("--RAW-HEADER-SIZE", &S::rawHeaderSize),
      num("--RAW-WIDTH", &S::rawImageWidth),
      num("--RAW-HEIGHT", &S::rawImageHeight),
      key("--RAW-TONE-MAPPING", &S::rawToneMapping),

      key("--BMP-COLOR-TABLE", &S::bmpColorTable),
      key("--JPG-CHROMA", &S::jpgChroma),
      key("--JPG-SAVE-AS", &S::jpgSaveAs),
      on("--PNG-INTERLACED", &S::pngInterlaced),
      // TIFF has two colour modes but reads the words of PSD's three.
      key("--TIFF-COLOR-MODE", &S::tiffColorMode, {}, &colourModeChoices),

      num("--ROTATION", &S::imageRotation, &S::doImageRotation),
      key("--ROTATION-TYPE", &S::imageRotationType),
      text("--ROTATION-BACK-COLOR", &S::imageRotationBackColor),
      num("--WIDTH", &S::imageWidth, &S::doImageResize),
      key("--WIDTH-UNIT", &S::imageWidthUnit),
      num("--HEIGHT", &S::imageHeight, &S::doImageResize),
      key("--HEIGHT-UNIT", &S::imageHeightUnit),
      on("--KEEP-ASPECT-RATIO", &S::keepAspectRatio),
      key("--RESIZE-TYPE", &S::imageResizeType),
      key("--RESIZE-ALGORITHM", &S::imageResizeAlgorithm),
      on("--FLIP-HORIZONTAL", &S::doImageFlipHorizontal),
      on("--FLIP-VERTICAL", &S::doImageFlipVertical),

      num("--BRIGHTNESS", &S::imageBrightness, &S::doImageColorCorrection),
      num("--CONTRAST", &S::imageContrast, &S::doImageColorCorrection),
      {"--GAMMA", OptionKind::Real, &S::imageGamma, nullptr, 0, &S::doImageColorCorrection},
      on("--INVERT", &S::imageInvert, 1, &S::doImageColorCorrection),
      on("--GREYSCALE", &S::doImageGreyscale),
      num("--THRESHOLD", &S::imageThreshold, &S::doImageThreshold),
      key("--DITHER", &S::imageDitherAlgorithm, &S::doImageDither),

      num("--FR-SOLID-LEFT", &S::solidLeft, &S::doFrame),
      num("--FR-SOLID-RIGHT", &S::solidRight, &S::doFrame),
      num("--FR-SOLID-TOP", &S::solidTop, &S::doFrame),
      num("--FR-SOLID-BOTTOM", &S::solidBottom, &S::doFrame),
      text("--FR-SOLID-LEFT-COLOR", &S::solidLeftColor),
      text("--FR-SOLID-RIGHT-COLOR", &S::solidRightColor),
      text("--FR-SOLID-TOP-COLOR", &S::solidTopColor),
      text("--FR-SOLID-BOTTOM-COLOR", &S::solidBottomColor),
      // Profiles have always spelt this one differently.
      {"--FR-SOLID-OPACITY", OptionKind::Num, &S::solidOpacity, nullptr, 0, {}, 1, "--WM-SOLID-OPACITY"},

      text("--WM-TEXT", &S::text, &S::doWatermark, 1),
      text("--WM-FONT", &S::font),
      num("--WM-FONT-SIZE", &S::fontSize),
      num("--WM-FONT-LEADING", &S::fontLeading),
      text("--WM-FONT-COLOR", &S::fontColor),
      key("--WM-FONT-STYLE", &S::fontStyle),
      key("--WM-FONT-EFFECT", &S::fontEffect),
      on("--WM-TEXT-ANTIALIASING", &S::textAntialiasing),
      key("--WM-TEXT-ALIGNMENT", &S::textAlignment),
      num("--WM-TEXT-PADDING", &S::textPadding),
      num("--WM-TEXT-OPACITY", &S::textOpacity),
      text("--WM-BACK-COLOR", &S::backColor),
      num("--WM-BACK-OPACITY", &S::backOpacity),
      key("--WM-TEXT-BOUNDARY", &S::textBoundary),
      key("--WM-TEXT-POSITION", &S::textPosition),
      num("--WM-TEXT-X-OFFSET", &S::textXOffset),
      num("--WM-TEXT-Y-OFFSET", &S::textYOffset),
      num("--WM-TEXT-ROTATION", &S::textRotation),
      key("--WM-TEXT-SIZE", &S::textSize),

      text("--WM-IMAGE", &S::image, &S::doWatermark, 2),
      on("--WM-IMAGE-GREYSCALE", &S::imageGreyscale),
      num("--WM-IMAGE-OPACITY", &S::imageOpacity),
      key("--WM-IMAGE-BOUNDARY", &S::imageBoundary),
      key("--WM-IMAGE-POSITION", &S::imagePosition),
      num("--WM-IMAGE-X-OFFSET", &S::imageXOffset),
      num("--WM-IMAGE-Y-OFFSET", &S::imageYOffset),
      num("--WM-IMAGE-ROTATION", &S::watermarkImageRotation),
      key("--WM-IMAGE-SIZE", &S::imageSize),

      text("--FILENAME-MASK", &S::filenameMask),
      key("--FILE-TIMESTAMP", &S::fileTimestamp),
      num("--FILE-TIMESTAMP-CUSTOM", &S::customTimestamp),
      on("--NO-SUBFOLDERS", &S::keepSubfolders, 0),
      {"--PROFILE", OptionKind::Profile, {}, nullptr, 0, {}, 1, ""},
  };
  // Every output format has its bit depth option, and its quality and
  // compression options where it has those settings.
  for (const OutputFormatSettings& format : outputFormatSettings()) {
    // The format options follow the fixed ones and are named from the extension: "jpg" gives
    // "--JPG-BPP" and, where the format has those settings, "--JPG-QUALITY" and
    // "--JPG-COMPRESSION".
    std::string stem = "--" + toUpperAscii(format.extension);
    options.push_back({stem + "-BPP", OptionKind::Num, format.bitsPerPixel});
    if (format.quality) options.push_back({stem + "-QUALITY", OptionKind::Num, format.quality});
    // Compression words are read through the shared compressionKeywords list, not through the
    // field's own choices.
    if (format.compression)
      options.push_back({stem + "-COMPRESSION", OptionKind::Key, format.compression, &compressionKeywords});
  }
  return options;
}

// A linear search where the first match wins. In a profile, an option's profileName replaces its
// name whenever one is set, so --FR-SOLID-OPACITY is found there only as "--WM-SOLID-OPACITY".
// --PROFILE's empty profileName can match only an empty key.
const LongOption* findOption(const std::string& name, bool inProfile) {
  for (const LongOption& option : longOptions()) {
    const std::string& optionName = inProfile && option.profileName ? option.profileName : option.name;
    if (name == optionName) return &option;
  }
  return nullptr;
}

// For Key options, this is the list that turns a word into the stored number.
const ChoiceList& keywordsOf(const LongOption& option) {
  if (option.keywords) return *option.keywords;
  return *settingFieldOf(option.field)->editing.choices;
}

// Stores a value by the option's kind, then turns on its switch field.
void applyValue(const LongOption& option, const std::string& value) {
  switch (option.kind) {
    case OptionKind::Num:
      setFieldNumber(option.field, readNum(value));
      break;
    case OptionKind::Real:
      settings.*option.field.real = readReal(value);
      break;
    case OptionKind::Key:
      setFieldNumber(option.field, keywordValue(keywordsOf(option), value));
      break;
    case OptionKind::Text:
      fieldText(option.field) = value;
      break;
    case OptionKind::Switch:
      setFieldNumber(option.field, option.value);
      break;
    // A profile option writes no field and sets no switch. applyLongOption deals with it before
    // calling here, and loadProfile skips it.
    case OptionKind::Profile:
      return;
  }
  // The switch is set whatever the value was, so a value that later checks refuse still turns its
  // stage on.
  if (option.switchField) setFieldNumber(option.switchField, option.switchValue);
}

}  // namespace

std::span<const LongOption> longOptions() {
  // The table is built on the first call and kept for the program's life, so pointers from
  // findOption stay valid. The local static is initialised only once, even if several threads make
  // the first call.
  static const std::vector<LongOption> options = buildOptions();
  return options;
}

std::string optionNameOf(FieldRef field) {
  // The first option that writes the field, and is not a Switch, gives its name in lower case:
  // imageWidth gives "--width". A field set only by a switch, or by no option, gives "".
  for (const LongOption& option : longOptions())
    if (option.field == field && option.kind != OptionKind::Switch) return toLowerAscii(option.name);
  return "";
}

OptionResult applyLongOption(const std::string& name, const std::string& value, ProfileReport* report) {
  const LongOption* option = findOption(name, false);
  if (!option) return OptionResult::NotAnOption;
  // Every kind but Switch needs a value that is neither empty nor begins with "--". A single "-"
  // is allowed, so "--brightness=-20" passes.
  if (option->kind != OptionKind::Switch && (value.empty() || value.compare(0, 2, "--") == 0))
    return OptionResult::BadValue;
  // --profile succeeds only when the file loaded; the keys it skipped are in report either way.
  if (option->kind == OptionKind::Profile)
    return loadProfile(value, report) ? OptionResult::Applied : OptionResult::BadProfile;
  applyValue(*option, value);
  return OptionResult::Applied;
}

bool loadProfile(const std::string& path, ProfileReport* report) {
  ProfileReport ignored;
  // report is optional: when the caller passes null, a local record takes the writes, so the code
  // below can always write to told.
  ProfileReport& told = report ? *report : ignored;
  IniFile ini;
  // A file that checkProfileFile refuses, or that cannot be read, sets the cause and applies
  // nothing.
  if (Check found = checkProfileFile(path)) {
    told.cause = found.cause;
    return false;
  }
  if (!readIniFile(path, ini, told.cause)) return false;
  const IniGroup* group = findIniGroup(ini, "CLI");
  // A profile without a CLI group loads as success and changes nothing.
  if (!group) return true;
  for (const IniEntry& entry : group->entries) {
    // Keys are upper-cased before matching, so "--width" and "--WIDTH" in a profile both reach
    // --WIDTH.
    const LongOption* option = findOption(toUpperAscii(entry.key), true);
    // An unknown key, or one that finds the profile option, is recorded and skipped, and reading
    // goes on. So a profile never loads another profile.
    if (!option || option->kind == OptionKind::Profile) {
      told.skippedKeys.push_back(entry.key);
      continue;
    }
    std::string value = trimmed(entry.value);
    // A mask may be written in quotes.
    if (option->field == FieldRef(&S::filenameMask)) value = trimmed(value, "\"");
    // Values go through the same applyValue as on the command line, so a key with a switch field
    // turns its stage on here too.
    applyValue(*option, value);
  }
  return true;
}
