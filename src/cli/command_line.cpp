/*
 * Turns the console parameters into either an exit status or a hand-off to the desktop program.
 * runCommandLine first looks at the first parameter for version, help and the desktop-only
 * switches. scanParameters then walks every parameter once. It writes the input, output and
 * conversion values into the shared job state and passes every other option to applyLongOption,
 * which writes the settings. A refused value or profile stops the scan at once, with a diagnostic
 * on standard error. Only when an input option was seen does the console conversion run, and the
 * exit status then tells whether anything was converted.
 */
#include "cli/command_line.h"

#include "batch/job_state.h"
#include "batch/start_up.h"
#include "cli/console_run.h"
#include "cli/long_options.h"
#include "cli/unknown_options.h"
#include "formats/catalogue.h"
#include "i18n/language_table.h"
#include "platform/console.h"
#include "platform/files.h"
#include "text/maker.h"
#include "text/paths.h"
#include "text/product.h"
#include "text/text.h"

namespace {

// Each entry is one help line; printHelp fills the placeholders line by line, so any line may use
// either of them.
const char* const helpTextLines[] = {
    " ",
    "Usage: %s1% -i <filename> [options]",
    " ",
    "  %s1% -i example.%s2%",
    "  %s1% -i /tmp/example.%s2%",
    "  %s1% -i /tmp/example.%s2% -o /tmp/converted",
    "  %s1% -i /tmp/example.%s2% -o /tmp/converted --jpg-quality=95",
    " ",
    "Options:",
    " ",
    "  -h, -?, --help            Display this help and exit",
    "  -i FILE, --input=FILE     Set input file",
    "  -o PATH, --output=PATH    Set output folder",
    "  -c STR, --conversion=STR  Set output extension, STR = (jpg | bmp | ...)",
    " ",
    "Advanced options:",
    " ",
    "  --width=NUM               Set output image width",
    "  --height=NUM              Set output image height",
    "  --filename-mask=STR       Define output filename format",
    "  --flip-horizontal         Flip output image horizontally",
    "  --flip-vertical           Flip output image vertically",
    "  --brightness=NUM          Set output image brightness, NUM = -100..100",
    "  --contrast=NUM            Set output image contrast, NUM = -100..100",
    "  --gamma=NUM               Set output image gamma, NUM = 0.01..9.99",
    "  --invert                  Invert output image",
    "  --greyscale               Greyscale output image",
    "  --profile=FILE            Set configuration file with required settings",
    "    ...                     Refer documentation for all available options",
    " ",
    "Other options:",
    " ",
    "  -q, --quiet               Don't print status messages to stdout",
    "  -d, --debug               Print debug information to stdout",
    "  -p, --pause               Pause at exit",
    "  -v, --version             Display version information and exit",
};

void printHelp() {
  std::string program = fileNamePart(programPath());
  // The shown name is the program's file name without its last extension: "convert.exe" gives
  // "convert". A dot at position 0 is kept, so a name like ".tool" is shown whole rather than
  // emptied.
  size_t dot = program.rfind('.');
  if (dot != std::string::npos && dot > 0) program.erase(dot);
  // randomInputExtension is called anew for each line, not once for the whole help.
  for (const char* line : helpTextLines) printLine(fillPlaceholders(line, program, randomInputExtension()));
}

void printBanner() {
  printLine(titleText());
  printLine(replaceIgnoringCase(ownershipNotice, "\u00A9", "(c)"));
  printLine(makerWebSite);
  printLine(" ");
}

// BadValue and BadProfile both end the run with exitParameterError; they differ only in the
// "Error: " line that runCommandLine prints.
enum class Scan { Done, BadValue, BadProfile };

// A parameter's option name as written: "--widht" of "--widht=32".
std::string writtenName(const std::string& parameter) {
  // Short options have no "=" form, so "-i" comes back whole; case is kept, unlike optionName.
  std::string written = trimmed(parameter, " ");
  return written.substr(0, written.find('='));
}

void noteUnknownOption(const std::string& parameter) {
  // Nothing is printed when commandLineNote has nothing to say about the name.
  std::string note = commandLineNote(writtenName(parameter));
  if (!note.empty()) printDiagnostic(note);
}

// The line on an option's refused value: "-i: a value is missing", "--width:
// --5: a value may not begin with "--"". A long option without "=" takes
// itself for its value.
std::string valueProblem(const std::string& parameter, const std::string& value, const std::string& refusedStart) {
  // A long option without "=" arrives with the whole parameter as its value, because optionValue
  // returns it. So "--width" is reported as missing a value rather than as beginning with "--".
  if (value.empty() || value == trimmed(parameter, " ")) return writtenName(parameter) + ": a value is missing";
  return writtenName(parameter) + ": " + value + ": a value may not begin with \"" + refusedStart + "\"";
}

Scan badShortValue(const std::string& parameter, const std::string& value) {
  printDiagnostic(valueProblem(parameter, value, "-"));
  return Scan::BadValue;
}

// The value of the input, output and conversion options: a long form
// carries it after its "=", a short form ("-i", "-o", "-c") takes the next
// parameter, which is then used up and not read as an option. False when
// the value is missing, empty or begins with "-".
bool takeShortValue(const std::vector<std::string>& parameters, size_t& i, std::string& value) {
  // For the short forms, i is advanced here to the following parameter, so the caller's loop then
  // steps past the value and never scans it as an option. Long forms keep i and read their own
  // text after "=".
  std::string name = optionName(parameters[i]);
  if (name.compare(0, 2, "--") != 0) i++;
  // Past the last parameter ("-i" at the end) the value is empty and is refused as missing. A long
  // form without "=" gets its whole text, which begins with "-" and is refused too.
  value = i < parameters.size() ? optionValue(parameters[i]) : "";
  return !value.empty() && value[0] != '-';
}

Scan scanParameters(const std::vector<std::string>& parameters, bool& quiet, bool& pause) {
  for (size_t i = 0; i < parameters.size(); i++) {
    std::string name = optionName(parameters[i]);
    std::string value;
    // Taken before takeShortValue can move i, so an error line names the option ("-i") and not the
    // value that followed it.
    std::string written = parameters[i];
    if (name == "-I" || name == "--INPUT") {
      // Set before the value is checked, so any input option marks a console run.
      job.consoleMode = 1;
      if (!takeShortValue(parameters, i, value)) return badShortValue(written, value);
      job.inputRoot = value;
    } else if (name == "-O" || name == "--OUTPUT") {
      if (!takeShortValue(parameters, i, value)) return badShortValue(written, value);
      job.outputFolder = value;
    } else if (name == "-C" || name == "--CONVERSION") {
      if (!takeShortValue(parameters, i, value)) return badShortValue(written, value);
      job.outputExtension = value;
    } else if (name == "-D" || name == "--DEBUG") {
      job.runMode = "DEBUG";
    } else if (name == "-Q" || name == "--QUIET") {
      quiet = true;
    } else if (name == "-P" || name == "--PAUSE") {
      pause = true;
    } else {
      // Every other parameter goes to the long-option table, including a bare word whose
      // optionName is empty. A bare word finds no entry there and comes back as NotAnOption.
      value = optionValue(parameters[i]);
      ProfileReport report;
      OptionResult result = applyLongOption(name, value, &report);
      // For --profile the value is the profile's path. Its unmatched keys are listed even when the
      // profile loaded.
      for (const std::string& key : report.skippedKeys) printDiagnostic(value + ": " + profileNote(key));
      switch (result) {
        case OptionResult::BadValue:
          printDiagnostic(valueProblem(parameters[i], value, "--"));
          return Scan::BadValue;
        case OptionResult::BadProfile:
          printDiagnostic(writtenName(parameters[i]) + ": " + value + ": " + report.cause);
          return Scan::BadProfile;
        case OptionResult::NotAnOption:
          // Stray words and unknown names are ignored; a misspelt option is named.
          noteUnknownOption(parameters[i]);
          break;
        case OptionResult::Applied:
          break;
      }
    }
  }
  return Scan::Done;
}

}  // namespace

std::span<const char* const> helpLines() { return helpTextLines; }

std::string optionName(const std::string& parameter) {
  std::string text = trimmed(parameter, " ");
  // Only parameters beginning with "-" have a name. Short options are not cut at "=", so
  // "-i=a.jpg" becomes "-I=A.JPG" and matches no short option, while "--Width=32" gives "--WIDTH".
  if (text.empty() || text[0] != '-') return "";
  if (text.compare(0, 2, "--") == 0) text = text.substr(0, text.find('='));
  return toUpperAscii(text);
}

std::string optionValue(const std::string& parameter) {
  std::string text = trimmed(parameter, " ");
  size_t equals = text.find('=');
  // The value starts after the first "=", so "--wm-text=a=b" yields "a=b". A short option or a
  // bare word yields its whole trimmed text.
  if (text.compare(0, 2, "--") == 0 && equals != std::string::npos) return text.substr(equals + 1);
  return text;
}

int runCommandLine(const std::vector<std::string>& parameters) {
  // With no parameters at all, control goes to the desktop program before the console start-up
  // runs.
  if (parameters.empty()) return startDesktop;
  startUp(true);

  // Help and version count only as the first parameter; later on they go through the scan like any
  // other word.
  std::string first = optionName(parameters[0]);
  if (first == "-V" || first == "--VERSION" || first == "-H" || first == "-?" || first == "--HELP") {
    setConsoleTitle(titleText());
    if (first == "-V" || first == "--VERSION")
      printLine(versionText(versionNumber));
    else
      printHelp();
    flushConsole();
    return exitSuccess;
  }

  // The uninstall window and screenshot mode belong to the desktop program.
  if (first == "-U" || first == "-T") return startDesktop;

  bool quiet = false, pause = false;
  // Parameters are applied in order, so a later option overrides an earlier one: "--width" after
  // "--profile" wins over the profile's width, and before it loses.
  Scan scan = scanParameters(parameters, quiet, pause);
  if (scan != Scan::Done) {
    setConsoleTitle(titleText());
    printLine(std::string("Error: ") +
              (scan == Scan::BadValue ? "Incorrect number of parameters" : "Invalid profile file"));
    // pause is set only if "-p" came before the parameter that stopped the scan.
    if (pause) waitForKey();
    flushConsole();
    return exitParameterError;
  }
  // Without an input option, the settings the scan wrote stay in place and control goes to the
  // desktop program.
  if (job.consoleMode == 0) return startDesktop;

  setConsoleTitle(titleText());
  if (!quiet) printBanner();
  bool converted = runConsoleConversion(quiet);
  if (pause) {
    printLine("Press any key to exit.");
    waitForKey();
  }
  flushConsole();
  // A conversion that converted nothing, or failed a check, exits with exitFailure.
  return converted ? exitSuccess : exitFailure;
}
