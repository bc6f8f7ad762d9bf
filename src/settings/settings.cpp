/*
 * Defines the one settings record and the table that describes each stored field: its INI group
 * and key, its kind, a member pointer, its default, and optional labels, ranges, units and the
 * conditions under which it is enabled or reported. The configuration file is written in the
 * table's order and read row by row, so a row's place decides where its key appears. Numbers are
 * read and written through a FieldRef, which can point at an 8-bit, 32-bit, float or string
 * member. Defaults come from the table first, then the values that depend on the moment, the
 * desktop or the caller are filled in on top.
 */
#include "settings/settings.h"

#include <cctype>
#include <cstdio>
#include <strings.h>

#include "formats/catalogue.h"
#include "platform/clock.h"
#include "settings/choices.h"
#include "text/product.h"
#include "text/text.h"

// The one record that the configuration file fills and saves, and that resetSettings and
// deriveColourCorrection change.
Settings settings;

namespace {

using S = Settings;

// Every builder below ends here; the two empty braces leave the last members value-initialised for
// the chained calls (.label, .range, .enabledBy, .reported and the like) to fill. A null format
// ties the row to no picture format, so its key is written with the ordinary ones.
constexpr SettingField row(const char* group, const char* key, FieldKind kind, FieldRef field, int32_t value,
                           const char* text = "", const char* format = nullptr) {
  return {group, key, kind, field, value, text, format, {}, {}};
}
// Flags point at 8-bit members; their defaults in this table are 0 or 1.
constexpr SettingField flag(const char* group, const char* key, int8_t S::*field, int32_t value,
                            const char* format = nullptr) {
  return row(group, key, FieldKind::Flag, field, value, "", format);
}
// Templated on the member-pointer type, so one builder serves both the 8-bit and the 32-bit choice
// members.
template <typename Field>
constexpr SettingField choice(const char* group, const char* key, Field field, int32_t value,
                              const char* format = nullptr) {
  return row(group, key, FieldKind::Choice, field, value, "", format);
}
template <typename Field>
constexpr SettingField number(const char* group, const char* key, Field field, int32_t value,
                              const char* format = nullptr) {
  return row(group, key, FieldKind::Number, field, value, "", format);
}
// Dates default to 0 in the table; defaultSettings puts the current local time into both `Update
// Date` and `Custom Timestamp`.
constexpr SettingField date(const char* group, const char* key, int32_t S::*field) {
  return row(group, key, FieldKind::Date, field, 0);
}
// The default is copied into the string member by defaultSettings; "" leaves the member empty.
constexpr SettingField text(const char* group, const char* key, std::string S::*field, const char* value) {
  return row(group, key, FieldKind::Text, field, 0, value);
}
// Colours are kept as text of six hexadecimal characters, "000000" unless a default is given;
// colourFromHex turns that text into channels.
constexpr SettingField colour(const char* group, const char* key, std::string S::*field, const char* value = "000000") {
  return row(group, key, FieldKind::Colour, field, 0, value);
}
// Every bits-per-pixel row defaults to 0, sits in the output group and shares one label, so only
// its key and format tell it apart.
constexpr SettingField bitsPerPixel(const char* key, int32_t S::*field, const char* format) {
  return number(outputGroup, key, field, 0, format).label("Bits Per Pixel");
}

// A comma-separated list of six-digit hexadecimal colours, the default of both `Font Colors` and
// `Back Colors`.
constexpr const char* colourChoices = "000000,FFFFFF,FF0000,FF8000,FFFF00,008000,00FFFF,0000FF,8000FF";

// Groups in the order the configuration file is written, keys in each group
// likewise. Defaults that depend on the moment or the desktop (dates, window
// position, formats, `Keep Aspect Ratio`) are filled in by the reset.
const SettingField fields[] = {
    number(generalGroup, "CFG", &S::cfg, 19),
    text(generalGroup, "Language", &S::language, "en").label("Language"),
    choice(generalGroup, "Update Range", &S::updateRange, 2).label("Check for Updates", &updateRangeChoices),
    date(generalGroup, "Update Date", &S::updateDate),
    flag(generalGroup, "Save Window Position", &S::saveWindowPosition, 1).label("Save window position"),

    flag(windowGroup, "IsMaximized", &S::isMaximized, 0),
    number(windowGroup, "Width", &S::width, 510),
    number(windowGroup, "Height", &S::height, 260),
    number(windowGroup, "X", &S::x, 100),
    number(windowGroup, "Y", &S::y, 100),

    text(interfaceGroup, "UI Theme", &S::uiTheme, "handdrawn").label("UI Theme"),
    choice(interfaceGroup, "UI Size", &S::uiSize, 2).label("UI Size", &uiSizeChoices),

    text(inputGroup, "Format", &S::inputFormat, "").label("Input Format"),
    choice(inputGroup, "DDS Load As", &S::ddsLoadAs, 0, "dds").label("Load As", &ddsLoadAsChoices),
    choice(inputGroup, "GIF Frame Loading", &S::gifFrameLoading, 0, "gif").label("Frame Loading", &frameLoadingChoices),
    choice(inputGroup, "ICO Frame Loading", &S::icoFrameLoading, 0, "ico").label("Frame Loading", &frameLoadingChoices),
    choice(inputGroup, "TIFF Frame Loading", &S::tiffFrameLoading, 0, "tiff")
        .label("Frame Loading", &frameLoadingChoices),
    choice(inputGroup, "PSD Color Mode", &S::psdColorMode, 0, "psd").label("Color Mode", &colourModeChoices),
    choice(inputGroup, "RAW Load As", &S::rawLoadAs, 0, "raw").label("Load As", &rawLoadAsChoices),
    // The size rows count for the plain layouts (RGB8, RGB16), tone mapping
    // for the 48-bit ones.
    number(inputGroup, "RAW Header Size", &S::rawHeaderSize, 0, "raw")
        .label("Header Size")
        .unit("Bytes")
        .enabledBy(&S::rawLoadAs, {1, 2}),
    number(inputGroup, "RAW Image Width", &S::rawImageWidth, 0, "raw")
        .label("Image Width")
        .unit("Pixels")
        .enabledBy(&S::rawLoadAs, {1, 2}),
    number(inputGroup, "RAW Image Height", &S::rawImageHeight, 0, "raw")
        .label("Image Height")
        .unit("Pixels")
        .enabledBy(&S::rawLoadAs, {1, 2}),
    choice(inputGroup, "RAW Tone Mapping", &S::rawToneMapping, 2, "raw")
        .label("Tone Mapping", &toneMappingChoices)
        .enabledBy(&S::rawLoadAs, {4, 5}),

    text(outputGroup, "Format", &S::outputFormat, "").label("Output Format"),
    bitsPerPixel("BMP BPP", &S::bmpBpp, "bmp"),
    choice(outputGroup, "BMP Compression", &S::bmpCompression, 0, "bmp").label("Compression", &rleCompressionChoices),
    choice(outputGroup, "BMP Color Table", &S::bmpColorTable, 0, "bmp").label("Color Table", &colourTableChoices),
    bitsPerPixel("DDS BPP", &S::ddsBpp, "dds"),
    bitsPerPixel("EXR BPP", &S::exrBpp, "exr"),
    choice(outputGroup, "EXR Compression", &S::exrCompression, 0, "exr").label("Compression", &exrCompressionChoices),
    bitsPerPixel("GIF BPP", &S::gifBpp, "gif"),
    bitsPerPixel("HDR BPP", &S::hdrBpp, "hdr"),
    bitsPerPixel("ICO BPP", &S::icoBpp, "ico"),
    bitsPerPixel("J2K BPP", &S::j2kBpp, "j2k"),
    bitsPerPixel("JNG BPP", &S::jngBpp, "jng"),
    bitsPerPixel("JP2 BPP", &S::jp2Bpp, "jp2"),
    bitsPerPixel("JPG BPP", &S::jpgBpp, "jpg"),
    number(outputGroup, "JPG Quality", &S::jpgQuality, 95, "jpg").label("Image Quality").range(1, 100),
    choice(outputGroup, "JPG Chroma", &S::jpgChroma, 0, "jpg").label("Chroma Subsampling", &chromaChoices),
    choice(outputGroup, "JPG Save As", &S::jpgSaveAs, 0, "jpg").label("Save As", &saveAsChoices),
    bitsPerPixel("JXR BPP", &S::jxrBpp, "jxr"),
    bitsPerPixel("PBM BPP", &S::pbmBpp, "pbm"),
    bitsPerPixel("PCX BPP", &S::pcxBpp, "pcx"),
    bitsPerPixel("PFM BPP", &S::pfmBpp, "pfm"),
    bitsPerPixel("PGM BPP", &S::pgmBpp, "pgm"),
    bitsPerPixel("PNG BPP", &S::pngBpp, "png"),
    choice(outputGroup, "PNG Compression", &S::pngCompression, 0, "png").label("Compression", &pngCompressionChoices),
    flag(outputGroup, "PNG Interlaced", &S::pngInterlaced, 0, "png").label("Interlaced"),
    bitsPerPixel("PPM BPP", &S::ppmBpp, "ppm"),
    bitsPerPixel("PSD BPP", &S::psdBpp, "psd"),
    bitsPerPixel("TGA BPP", &S::tgaBpp, "tga"),
    choice(outputGroup, "TGA Compression", &S::tgaCompression, 0, "tga").label("Compression", &rleCompressionChoices),
    bitsPerPixel("TIFF BPP", &S::tiffBpp, "tiff"),
    choice(outputGroup, "TIFF Compression", &S::tiffCompression, 0, "tiff")
        .label("Compression", &tiffCompressionChoices),
    choice(outputGroup, "TIFF Color Mode", &S::tiffColorMode, 0, "tiff").label("Color Mode", &tiffColourModeChoices),
    bitsPerPixel("WBMP BPP", &S::wbmpBpp, "wbmp"),
    bitsPerPixel("WEBP BPP", &S::webpBpp, "webp"),
    number(outputGroup, "WEBP Quality", &S::webpQuality, 100, "webp").label("Image Quality").range(1, 100),
    bitsPerPixel("XPM BPP", &S::xpmBpp, "xpm"),

    flag(transformGroup, "Do Image Rotation", &S::doImageRotation, 0).label("Image Rotation"),
    choice(transformGroup, "Image Rotation Type", &S::imageRotationType, 0)
        .label("Rotation Type", &rotationTypeChoices)
        .enabledBy(&S::doImageRotation)
        .reported("Image Rotation Type: "),
    number(transformGroup, "Image Rotation", &S::imageRotation, 0)
        .label("Rotation Angle")
        .range(0, 360)
        .enabledBy(&S::doImageRotation)
        .reported("Image Rotation: "),
    colour(transformGroup, "Image Rotation Back Color", &S::imageRotationBackColor)
        .label("Background Color")
        .enabledBy(&S::doImageRotation)
        .reported("Image Rotation Back Color: "),
    flag(transformGroup, "Do Image Resize", &S::doImageResize, 0).label("Image Resize"),
    number(transformGroup, "Image Width", &S::imageWidth, 0)
        .label("Image Width")
        .enabledBy(&S::doImageResize)
        .reported("Width: "),
    choice(transformGroup, "Image Width Unit", &S::imageWidthUnit, 0)
        .label(nullptr, &sizeUnitChoices)
        .enabledBy(&S::doImageResize)
        .reportedAfter(" "),
    number(transformGroup, "Image Height", &S::imageHeight, 0)
        .label("Image Height")
        .enabledBy(&S::doImageResize)
        .reported("Height: "),
    choice(transformGroup, "Image Height Unit", &S::imageHeightUnit, 0)
        .label(nullptr, &sizeUnitChoices)
        .enabledBy(&S::doImageResize)
        .reportedAfter(" "),
    flag(transformGroup, "Keep Aspect Ratio", &S::keepAspectRatio, 1)
        .label("Keep Aspect Ratio")
        .enabledBy(&S::doImageResize)
        .reported("Keep Aspect Ratio: "),
    choice(transformGroup, "Image Resize Type", &S::imageResizeType, 0)
        .label("Resize Type", &resizeTypeChoices)
        .enabledBy(&S::doImageResize)
        .reported("Image Resize Type: "),
    choice(transformGroup, "Image Resize Algorithm", &S::imageResizeAlgorithm, 3)
        .label("Resize Algorithm", &resizeAlgorithmChoices)
        .enabledBy(&S::doImageResize)
        .reported("Image Resize Algorithm: "),
    flag(transformGroup, "Do Image Flip Horizontal", &S::doImageFlipHorizontal, 0)
        .label("Image Flip Horizontal")
        .reported("Flip Horizontal: "),
    flag(transformGroup, "Do Image Flip Vertical", &S::doImageFlipVertical, 0)
        .label("Image Flip Vertical")
        .reported("Flip Vertical: "),

    // Derived from the four values below when the preferences are confirmed.
    flag(adjustmentGroup, "Do Image Color Correction", &S::doImageColorCorrection, 0),
    number(adjustmentGroup, "Image Brightness", &S::imageBrightness, 0)
        .label("Image Brightness")
        .range(-100, 100, 100)
        .reported("Brightness: ", &S::doImageColorCorrection),
    number(adjustmentGroup, "Image Contrast", &S::imageContrast, 0)
        .label("Image Contrast")
        .range(-100, 100, 100)
        .reported("Contrast: ", &S::doImageColorCorrection),
    row(adjustmentGroup, "Image Gamma", FieldKind::Real, &S::imageGamma, 1)
        .label("Image Gamma")
        .range(1, 999, 0, 100)
        .reported("Gamma: ", &S::doImageColorCorrection),
    flag(adjustmentGroup, "Image Invert", &S::imageInvert, 0)
        .label("Image Invert")
        .reported("Invert: ", &S::doImageColorCorrection),
    flag(adjustmentGroup, "Do Image Greyscale", &S::doImageGreyscale, 0)
        .label("Image Greyscale")
        .reported("Greyscale: "),
    flag(adjustmentGroup, "Do Image Threshold", &S::doImageThreshold, 0).label("Image Threshold"),
    number(adjustmentGroup, "Image Threshold", &S::imageThreshold, 0)
        .label("Threshold Level")
        .range(0, 255)
        .enabledBy(&S::doImageThreshold)
        .reported("Image Threshold: "),
    flag(adjustmentGroup, "Do Image Dither", &S::doImageDither, 0).label("Image Dither"),
    choice(adjustmentGroup, "Image Dither Algorithm", &S::imageDitherAlgorithm, 0)
        .label("Dither Algorithm", &ditherChoices)
        .enabledBy(&S::doImageDither)
        .reported("Image Dithering Algorithm: "),

    choice(frameGroup, "Do Frame", &S::doFrame, 0).label("Frame Type", &frameTypeChoices).reported("Frame: "),
    number(frameGroup, "Solid Left", &S::solidLeft, 0)
        .label("Left")
        .unit("Pixels")
        .reported("Frame left: ", &S::doFrame, {frameSolid}),
    number(frameGroup, "Solid Right", &S::solidRight, 0)
        .label("Right")
        .unit("Pixels")
        .reported("Frame right: ", &S::doFrame, {frameSolid}),
    number(frameGroup, "Solid Top", &S::solidTop, 0)
        .label("Top")
        .unit("Pixels")
        .reported("Frame top: ", &S::doFrame, {frameSolid}),
    number(frameGroup, "Solid Bottom", &S::solidBottom, 0)
        .label("Bottom")
        .unit("Pixels")
        .reported("Frame bottom: ", &S::doFrame, {frameSolid}),
    colour(frameGroup, "Solid Left Color", &S::solidLeftColor)
        .label("Left Color")
        .reported("Frame left color: ", &S::doFrame, {frameSolid}),
    colour(frameGroup, "Solid Right Color", &S::solidRightColor)
        .label("Right Color")
        .reported("Frame right color: ", &S::doFrame, {frameSolid}),
    colour(frameGroup, "Solid Top Color", &S::solidTopColor)
        .label("Top Color")
        .reported("Frame top color: ", &S::doFrame, {frameSolid}),
    colour(frameGroup, "Solid Bottom Color", &S::solidBottomColor)
        .label("Bottom Color")
        .reported("Frame bottom color: ", &S::doFrame, {frameSolid}),
    number(frameGroup, "Solid Opacity", &S::solidOpacity, 255)
        .label("Opacity")
        .range(1, 255)
        .reported("Frame opacity: ", &S::doFrame, {frameSolid}),

    choice(watermarkGroup, "Do Watermark", &S::doWatermark, 0)
        .label("Watermark Type", &watermarkTypeChoices)
        .reported("Watermark: "),
    text(watermarkGroup, "Text", &S::text, ownershipNotice)
        .label("Text")
        .reported("Watermark text: ", &S::doWatermark, {watermarkText}),
    text(watermarkGroup, "Fonts", &S::fonts, "Arial,Tahoma,Verdana"),
    text(watermarkGroup, "Font", &S::font, "Arial")
        .label("Font")
        .reported("Watermark font: ", &S::doWatermark, {watermarkText}),
    number(watermarkGroup, "Font Size", &S::fontSize, 14)
        .label("Font Size")
        .unit("Points")
        .reported("Watermark font size: ", &S::doWatermark, {watermarkText}),
    number(watermarkGroup, "Font Leading", &S::fontLeading, 0)
        .label("Font Leading")
        .unit("Pixels")
        .reported("Watermark font leading: ", &S::doWatermark, {watermarkText}),
    text(watermarkGroup, "Font Colors", &S::fontColors, colourChoices),
    colour(watermarkGroup, "Font Color", &S::fontColor, "FFFFFF")
        .label("Font Color")
        .reported("Watermark font color: ", &S::doWatermark, {watermarkText}),
    choice(watermarkGroup, "Font Style", &S::fontStyle, 0)
        .label("Font Style", &fontStyleChoices)
        .reported("Watermark font style: ", &S::doWatermark, {watermarkText}),
    choice(watermarkGroup, "Font Effect", &S::fontEffect, 0)
        .label("Font Effect", &fontEffectChoices)
        .reported("Watermark font effect: ", &S::doWatermark, {watermarkText}),
    flag(watermarkGroup, "Text Antialiasing", &S::textAntialiasing, 0)
        .label("Antialiasing")
        .reported("Watermark text antialiasing: ", &S::doWatermark, {watermarkText}),
    choice(watermarkGroup, "Text Alignment", &S::textAlignment, 0)
        .label("Text Alignment", &alignmentChoices)
        .reported("Watermark text alignment: ", &S::doWatermark, {watermarkText}),
    number(watermarkGroup, "Text Padding", &S::textPadding, 0)
        .label("Text Padding")
        .unit("Pixels")
        .reported("Watermark text padding: ", &S::doWatermark, {watermarkText}),
    number(watermarkGroup, "Text Opacity", &S::textOpacity, 255)
        .label("Text Opacity")
        .range(1, 255)
        .reported("Watermark text opacity: ", &S::doWatermark, {watermarkText}),
    text(watermarkGroup, "Back Colors", &S::backColors, colourChoices),
    colour(watermarkGroup, "Back Color", &S::backColor)
        .label("Background Color")
        .reported("Watermark background color: ", &S::doWatermark, {watermarkText}),
    number(watermarkGroup, "Back Opacity", &S::backOpacity, 1)
        .label("Background Opacity")
        .range(1, 255)
        .reported("Watermark background opacity: ", &S::doWatermark, {watermarkText}),
    choice(watermarkGroup, "Text Boundary", &S::textBoundary, 0)
        .label("Boundary", &boundaryChoices)
        .reported("Watermark boundary: ", &S::doWatermark, {watermarkText}),
    choice(watermarkGroup, "Text Position", &S::textPosition, 8)
        .label("Position", &positionChoices)
        .reported("Watermark position: ", &S::doWatermark, {watermarkText}),
    number(watermarkGroup, "Text X Offset", &S::textXOffset, 10)
        .label("X-Offset")
        .unit("Pixels")
        .reported("Watermark offset (x/y): ", &S::doWatermark, {watermarkText}),
    number(watermarkGroup, "Text Y Offset", &S::textYOffset, 10).label("Y-Offset").unit("Pixels").reportedAfter("/"),
    number(watermarkGroup, "Text Rotation", &S::textRotation, 0)
        .label("Rotation Angle")
        .range(0, 360)
        .reported("Watermark rotation: ", &S::doWatermark, {watermarkText}),
    choice(watermarkGroup, "Text Size", &S::textSize, 0)
        .label("Size", &sizeModeChoices)
        .reported("Watermark size/mode: ", &S::doWatermark, {watermarkText}),
    // No size mode uses the scale, so its row only shows for a mode that does not exist.
    number(watermarkGroup, "Text Scale", &S::textScale, 10).label("Scale").range(1, 200).shownBy(&S::textSize, {1}),
    text(watermarkGroup, "Image", &S::image, "")
        .label("Image")
        .reported("Watermark image: ", &S::doWatermark, {watermarkPicture}),
    flag(watermarkGroup, "Image Greyscale", &S::imageGreyscale, 0)
        .label("Image Greyscale")
        .reported("Watermark greyscale: ", &S::doWatermark, {watermarkPicture}),
    number(watermarkGroup, "Image Opacity", &S::imageOpacity, 255)
        .label("Opacity")
        .range(1, 255)
        .reported("Watermark opacity: ", &S::doWatermark, {watermarkPicture}),
    choice(watermarkGroup, "Image Boundary", &S::imageBoundary, 0)
        .label("Boundary", &boundaryChoices)
        .reported("Watermark boundary: ", &S::doWatermark, {watermarkPicture}),
    choice(watermarkGroup, "Image Position", &S::imagePosition, 8)
        .label("Position", &positionChoices)
        .reported("Watermark position: ", &S::doWatermark, {watermarkPicture}),
    number(watermarkGroup, "Image X Offset", &S::imageXOffset, 10)
        .label("X-Offset")
        .unit("Pixels")
        .reported("Watermark offset (x/y): ", &S::doWatermark, {watermarkPicture}),
    number(watermarkGroup, "Image Y Offset", &S::imageYOffset, 10).label("Y-Offset").unit("Pixels").reportedAfter("/"),
    number(watermarkGroup, "Image Rotation", &S::watermarkImageRotation, 0)
        .label("Rotation Angle")
        .range(0, 360)
        .reported("Watermark rotation: ", &S::doWatermark, {watermarkPicture}),
    choice(watermarkGroup, "Image Size", &S::imageSize, 0)
        .label("Size", &sizeModeChoices)
        .reported("Watermark size/mode: ", &S::doWatermark, {watermarkPicture}),
    number(watermarkGroup, "Image Scale", &S::imageScale, 10).label("Scale").range(1, 200).shownBy(&S::imageSize, {1}),

    text(advancedGroup, "Filename Mask", &S::filenameMask, "%filename%.%ext%")
        .label("Filename Mask")
        .reported("Filename Mask: "),
    choice(advancedGroup, "File Timestamp", &S::fileTimestamp, 0)
        .label("File Timestamp", &timestampChoices)
        .reported("File Timestamp: "),
    date(advancedGroup, "Custom Timestamp", &S::customTimestamp)
        .label("Custom Timestamp")
        .enabledBy(&S::fileTimestamp, {2})
        .reported("Custom Timestamp: "),
    choice(advancedGroup, "Out Folders History", &S::outFoldersHistory, 1)
        .label("Out Folders History", &foldersHistoryChoices),
    number(advancedGroup, "Out Folders Number", &S::outFoldersNumber, 5).label("Out Folders Number").range(1, 50),
    flag(advancedGroup, "Keep Subfolders", &S::keepSubfolders, 1)
        .label("Keep Subfolders")
        .reported("Keep Subfolders: "),

    text(fileGroup, "Recent Out Folders", &S::recentOutFolders, ""),
    text(fileGroup, "Recent Files", &S::recentFiles, ""),

    flag(privacyGroup, "Clean Recent Files", &S::cleanRecentFiles, 0),
};

// A hexadecimal digit's value; -1 for any other character.
int hexValue(char32_t c) { return c < 0x80 ? hexDigitValue(static_cast<char>(c)) : -1; }

// A pair of hexadecimal digits, read up to its first other character.
uint8_t hexPair(char32_t first, char32_t second) {
  // A non-hexadecimal first character gives 0 and a non-hexadecimal second one keeps the first
  // digit alone: "7F" gives 127, "AZ" gives 10, "ZA" gives 0.
  int high = hexValue(first);
  if (high < 0) return 0;
  int low = hexValue(second);
  return static_cast<uint8_t>(low < 0 ? high : high * 16 + low);
}

}  // namespace

// The rows in file order, viewing static storage, so the span stays valid for the whole run.
std::span<const SettingField> settingFields() { return fields; }

// Group and key both match without regard to letter case; the group is needed because the input
// and output groups each hold a `Format` key.
const SettingField* findSettingField(const std::string& group, const std::string& key) {
  for (const SettingField& field : fields)
    if (strcasecmp(field.group, group.c_str()) == 0 && strcasecmp(field.key, key.c_str()) == 0) return &field;
  // Linear over the whole table; nullptr when no row has that group and key.
  return nullptr;
}

// The first row whose reference equals the given one, whatever its group; nullptr for a member no
// row names.
const SettingField* settingFieldOf(FieldRef field) {
  for (const SettingField& row : fields)
    if (row.field == field) return &row;
  return nullptr;
}

// The 8-bit member is tried first, then the 32-bit one, then the float one, truncated toward zero,
// so a gamma of 1.9 reads as 1.
int32_t fieldNumber(FieldRef field, const Settings& record) {
  if (field.small) return record.*field.small;
  if (field.number) return record.*field.number;
  if (field.real) return static_cast<int32_t>(record.*field.real);
  // A reference to a text member, or to nothing, reads as 0.
  return 0;
}

// Every numeric member the reference holds is written; the 64-bit value lets a whole strtoll
// result through, and 200 written to an 8-bit member reads back as -56.
void setFieldNumber(FieldRef field, int64_t value, Settings& record) {
  // Fields keep only their own width of the number: two's-complement cut.
  if (field.small) record.*field.small = static_cast<int8_t>(static_cast<uint8_t>(value & 0xFF));
  // 4294967297 becomes 1 and 2147483648 becomes -2147483648.
  if (field.number) record.*field.number = static_cast<int32_t>(static_cast<uint32_t>(value & 0xFFFFFFFF));
  // The float member gets the value converted, with no cut to a width.
  if (field.real) record.*field.real = static_cast<float>(value);
}

// The text member is dereferenced unchecked, so callers test field.text first, as defaultSettings
// and readField do.
std::string& fieldText(FieldRef field, Settings& record) { return record.*field.text; }
const std::string& fieldText(FieldRef field, const Settings& record) { return record.*field.text; }

// Sets the flag from its four inputs, so it never disagrees with them once this runs.
void deriveColourCorrection() {
  // The exact float comparison makes any gamma other than 1.0f count: 1.0001 turns the correction
  // on.
  settings.doImageColorCorrection = settings.imageBrightness != 0 || settings.imageContrast != 0 ||
                                    settings.imageGamma != 1.0f || settings.imageInvert != 0;
}

// Half the room left over when the window fits: a 510-pixel window on a 1920-pixel desktop gives
// 705. A window as large as the desktop or larger, and so any zero desktop size, gives 100.
int32_t centredPosition(int32_t windowSize, int32_t desktopSize) {
  return windowSize < desktopSize ? (desktopSize - windowSize) / 2 : 100;
}

// Starts from a value-initialised record, so members without a row are zero or empty, then writes
// each row's default through the member it names.
Settings defaultSettings(bool forCommandLine, DesktopSize desktop) {
  Settings record{};
  for (const SettingField& row : fields) {
    // Text defaults go in as strings, real ones as floats (gamma 1 becomes 1.0f), and all others
    // through setFieldNumber, so they are cut to their member's width.
    if (row.field.text)
      fieldText(row.field, record) = row.defaultText;
    else if (row.field.real)
      record.*row.field.real = static_cast<float>(row.defaultNumber);
    else
      setFieldNumber(row.field, row.defaultNumber, record);
  }
  // Both dates take the same moment, narrowed to 32 bits.
  int32_t now = static_cast<int32_t>(localSecondsNow());
  record.updateDate = now;
  record.customTimestamp = now;
  // Overrides the table's 1: off for the command line, on for the desktop application.
  record.keepAspectRatio = forCommandLine ? 0 : 1;
  // front() needs both extension lists to hold at least one entry.
  record.inputFormat = inputExtensionList().front();
  record.outputFormat = outputExtensionList().front();
  // Centres the default 510 by 260 window; loadConfiguration then sets 100, 100 itself before
  // reading a file that exists.
  record.x = centredPosition(record.width, desktop.width);
  record.y = centredPosition(record.height, desktop.height);
  return record;
}

// Every field goes back to its default except the configuration path, moved out and back so that a
// path built by configurationPath survives the reset.
void resetSettings(bool forCommandLine, DesktopSize desktop) {
  std::string kept = std::move(settings.configurationPath);
  settings = defaultSettings(forCommandLine, desktop);
  settings.configurationPath = std::move(kept);
}

Colour colourFromHex(const std::string& text) {
  // Six characters, however many bytes they take.
  std::u32string c = utf8Characters(text);
  // Any other length gives black: "FFF" and "FF00001" both give {0, 0, 0}.
  if (c.size() != 6) return {0, 0, 0};
  // Each pair is read on its own, so "FF00GG" gives {255, 0, 0} and "FZ0000" gives a red of 15; a
  // non-ASCII character counts as no digit.
  return {hexPair(c[0], c[1]), hexPair(c[2], c[3]), hexPair(c[4], c[5])};
}

// Two upper-case digits per channel, so {255, 0, 16} gives "FF0010", which colourFromHex reads
// back as the same colour.
std::string colourToHex(Colour colour) {
  char buffer[8];
  snprintf(buffer, sizeof buffer, "%02X%02X%02X", colour.red, colour.green, colour.blue);
  return buffer;
}
