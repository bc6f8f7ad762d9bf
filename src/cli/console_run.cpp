#include "cli/console_run.h"

#include <cstring>
#include <span>
#include <vector>

#include "batch/checks.h"
#include "batch/job_state.h"
#include "batch/worker.h"
#include "cli/long_options.h"
#include "formats/catalogue.h"
#include "i18n/language_table.h"
#include "platform/console.h"
#include "settings/choices.h"
#include "settings/format_settings.h"
#include "settings/settings.h"
#include "text/numbers.h"
#include "text/paths.h"
#include "text/text.h"

namespace {

// A field as the settings report shows it: text as stored, a choice by its
// keyword, the gamma with two decimals, any other number in decimal.
std::string shown(FieldRef field, const ChoiceList* choices = nullptr) {
  if (field.text) return fieldText(field);
  if (field.real) return fixedText(settings.*field.real, 2);
  if (!choices) choices = settingFieldOf(field)->editing.choices;
  return choices ? keywordText(*choices, fieldNumber(field)) : decimal(fieldNumber(field));
}

// The console's words for a problem, after "Error: ".
std::string errorText(const Check& check) {
  switch (check.problem) {
    case Problem::InvalidInputFile:
      return "Invalid input file";
    case Problem::IncorrectOutputFolder:
      return "Incorrect output folder";
    case Problem::EmptyOutputFolder:
    case Problem::InvalidOutputFolder:
      return "Invalid output folder";
    case Problem::InvalidConversionType:
      return "Invalid conversion type";
    case Problem::InvalidBitDepth:
      return "Invalid " + check.argument + "-bpp value";
    case Problem::InvalidQuality:
      return "Invalid " + check.argument + "-quality value";
    case Problem::InvalidWidth:
      return "Invalid width value";
    case Problem::InvalidHeight:
      return "Invalid height value";
    case Problem::InvalidBrightness:
      return "Invalid brightness value";
    case Problem::InvalidContrast:
      return "Invalid contrast value";
    case Problem::InvalidGamma:
      return "Invalid gamma value";
    case Problem::InvalidWatermarkFont:
      return "Invalid watermark font";
    case Problem::EmptyWatermarkImage:
    case Problem::InvalidWatermarkImage:
      return "Invalid watermark image";
    case Problem::InvalidProfile:
      return "Invalid profile file";
    case Problem::EmptyInputFiles:
    case Problem::None:
      break;
  }
  return "";
}

// What a failed check concerns, for its line on standard error: the
// option and its value, or the path alone where the value is a path the
// user gave as such ("photo.jpg", or the output folder made from it).
std::string subjectOf(const Check& check, bool outputGiven) {
  switch (check.problem) {
    case Problem::InvalidInputFile:
      return check.argument;
    case Problem::IncorrectOutputFolder:
    case Problem::InvalidOutputFolder:
      return outputGiven ? "--output: " + check.argument : check.argument;
    case Problem::InvalidConversionType:
      return "--conversion: " + check.argument;
    case Problem::InvalidWatermarkFont:
    case Problem::InvalidWatermarkImage:
      return optionNameOf(check.setting) + ": " + check.argument;
    default:
      return optionNameOf(check.setting);
  }
}

// Prints the run's lines; errors whatever the quiet flag says, each with
// its cause on standard error.
struct Reporter {
  bool quiet;
  bool debug;
  bool outputGiven = false;  // the output folder came from "-o", not from the input path
  void progressLine(const std::string& text) const {
    if (!quiet) printLine(text);
  }
  void report(const std::string& text) const {
    if (debug) printLine(text);
  }
  void report(const std::string& label, FieldRef field, const ChoiceList* choices = nullptr) const {
    if (debug) printLine(label + shown(field, choices));
  }
  bool failed(const Check& check) const {
    if (!check) return false;
    printLine("Error: " + errorText(check));
    printDiagnostic(subjectOf(check, outputGiven) + ": " + check.cause);
    return true;
  }
};

// The extension of the input path, by a stricter rule than file names
// elsewhere: none after a blank or a folder separator, and none for a name
// that only begins with a dot.
bool hasExtension(const std::string& path) {
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot == 0) return false;
  if (path.find_first_of(" /\\", dot) != std::string::npos) return false;
  return path[dot - 1] != '/' && path[dot - 1] != '\\';
}

// The input format's lines, then the output format's lines and checks.
bool formatFailed(const Reporter& out) {
  if (const InputFormatSettings* input = inputFormatSettingsOf(job.inputFormat))
    for (const FormatField& field : input->fields) out.report(reportLabelOf(field), field.field, field.reportChoices);
  const OutputFormatSettings* output = outputFormatSettingsOf(job.outputExtension);
  if (!output) return false;
  out.report(settingFieldOf(output->bitsPerPixel)->key + std::string(": "), output->bitsPerPixel);
  if (output->quality) out.report(settingFieldOf(output->quality)->key + std::string(": "), output->quality);
  if (output->compression)
    out.report(settingFieldOf(output->compression)->key + std::string(": "), output->compression);
  for (const FormatField& field : output->more) out.report(reportLabelOf(field), field.field, field.reportChoices);
  return out.failed(checkFormatValues(job.outputExtension));
}

// Whether the report shows a field's line: while its own condition holds,
// or else while its control would be enabled.
bool reportedNow(const SettingField& row) {
  FieldRef when = row.editing.enabledBy;
  EnablingValues values = row.editing.enabledWhen;
  if (row.report.when) {
    when = row.report.when;
    values = row.report.values;
  }
  if (!when) return true;
  int32_t value = fieldNumber(when);
  if (settingFieldOf(when)->kind == FieldKind::Flag) value = value != 0;
  return values.contains(value);
}

// The lines of a group's reported fields in the table's order. A failed
// check stops the report right after the line of the value it refuses, or
// at the group's end; true when it did.
bool groupFailed(const Reporter& out, const char* group, const Check& check = {}) {
  std::span<const SettingField> rows = settingFields();
  for (size_t i = 0; i < rows.size(); i++) {
    if (strcmp(rows[i].group, group) != 0 || !rows[i].report.label || rows[i].report.joined) continue;
    if (!reportedNow(rows[i])) continue;
    std::string line = rows[i].report.label + shown(rows[i].field);
    bool refused = check.setting == rows[i].field;
    for (size_t j = i + 1; j < rows.size() && rows[j].report.joined; j++) {
      line += rows[j].report.label + shown(rows[j].field);
      refused = refused || check.setting == rows[j].field;
    }
    out.report(line);
    if (refused && out.failed(check)) return true;
  }
  return out.failed(check);
}

// The stages' lines, then the check of the watermark they name.
bool stagesFailed(const Reporter& out) {
  return groupFailed(out, transformGroup, checkResizeSizes()) ||
         groupFailed(out, adjustmentGroup, checkColourRanges()) || groupFailed(out, frameGroup) ||
         groupFailed(out, watermarkGroup) || out.failed(checkWatermarkFont()) || out.failed(checkWatermarkPicture());
}

// The worker on its own thread, waited for; 0 when it could not start.
int32_t runWorker() {
  std::string cause;
  if (startRun(settings, &cause)) return finishRun();
  printDiagnostic(job.inputPath + ": " + cause);
  return 0;
}

// Whether the extension marks a list of file names, which the console does not read.
bool isFileList(const std::string& extension) { return extension == "txt" || extension == "lst"; }

// Why the input path was not added to the input set.
std::string notImportedCause(const std::string& extension) {
  if (isFileList(extension)) return "file lists are not read";
  std::vector<std::string> accepted;
  for (const std::string& known : acceptedExtensions()) accepted.push_back("." + known);
  return "not a JPEG file name (" + joinText(accepted, ", ") + ")";
}

}  // namespace

bool runConsoleConversion(bool quiet) {
  Reporter out{quiet, job.runMode == "DEBUG"};
  out.progressLine(lookupText("General", "Preparing"));
  out.report("Input: " + job.inputRoot);
  if (!hasExtension(job.inputRoot)) {
    out.failed({Problem::InvalidInputFile, job.inputRoot, "no extension in the file name"});
    job.inputRoot.clear();
    return false;
  }
  job.inputPath = job.inputRoot;
  job.inputRoot.clear();
  if (out.failed(checkInputFile(job.inputPath))) return false;

  out.outputGiven = !job.outputFolder.empty();
  if (!out.outputGiven) job.outputFolder = folderPart(job.inputPath);
  out.report("Output: " + job.outputFolder);
  if (out.failed(checkOutputFolderStays(job.outputFolder))) return false;
  // A relative output folder lies in the program's folder, not the current one.
  if (job.outputFolder[0] != '/') {
    if (job.outputFolder.compare(0, 2, "./") == 0) job.outputFolder.erase(0, 2);
    job.outputFolder = job.programFolder + job.outputFolder;
  }
  if (job.outputFolder.back() != '/') job.outputFolder += "/";
  if (out.failed(checkOutputFolder(job.outputFolder))) return false;

  if (job.inputFormat.empty()) job.inputFormat = inputExtensionList().front();
  if (job.outputExtension.empty()) job.outputExtension = outputExtensionList().front();
  out.report("Conversion: " + job.outputExtension);
  if (out.failed(checkConversionType(job.outputExtension))) return false;

  // The output files' lines come with no check.
  if (formatFailed(out) || stagesFailed(out) || groupFailed(out, advancedGroup)) return false;
  prepareOutputFormat(settings);

  out.progressLine(lookupText("General", "Importing"));
  std::string extension = toLowerAscii(pathExtension(job.inputPath));
  int added = !isFileList(extension) && acceptInputFile(job.inputPath) ? 1 : 0;
  out.progressLine(fillPlaceholders(lookupText("Msg", "Import complete"), decimal(added)));
  if (added == 0) {
    printLine(lookupText("Msg", "Conversion is not complete"));
    printLine(lookupText("Msg", "Empty input files"));
    printDiagnostic(job.inputPath + ": " + notImportedCause(extension));
    return false;
  }

  out.progressLine(lookupText("General", "Converting"));
  int32_t converted = runWorker();
  if (converted == 0) {
    printLine(lookupText("Msg", "Conversion is not complete"));
    return false;
  }
  out.progressLine(lookupText("Msg", "Conversion complete"));
  out.progressLine(fillPlaceholders(lookupText("Msg", "Files converted"), decimal(converted), decimal(added)));
  return true;
}
