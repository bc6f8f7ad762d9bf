// The named values of the settings that hold a choice: for each value its
// keyword on the command line and the key of its label in the language
// table's "Preferences" group. The number of a value is its index unless
// the list gives another one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

struct Choice {
  const char* keyword;  // as the command line writes it (upper case); nullptr when it has none
  int32_t value;
  const char* label;  // key in group "Preferences"; nullptr when no window lists it
};

// True when every item's value is its index, so that the value can index a
// table that lies beside the list.
template <size_t N>
constexpr bool valuesAreIndices(const Choice (&items)[N]) {
  for (size_t i = 0; i < N; i++)
    if (items[i].value != static_cast<int32_t>(i)) return false;
  return true;
}

// The values of `Do Frame` and `Do Watermark`, which decide stages and
// sub-panels.
enum FrameType : int32_t { frameNone, frameSolid };
enum WatermarkType : int32_t { watermarkNone, watermarkText, watermarkPicture };

// The lists whose values the engine turns into library constants by
// tables of its own, here where those tables can be checked against them
// at compile time.
inline constexpr Choice resizeAlgorithmItems[] = {
    {"BOX", 0, "Box"},         {"BILINEAR", 1, "Bilinear"},     {"BSPLINE", 2, "Bspline"},
    {"BICUBIC", 3, "Bicubic"}, {"CATMULLROM", 4, "Catmullrom"}, {"LANCZOS", 5, "Lanczos"}};
inline constexpr Choice ditherItems[] = {{"FS", 0, "FS"},
                                         {"BAYER4", 1, "Bayer4"},
                                         {"BAYER8", 2, "Bayer8"},
                                         {"BAYER16", 3, "Bayer16"},
                                         {"CLUSTER6", 4, "Cluster6"},
                                         {"CLUSTER8", 5, "Cluster8"},
                                         {"CLUSTER16", 6, "Cluster16"}};

struct ChoiceList {
  std::span<const Choice> items;
  // Lists that only name values in the settings report: reading a word
  // with them gives 0.
  bool reportOnly = false;
};

extern const ChoiceList updateRangeChoices, uiSizeChoices, ddsLoadAsChoices, frameLoadingChoices, colourModeChoices,
    tiffColourModeChoices, rawLoadAsChoices, toneMappingChoices, rleCompressionChoices, exrCompressionChoices,
    pngCompressionChoices, tiffCompressionChoices, colourTableChoices, chromaChoices, saveAsChoices,
    rotationTypeChoices, sizeUnitChoices, resizeTypeChoices, resizeAlgorithmChoices, ditherChoices, frameTypeChoices,
    watermarkTypeChoices, fontStyleChoices, fontEffectChoices, alignmentChoices, boundaryChoices, positionChoices,
    sizeModeChoices, timestampChoices, foldersHistoryChoices;

// Every compression keyword of every format, each numbered within its own
// format: the command line reads any of them for any format.
extern const ChoiceList compressionKeywords;

// The number of a keyword (the text trimmed of blanks and upper-cased
// first); 0 for an unknown word and for report-only lists.
int32_t keywordValue(const ChoiceList& list, const std::string& text);

// The keyword of a number in lower case; "" when the list has none for it.
std::string keywordText(const ChoiceList& list, int32_t number);
