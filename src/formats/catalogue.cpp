/*
 * Holds fixed tables of input and output formats and, once the build calls have run, the
 * catalogues and accepted list the rest of the program queries. buildInputCatalogue must run
 * before collectAcceptedExtensions, which keeps only rows of the families in inputFamilies, and
 * buildOutputCatalogue before any lookup by output extension, since until then lookups find
 * nothing. From these it makes open-file dialog filters, case-free pattern versions of them, and
 * each output format's bit depths.
 */
#include "formats/catalogue.h"
#include "text/paths.h"

#include <algorithm>
#include <cstdlib>

#include "i18n/language_table.h"
#include "platform/clock.h"
#include "text/text.h"

namespace {

// One readable extension: family groups extensions under one entry of inputFamilies, and
// description names its filter entry.
struct InputFormat {
  const char* extension;
  const char* family;
  const char* description;
};

// One writable format; bitDepths is a comma-separated list in rising order, which nearestBitDepth
// depends on.
struct OutputFormat {
  const char* extension;
  const char* description;
  const char* bitDepths;
};

// Rows in the order the input table enumerates them; within the JPEG family
// that order (jpeg, jpe, jpg, jif) shows in the accepted list and the filter.
// clang-format off
const InputFormat inputTable[] = {
    {"bmp", "bmp", "Windows or OS/2 Bitmap"}, {"rle", "bmp", "Windows or OS/2 Bitmap"},
    {"dib", "bmp", "Windows or OS/2 Bitmap"}, {"dds", "dds", "DirectDraw Surface File"},
    {"emf", "emf", "Enhanced Metafile Format"}, {"emz", "emf", "Enhanced Metafile Format"},
    {"gif", "gif", "GIF File"}, {"hdr", "hdr", "High Dynamic Range File"},
    {"hdri", "hdr", "High Dynamic Range File"}, {"ico", "ico", "Windows Icon"},
    {"jpeg", "jpg", "JPEG File"}, {"jpe", "jpg", "JPEG File"},
    {"jpg", "jpg", "JPEG File"}, {"jif", "jpg", "JPEG File"},
    {"pcd", "pcd", "Kodak PhotoCD File"}, {"pcd1", "pcd", "Kodak PhotoCD File"},
    {"pcds", "pcd", "Kodak PhotoCD File"}, {"ppcd", "pcd", "Kodak PhotoCD File"},
    {"pcx", "pcx", "ZSoft Paintbrush File"}, {"pic", "pic", "Macintosh PICT"},
    {"pict", "pic", "Macintosh PICT"}, {"pct", "pic", "Macintosh PICT"},
    {"png", "png", "Portable Network Graphics"}, {"psd", "psd", "Adobe Photoshop File"},
    {"tga", "tga", "Truevision Targa"}, {"targa", "tga", "Truevision Targa"},
    {"tiff", "tiff", "Tagged Image File Format"}, {"tif", "tiff", "Tagged Image File Format"},
    {"wmf", "wmf", "Windows Metafile Format"}, {"wmz", "wmf", "Windows Metafile Format"},
    {"apm", "wmf", "Aldus Placeable Metafile"}, {"raw", "raw", "Camera RAW Image"},
    {"raw1", "raw", "Camera RAW Image"}, {"raw2", "raw", "Camera RAW Image"},
    {"3fr", "raw", "Hasselblad Camera RAW Image"}, {"arw", "raw", "Sony Camera RAW Image"},
    {"sr2", "raw", "Sony Camera RAW Image"}, {"srf", "raw", "Sony Camera RAW Image"},
    {"bay", "raw", "Casio Camera RAW Image"}, {"bmq", "raw", "NuCore RAW Image"},
    {"cap", "raw", "Phase One Camera RAW Image"}, {"iiq", "raw", "Phase One Camera RAW Image"},
    {"eip", "raw", "Phase One Camera RAW Image"}, {"cine", "raw", "Phantom RAW Image"},
    {"cr2", "raw", "Canon Camera RAW Image"}, {"crw", "raw", "Canon Camera RAW Image"},
    {"cs1", "raw", "Capture Shop RAW Image"}, {"dc2", "raw", "Kodak Camera RAW Image"},
    {"dcr", "raw", "Kodak Camera RAW Image"}, {"drf", "raw", "Kodak Camera RAW Image"},
    {"dsc", "raw", "Kodak Camera RAW Image"}, {"k25", "raw", "Kodak Camera RAW Image"},
    {"kc2", "raw", "Kodak Camera RAW Image"}, {"kdc", "raw", "Kodak Camera RAW Image"},
    {"dcs", "raw", "Kodak Camera RAW Image"}, {"dng", "raw", "Adobe Digital Negative Image"},
    {"erf", "raw", "Epson Camera RAW Image"}, {"fff", "raw", "Imacon Camera RAW Image"},
    {"ia", "raw", "Sinar RAW Image"}, {"sti", "raw", "Sinar RAW Image"},
    {"mdc", "raw", "Minolta Camera RAW Image"}, {"mrw", "raw", "Minolta Camera RAW Image"},
    {"mef", "raw", "Mamiya Camera RAW Image"}, {"mos", "raw", "Mamiya Camera RAW Image"},
    {"nef", "raw", "Nikon Camera RAW Image"}, {"nrw", "raw", "Nikon Camera RAW Image"},
    {"orf", "raw", "Olympus Camera RAW Image"}, {"pef", "raw", "Pentax Camera RAW Image"},
    {"ptx", "raw", "Pentax Camera RAW Image"}, {"pxn", "raw", "Logitech Camera RAW Image"},
    {"qtk", "raw", "Apple Quicktake Camera RAW Image"}, {"raf", "raw", "Fuji Camera RAW Image"},
    {"rdc", "raw", "Digital Foto Maker RAW Image"}, {"rw2", "raw", "Panasonic Camera RAW Image"},
    {"rwz", "raw", "Rawzor Camera RAW Image"}, {"x3f", "raw", "Sigma Camera RAW Image"},
    {"ari", "raw", "ARRI RAW Image"}, {"r3d", "raw", "RED RAW Image"},
    {"rwl", "raw", "Leica Camera RAW Image"},
};
// clang-format on

// clang-format off
const OutputFormat outputTable[] = {
    {"bmp", "Windows or OS/2 Bitmap", "1,4,8,16,24,32"},
    {"exr", "ILM OpenEXR", "96"},
    {"gif", "Graphics Interchange Format", "8"},
    {"hdr", "High Dynamic Range Image", "96"},
    {"ico", "Windows Icon", "1,4,8,16,24,32"},
    {"j2k", "JPEG-2000 Codestream", "8,24,32,48"},
    {"jng", "JPEG Network Graphics", "24,32"},
    {"jp2", "JPEG-2000 File Format", "8,24,32,48"},
    {"jpg", "JPEG File Format", "8,24"},
    {"jxr", "JPEG XR Image Format", "1,8,16,24,32,48,96"},
    {"pbm", "Portable Bitmap", "1"},
    {"pfm", "Portable Floatmap", "96"},
    {"pgm", "Portable Greymap", "8"},
    {"png", "Portable Network Graphics", "1,4,8,24,32,48"},
    {"ppm", "Portable Pixelmap", "24,48"},
    {"tga", "Truevision Targa", "8,16,24,32"},
    {"tiff", "Tagged Image File Format", "1,4,8,24,32,48,96"},
    {"wbmp", "Wireless Bitmap", "1"},
    {"webp", "Google WebP Image Format", "24,32"},
    {"xpm", "X11 Pixmap Format", "24"},
    {"psd", "Adobe Photoshop", "32"},
    {"dds", "DirectDraw Surface", "32"},
    {"pcx", "ZSoft Paintbrush", "24"},
};
// clang-format on

// The formats this system reads and writes.
const std::vector<std::string> inputFamilies = {"jpg"};
// Only these are output formats to isOutputFormat, whatever outputTable lists; bmp has a row but
// is not one.
const std::vector<std::string> outputFormats = {"pcx"};

// The catalogue as the faces see it once built.
std::vector<const InputFormat*> inputCatalogue;
// Pointers into the static tables, empty until the build calls fill them.
std::vector<const OutputFormat*> outputCatalogue;
// Extensions of the families in inputFamilies, in family then table order; empty until
// collectAcceptedExtensions runs.
std::vector<std::string> accepted;

// Linear search over the built catalogue, not the table, so it returns null before
// buildInputCatalogue.
const InputFormat* findInput(const std::string& extension) {
  for (const InputFormat* row : inputCatalogue)
    if (extension == row->extension) return row;
  return nullptr;
}

// Like findInput, over the output catalogue; null before buildOutputCatalogue.
const OutputFormat* findOutput(const std::string& extension) {
  for (const OutputFormat* row : outputCatalogue)
    if (extension == row->extension) return row;
  return nullptr;
}

}  // namespace

const std::vector<std::string>& inputExtensionList() { return inputFamilies; }

const std::string& randomInputExtension() {
  // The index comes from randomBetween over 0 to one less than the family count.
  return inputFamilies[randomBetween(0, static_cast<int32_t>(inputFamilies.size()) - 1)];
}
const std::vector<std::string>& outputExtensionList() { return outputFormats; }

void buildInputCatalogue() {
  // Clearing first lets a second call rebuild without duplicates.
  inputCatalogue.clear();
  for (const InputFormat& row : inputTable) inputCatalogue.push_back(&row);
}

void buildOutputCatalogue() {
  outputCatalogue.clear();
  for (const OutputFormat& row : outputTable) outputCatalogue.push_back(&row);
}

void collectAcceptedExtensions() {
  accepted.clear();
  // The outer loop is over families, so with "jpg" accepted is jpeg, jpe, jpg, jif, the table's
  // order within the family.
  for (const std::string& family : inputFamilies)
    for (const InputFormat* row : inputCatalogue)
      if (family == row->family) accepted.push_back(row->extension);
}

const std::vector<std::string>& acceptedExtensions() { return accepted; }

bool isAcceptedInputFile(const std::string& path) {
  std::string extension = toLowerAscii(pathExtension(path));
  // The extension is lowered before comparison, so its case does not matter; an empty one is
  // refused.
  return !extension.empty() && std::find(accepted.begin(), accepted.end(), extension) != accepted.end();
}

namespace {

using Descriptions = std::vector<std::pair<std::string, std::string>>;

// An open-file dialog's filter: "All Supported Files" with the given
// patterns, one entry per description with its own, then "All Files".
std::string fileFilter(const std::string& allPatterns, const Descriptions& byDescription) {
  // Fields are joined by '|': description, patterns, and so on, ending with All Files and *.*; the
  // two fixed labels come through lookupText.
  std::string filter = lookupText("Dialog", "All Supported Files") + "|" + allPatterns + "|";
  for (const auto& [description, patterns] : byDescription) filter += description + "|" + patterns + "|";
  return filter + lookupText("Dialog", "All Files") + " (*.*)|*.*";
}

}  // namespace

std::string inputFileFilter() {
  // Descriptions in the order they first appear, each with its patterns,
  // the newest pattern first.
  std::string allPatterns;
  Descriptions byDescription;
  // Walks accepted, so the catalogue must be built and collected first; an extension missing from
  // the catalogue is skipped.
  for (const std::string& extension : accepted) {
    const InputFormat* row = findInput(extension);
    if (!row) continue;
    std::string pattern = "*." + extension;
    allPatterns += pattern + ";";
    auto entry = std::find_if(byDescription.begin(), byDescription.end(),
                              [&](const auto& e) { return e.first == row->description; });
    // Each later pattern of a description is put in front, so jpeg, jpe, jpg, jif give
    // "*.jif;*.jpg;*.jpe;*.jpeg" for JPEG File while allPatterns keeps accepted order.
    if (entry == byDescription.end())
      byDescription.emplace_back(row->description, pattern);
    else
      entry->second = pattern + ";" + entry->second;
  }
  // Drops the trailing ';' left by the loop; nothing is dropped when no extension was accepted.
  if (!allPatterns.empty()) allPatterns.pop_back();
  return fileFilter(allPatterns, byDescription);
}

std::string watermarkImageFilter() {
  // A fixed list, apart from the catalogues, so it works before any build call.
  const Descriptions formats = {{"Portable Network Graphics", "*.png"},
                                {"Windows or OS/2 Bitmap", "*.bmp;*.rle;*.dib"},
                                {"JPEG File", "*.jpg;*.jpeg;*.jpe;*.jif"}};
  std::string allPatterns;
  // Separators go only between lists, giving "*.png;*.bmp;*.rle;*.dib;*.jpg;*.jpeg;*.jpe;*.jif".
  for (const auto& format : formats) allPatterns += (allPatterns.empty() ? "" : ";") + format.second;
  return fileFilter(allPatterns, formats);
}

std::string anyCaseFilter(const std::string& filter) {
  // Only odd fields change; descriptions pass through as they are.
  std::vector<std::string> fields = splitText(filter, '|');
  // Descriptions and pattern lists take turns.
  for (size_t i = 1; i < fields.size(); i += 2) {
    std::vector<std::string> patterns = splitText(fields[i], ';');
    for (std::string& pattern : patterns) {
      // The "*.*" of All Files becomes "*", which in bracket-style glob patterns also matches
      // names without a dot.
      if (pattern == "*.*") {
        pattern = "*";
        continue;
      }
      std::string anyCase;
      // Each character with two cases becomes a bracket pair: "*.jpg" becomes "*.[jJ][pP][gG]",
      // while '*' and '.' stay as they are.
      for (char c : pattern) {
        std::string lower = toLowerAscii(std::string(1, c)), upper = toUpperAscii(std::string(1, c));
        anyCase += lower == upper ? lower : "[" + lower + upper + "]";
      }
      pattern = anyCase;
    }
    fields[i] = joinText(patterns, ";");
  }
  return joinText(fields, "|");
}

std::vector<int> bitDepthsOf(const std::string& extension) {
  std::vector<int> depths;
  const OutputFormat* row = findOutput(extension);
  // Unknown or not yet catalogued extensions have no depths.
  if (!row) return depths;
  // strtol reads each entry in base 10; "8,24" gives 8 and 24.
  for (const std::string& entry : splitText(row->bitDepths, ','))
    depths.push_back(static_cast<int>(strtol(entry.c_str(), nullptr, 10)));
  return depths;
}

bool isValidBitDepth(const std::string& extension, int depth) {
  // Zero is accepted for any extension, even one with no row.
  if (depth == 0) return true;
  std::vector<int> depths = bitDepthsOf(extension);
  return std::find(depths.begin(), depths.end(), depth) != depths.end();
}

int nearestBitDepth(const std::string& extension, int depth) {
  std::vector<int> depths = bitDepthsOf(extension);
  if (depths.empty()) return 0;
  // The first listed depth at or above the request, else the last; for jpg's 8 and 24, 16 gives 24
  // and 32 gives 24 too, and an extension with no depths gives 0.
  for (int candidate : depths)
    if (candidate >= depth) return candidate;
  return depths.back();
}

bool isOutputFormat(const std::string& extension) {
  return std::find(outputFormats.begin(), outputFormats.end(), extension) != outputFormats.end();
}

std::string formatLabel(const std::string& extension, bool withDescription) {
  std::string label = toUpperAscii(extension);
  // The description is added only when the output catalogue has the extension: "pcx" gives "PCX
  // (ZSoft Paintbrush)".
  if (withDescription)
    if (const OutputFormat* row = findOutput(extension)) label += std::string(" (") + row->description + ")";
  return label;
}
