/*
 * Implements each job check as a function that returns a Check value. An empty Check means the
 * check passed; otherwise problem() builds one from the Problem code, the value to name, a cause
 * text and, optionally, the setting at fault. Numeric checks read the shared settings record and
 * compare it against the minimum and maximum of that field's editing description, so they enforce
 * the same ranges the editing controls offer. Causes are plain texts built with decimal and
 * shortest, or taken from notRegularFileCause and notFolderCause.
 */
#include "batch/checks.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "batch/job_state.h"
#include "engine/watermark.h"
#include "formats/catalogue.h"
#include "platform/files.h"
#include "settings/choices.h"
#include "settings/format_settings.h"
#include "settings/settings.h"
#include "text/text.h"

namespace {

Check problem(Problem found, std::string argument, std::string cause, FieldRef setting = {}) {
  return {found, std::move(argument), std::move(cause), setting};
}

// The field's value within the range of its editing controls, or the
// problem: "101 lies outside -100..100".
Check inRange(Problem found, int32_t Settings::*field, std::string argument = "") {
  const FieldEditing& editing = settingFieldOf(field)->editing;
  int32_t value = settings.*field;
  // Both ends are allowed: with a range of -100..100, both -100 and 100 pass and 101 fails.
  if (value >= editing.minimum && value <= editing.maximum) return {};
  return problem(found, std::move(argument),
                 decimal(value) + " lies outside " + decimal(editing.minimum) + ".." + decimal(editing.maximum), field);
}

// A number as short as it reads back the same: "0.009", "10".
std::string shortest(float value) {
  char text[32];
  // to_chars without a precision writes the shortest form that reads back as the same float. The
  // 32-character buffer leaves room for any such form.
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Why no file of positive size lies at the path.
std::string noFileCause(const std::string& path) {
  std::string cause = notRegularFileCause(path);
  // Called only after the size test has failed. An empty cause means a regular file is there, so
  // the failure is its size.
  return cause.empty() ? "empty file" : cause;
}

}  // namespace

Check checkConversionType(const std::string& extension) {
  if (isOutputFormat(extension)) return {};
  return problem(Problem::InvalidConversionType, extension,
                 "not an output format (" + joinText(outputExtensionList(), ", ") + ")");
}

Check checkFormatValues(const std::string& extension) {
  const OutputFormatSettings* format = outputFormatSettingsOf(extension);
  // A format with no settings record of its own has nothing to check and passes.
  if (!format) return {};
  int32_t depth = settings.*format->bitsPerPixel;
  if (!isValidBitDepth(extension, depth)) {
    // The cause lists 0 first, then every depth bitDepthsOf gives for the format, in that order.
    std::vector<std::string> depths = {"0 for auto"};
    for (int known : bitDepthsOf(extension)) depths.push_back(decimal(known));
    return problem(Problem::InvalidBitDepth, extension,
                   decimal(depth) + " is not a bit depth of " + extension + " files (" + joinText(depths, ", ") + ")",
                   format->bitsPerPixel);
  }
  // Quality is checked only once the bit depth has passed, and only for formats that have a
  // quality field; the extension becomes the argument.
  return format->quality ? inRange(Problem::InvalidQuality, format->quality, extension) : Check{};
}

Check checkInputFile(const std::string& path) {
  // Any size of 0 or below fails, and noFileCause supplies the reason.
  return fileSize(path) > 0 ? Check{} : problem(Problem::InvalidInputFile, path, noFileCause(path));
}

Check checkInputSet() { return inputSet.empty() ? problem(Problem::EmptyInputFiles, "", "no input file") : Check{}; }

Check checkOutputFolderStays(const std::string& folder) {
  // Only the first two characters are compared, so "..abc" is refused while "a/../b" and a
  // one-character name pass.
  if (folder.compare(0, 2, "..") != 0) return {};
  return problem(Problem::IncorrectOutputFolder, folder, "a relative output folder may not begin with \"..\"");
}

Check checkOutputFolder(const std::string& folder) {
  // The empty test comes first, so an empty name gets its own problem and cause rather than a
  // file-system one.
  if (folder.empty()) return problem(Problem::EmptyOutputFolder, "", "no output folder");
  std::string cause = notFolderCause(folder);
  return cause.empty() ? Check{} : problem(Problem::InvalidOutputFolder, folder, cause);
}

Check checkResizeSizes() {
  if (!settings.doImageResize) return {};
  // Only 0 is refused; the stage leaves a picture alone for other sizes it cannot use.
  const char* cause = "0 is no size to resize to";
  // Width is tested before height, so when both are 0 only InvalidWidth is reported.
  if (settings.imageWidth == 0) return problem(Problem::InvalidWidth, "", cause, &Settings::imageWidth);
  if (settings.imageHeight == 0) return problem(Problem::InvalidHeight, "", cause, &Settings::imageHeight);
  return {};
}

Check checkColourRanges() {
  if (!settings.doImageColorCorrection) return {};
  // Brightness, then contrast, then gamma: the first failure is the one returned.
  if (Check found = inRange(Problem::InvalidBrightness, &Settings::imageBrightness)) return found;
  if (Check found = inRange(Problem::InvalidContrast, &Settings::imageContrast)) return found;
  // The range is held in hundredths; compared as floats, both ends allowed.
  const FieldEditing& gamma = settingFieldOf(&Settings::imageGamma)->editing;
  // For instance, a stored range of 10..300 with a scale of 100 would be compared as 0.1..3.
  float lowest = static_cast<float>(gamma.minimum) / static_cast<float>(gamma.scale);
  float highest = static_cast<float>(gamma.maximum) / static_cast<float>(gamma.scale);
  float value = settings.imageGamma;
  // NaN fails every comparison, so without this test it would fall through to the out-of-range
  // message; here it gets its own cause.
  if (std::isnan(value)) return problem(Problem::InvalidGamma, "", "not a number", &Settings::imageGamma);
  if (value >= lowest && value <= highest) return {};
  std::string range = shortest(lowest) + ".." + shortest(highest);
  return problem(Problem::InvalidGamma, "", shortest(value) + " lies outside " + range, &Settings::imageGamma);
}

Check checkWatermarkFont() {
  if (settings.doWatermark != watermarkText) return {};
  std::string cause;
  // cause is filled by the loader's reason when loading fails. A successful load leaves the font
  // loaded for the run that follows.
  if (loadWatermarkFont(settings, &cause)) return {};
  return problem(Problem::InvalidWatermarkFont, settings.font, cause, &Settings::font);
}

Check checkWatermarkPicture() {
  if (settings.doWatermark != watermarkPicture) return {};
  // A missing name is reported on its own, before any file test.
  if (settings.image.empty()) return problem(Problem::EmptyWatermarkImage, "", "no picture named", &Settings::image);
  if (fileSize(settings.image) > 0) return {};
  return problem(Problem::InvalidWatermarkImage, settings.image, noFileCause(settings.image), &Settings::image);
}

Check checkProfileFile(const std::string& path) {
  // Only a regular file: a device or a pipe would never end or never come.
  // An empty path names nothing: "No such file or directory".
  std::string cause = notRegularFileCause(path);
  return cause.empty() ? Check{} : problem(Problem::InvalidProfile, path, cause);
}
