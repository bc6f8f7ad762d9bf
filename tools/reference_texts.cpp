/*
 * Generates the man page and the bash and zsh completion scripts from the program's own tables:
 * the help lines, the long options and the setting rows. helpEntries splits the help lines into
 * names and descriptions; these feed the man page's OPTIONS section and the bash word list. The
 * long options are grouped by the settings they set and described from their setting row, using
 * its label, range, keywords and the console default. keywordsOf, valueName, defaultShown, labelOf
 * and rangeText are also used by the HTML manual, so a change to them shows in both documents.
 */
#include "reference_texts.h"

#include <algorithm>
#include <vector>

#include "cli/command_line.h"
#include "cli/long_options.h"
#include "formats/catalogue.h"
#include "i18n/language_table.h"
#include "settings/choices.h"
#include "settings/format_settings.h"
#include "settings/settings.h"
#include "text/numbers.h"
#include "text/product.h"
#include "text/text.h"

namespace {

// An option of the help text: its names as the help shows them and what it does.
struct HelpEntry {
  // The option names as the help writes them, value names included, e.g. "-o PATH, --output=PATH".
  std::string names;
  std::string text;
};

// The help's option lines ("  -o PATH, --output=PATH    Set output folder").
std::vector<HelpEntry> helpEntries() {
  // Only trimmed lines starting with '-' and holding a double blank become entries, split at the
  // first double blank. "-o PATH, --output=PATH    Set output folder" gives names "-o PATH,
  // --output=PATH" and text "Set output folder". The list is rebuilt from the help lines on every
  // call.
  std::vector<HelpEntry> entries;
  for (const char* line : helpLines()) {
    std::string text = trimmed(line, " ");
    if (text.compare(0, 1, "-") != 0) continue;
    size_t gap = text.find("  ");
    if (gap == std::string::npos) continue;
    entries.push_back({text.substr(0, gap), trimmed(text.substr(gap), " ")});
  }
  return entries;
}

// What the help says of a long option, "" when it does not list it.
std::string helpTextOf(const std::string& longName) {
  for (const HelpEntry& entry : helpEntries()) {
    // The help names are upper-cased before the search, so longName is found only as written in
    // upper case. Only its first place in an entry is tried. It must be followed by the end, '='
    // or ',', so that "WIDTH" matches "--WIDTH=NUM" but not "--WIDTHS". end is used only after at
    // is known to be found.
    std::string names = toUpperAscii(entry.names);
    size_t at = names.find(longName);
    size_t end = at + longName.size();
    if (at != std::string::npos && (end == names.size() || names[end] == '=' || names[end] == ',')) return entry.text;
  }
  return "";
}

// roff text: backslashes and hyphens escaped, no line starting with a dot.
std::string roff(const std::string& text) {
  // A backslash becomes "\e" and a hyphen "\-", so roff prints them instead of starting an escape.
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  // Only the first character of the result is checked. A leading '.' or '\'' would make roff read
  // the line as a request, and the zero-width "\&" before it keeps the line as text.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

std::string lowerName(const LongOption& option) { return toLowerAscii(option.name); }

const ChoiceList* choicesOf(const LongOption& option) {
  // A format's own words document a compression option better than the
  // union it reads.
  const SettingField* row = settingFieldOf(option.field);
  // Returns null when neither the setting row nor the option has a choice list.
  if (row && row->editing.choices) return row->editing.choices;
  return option.keywords;
}

}  // namespace

std::vector<std::string> keywordsOf(const LongOption& option) {
  std::vector<std::string> words;
  // Only Key options have words. Choices without a keyword are skipped, and the rest are
  // lower-cased in list order.
  if (option.kind != OptionKind::Key) return words;
  if (const ChoiceList* list = choicesOf(option))
    for (const Choice& choice : list->items)
      if (choice.keyword) words.push_back(toLowerAscii(choice.keyword));
  return words;
}

std::string valueName(const LongOption& option) {
  const SettingField* row = settingFieldOf(option.field);
  // Real and integer options share "NUM". A switch takes no value and gets "".
  switch (option.kind) {
    case OptionKind::Num:
    case OptionKind::Real:
      return "NUM";
    case OptionKind::Key:
      return "WORD";
    case OptionKind::Profile:
      return "FILE";
    case OptionKind::Text:
      // A text option of a colour field takes "RRGGBB", the image field takes "FILE", and any
      // other text option takes "TEXT".
      if (row && row->kind == FieldKind::Colour) return "RRGGBB";
      if (option.field == FieldRef(&Settings::image)) return "FILE";
      return "TEXT";
    case OptionKind::Switch:
      break;
  }
  return "";
}

std::string defaultShown(const SettingField& row, const Settings& defaults) {
  // A date field has no fixed default to print. A text default is quoted as it is, and a real
  // default is written with two decimals.
  if (row.kind == FieldKind::Date) return "the current date and time";
  FieldRef field = row.field;
  if (field.text) return "\"" + fieldText(field, defaults) + "\"";
  if (field.real) return fixedText(defaults.*field.real, 2);
  if (const ChoiceList* list = row.editing.choices) {
    int32_t number = fieldNumber(field, defaults);
    std::string word = keywordText(*list, number);
    if (!word.empty()) return word;
    // A list that only the preferences window shows has labels, not keywords.
    for (const Choice& choice : list->items)
      if (choice.value == number && choice.label) return lookupText("Preferences", choice.label);
  }
  // A number that has neither a keyword nor a labelled choice, or that belongs to a field without
  // choices, is written in decimal.
  return decimal(fieldNumber(field, defaults));
}

std::string labelOf(const SettingField& row) {
  if (!row.editing.label) return row.key;
  // Without an editing label the key serves as the label. Otherwise the label is looked up in the
  // "Preferences" texts and trimmed of spaces and colons at both ends, so "Width:" reads "Width".
  return trimmed(lookupText("Preferences", row.editing.label), " :");
}

std::string rangeText(const SettingField& row) {
  const FieldEditing& editing = row.editing;
  std::string text;
  // A range is written only when maximum exceeds minimum. With a scale above 1, both ends are
  // divided by the scale and shown with two decimals: minimum 0, maximum 1000 and scale 100 give
  // "From 0.00 to 10.00.".
  if (editing.maximum > editing.minimum) {
    if (editing.scale > 1)
      text = "From " + fixedText(static_cast<double>(editing.minimum) / editing.scale, 2) + " to " +
             fixedText(static_cast<double>(editing.maximum) / editing.scale, 2) + ".";
    else
      text = "From " + decimal(editing.minimum) + " to " + decimal(editing.maximum) + ".";
  }
  // The unit sentence follows the range after a blank, or stands alone when there is no range;
  // with neither, the result is empty.
  if (editing.unit) text += (text.empty() ? "In " : " In ") + lookupText("Preferences", editing.unit) + ".";
  return text;
}

namespace {

std::string describe(const LongOption& option, const Settings& defaults) {
  const SettingField* row = settingFieldOf(option.field);
  // The paragraph opens with the help's own sentence when the help lists the option. An option
  // without a setting row gets only that sentence, which may be empty.
  std::string text = helpTextOf(option.name);
  if (!text.empty()) text += ". ";
  if (!row) return text;
  text += std::string(row->group) + ": " + labelOf(*row) + " (setting \"" + row->key + "\").";
  std::string range = rangeText(*row);
  if (!range.empty()) text += " " + range;
  std::vector<std::string> words = keywordsOf(option);
  if (!words.empty()) text += " WORD is one of: " + joinText(words, ", ") + "; any other word gives the first.";
  // A switch stores a fixed value, so the value is shown in place of the default.
  if (option.kind == OptionKind::Switch)
    text += " Sets it to " + decimal(option.value) + "; a value after \"=\" is ignored.";
  else
    text += " Default: " + defaultShown(*row, defaults) + ".";
  if (option.switchField) {
    // A second setting the option changes is named by its key; it is left out when that field has
    // no setting row.
    const SettingField* stage = settingFieldOf(option.switchField);
    if (stage) text += " Also sets \"" + std::string(stage->key) + "\" to " + decimal(option.switchValue) + ".";
  }
  return text;
}

// The options in the order of the settings they set, grouped as the settings are.
std::vector<const LongOption*> optionsOfGroup(const std::string& group) {
  std::vector<const LongOption*> found;
  // The options follow the order of the group's setting rows, then the order of the option table
  // within a row. Profile options are skipped.
  for (const SettingField& row : settingFields()) {
    if (group != row.group) continue;
    for (const LongOption& option : longOptions())
      if (option.kind != OptionKind::Profile && option.field == row.field) found.push_back(&option);
  }
  return found;
}

// The groups in the order of the man page's per-group option sections.
const char* const optionGroups[] = {inputGroup, outputGroup,    transformGroup, adjustmentGroup,
                                    frameGroup, watermarkGroup, advancedGroup};

}  // namespace

std::string manualPage(const std::string& date) {
  // defaultSettings(true) is the console default set, as in the manual's tables, so the page gives
  // the defaults of a console run.
  const Settings defaults = defaultSettings(true);
  std::string page;
  // Each call adds one source line of roff.
  auto line = [&page](const std::string& text) { page += text + "\n"; };
  line(".TH ZORVANE 1 \"" + date + "\" \"" + roff(titleText()) + "\" \"User Commands\"");
  line(".SH NAME");
  line("zorvane \\- convert a JPEG photo into a ZSoft PCX file");
  line(".SH SYNOPSIS");
  line(".B zorvane");
  line(".B \\-i");
  line(".I FILE");
  line("[\\fIOPTION\\fR]...");
  line(".br");
  line(".B zorvane");
  line("[\\fIFILE\\fR]");
  line(".SH DESCRIPTION");
  line(roff(std::string(productName)) + " turns a JPEG picture into a 24-bit PCX file through an optional chain of");
  line("stages: rotation, resize, flips, colour correction, greyscale, threshold, dither, a solid frame and a");
  line("text or picture watermark. Given an input file with");
  line(".BR \\-i ,");
  line("it converts that one file on the console and exits. Without parameters, or with parameters that name no");
  line("input file, it opens the desktop application; a single parameter naming an existing file opens it with");
  line("that file as its input.");
  line(".PP");
  line("The console starts from the default settings and applies the options in the order given; a later option");
  line("overrides an earlier one. It never reads or writes the desktop application's configuration file.");
  line("Option names are matched in any letter case; a value follows \"=\" and keeps its case.");
  line("Numbers (NUM) may be written in decimal, as \"$\" and hexadecimal digits, or as \"%\" and binary digits;");
  line("reading stops at the first other character.");
  line("A long option the program does not know is ignored, with a line on standard error that names the");
  line("nearest option it knows (\"zorvane: unknown option \\-\\-widht, ignored (did you mean \\-\\-width?)\").");
  line(".SH OPTIONS");
  for (const HelpEntry& entry : helpEntries()) {
    // The test amounts to "starts with --": help entries led by a long name are skipped here, and
    // those led by a short option are written.
    if (entry.names.find("--") != std::string::npos && entry.names.compare(0, 2, "--") == 0) continue;
    line(".TP");
    line(".B " + roff(entry.names));
    // The help names formats of a larger family; the page offers what this program writes.
    std::string text = entry.text;
    // Everything after ", STR = " is replaced with the output extensions joined by " | ", and each
    // description gets a closing period.
    size_t formats = text.find(", STR = ");
    if (formats != std::string::npos)
      text = text.substr(0, formats) + ", STR = " + joinText(outputExtensionList(), " | ");
    line(roff(text) + ".");
  }
  for (const char* group : optionGroups) {
    line(".SS " + std::string(group) + " options");
    for (const LongOption* option : optionsOfGroup(group)) {
      line(".TP");
      std::string value = valueName(*option);
      // The name is lower-cased and roff-escaped; a value name, if any, follows the '=' in
      // italics.
      line(".B " + roff(lowerName(*option)) + (value.empty() ? "" : "=\\fI" + value + "\\fR"));
      line(roff(describe(*option, defaults)));
    }
  }
  line(".SH PROFILE FILES");
  line(".TP");
  line(".B \\-\\-profile=\\fIFILE\\fR");
  line("Applies the options in the group [CLI] of an INI file, in file order, each key a long option name with");
  line("its leading dashes (\"\\-\\-width = 640\"); switches take any value. The frame opacity is written");
  line(".B \\-\\-wm\\-solid\\-opacity");
  line("there. Options before \\-\\-profile are overridden by the file, options after it override the file.");
  line("A file that is missing, not a regular file or unreadable is refused with \"Error: Invalid profile file\".");
  line("A key that names no option a profile takes is skipped, with a line on standard error that names the file.");
  line(".SH OUTPUT");
  line("The PCX file is named by the file name mask (default \"%filename%.%ext%\") and written under a temporary");
  line("name in the output folder, then renamed over any file of that name once it is complete, so a failed");
  line("conversion never destroys an existing file. Without");
  line(".BR \\-o ,");
  line("the output folder is the input path's folder; when the input path has no folder, and for a relative");
  line(".B \\-o");
  line("folder, the folder is taken inside the folder of the program itself, not the current folder, and");
  line("must exist there. Installed, the program's folder is the bin folder of its installation (such as");
  line(".IR /usr/bin ),");
  line("where the permissions normally refuse the writing (\"zorvane: /usr/bin/: Permission denied\" on standard");
  line("error): give an absolute");
  line(".B \\-o");
  line("folder there.");
  line(".SH EXIT STATUS");
  line(".TP");
  line(".B 0");
  line("The file was converted, the help or the version was shown, or the desktop application ran.");
  line(".TP");
  line(".B 1");
  line("A check failed (an \"Error: \" line), nothing was converted, or standard output could not be written");
  line("(\"zorvane: write error: ...\" on standard error); or the desktop application found no display.");
  line(".TP");
  line(".B 2");
  line(
      "The command line was malformed (\"Error: Incorrect number of parameters\" or \"Error: Invalid profile file\").");
  line(".PP");
  line("Beside its line on standard output, every failure names the file, or the option and its value, and the");
  line("cause on standard error (\"zorvane: /out/photo.pcx: No space left on device\", \"zorvane: \\-\\-output:");
  line("/tmp/out/: No such file or directory\"). A run that converts its file says nothing there but for a");
  line("layer it left out and a misspelt option.");
  line(".PP");
  line("A signal that ends a run (Ctrl\\-C, a closed terminal) removes the temporary file being written and");
  line("restores the terminal first; the exit status is the signal's.");
  line(".SH ENVIRONMENT");
  line(".TP");
  line(".B XDG_CONFIG_HOME");
  line("The folder of the desktop application's configuration file; ~/.config when it is not set or empty.");
  line(".TP");
  line(".B XDG_RUNTIME_DIR");
  line("The folder of the lock file that lets one copy of the desktop application run at a time. Without it,");
  line("the lock is kept in");
  line(".I \\%zorvane");
  line("under XDG_CACHE_HOME (~/.cache when not set), else in");
  line(".I zorvane\\-UID");
  line("under TMPDIR (/tmp when not set); a folder that others can write is not used.");
  line(".TP");
  line(".B DISPLAY");
  line("The X display the desktop application opens (or WAYLAND_DISPLAY); without either it says so and ends");
  line("with status 1. The console never opens a display.");
  line(".SH FILES");
  line(".TP");
  line(".I $XDG_CONFIG_HOME/Lumavex/zorvane/config.ini");
  line("The desktop application's settings, window place and recent folders. The console never uses it.");
  line(".PP");
  line("Below the installation's prefix (the folder above the one holding");
  line(".BR zorvane ,");
  line("such as");
  line(".IR /usr ):");
  line(".TP");
  line(".I share/zorvane/gfx/");
  line("The theme packs of the desktop application, ZIP archives of toolbar, menu and button pictures.");
  line(".TP");
  line(".I share/doc/zorvane/manual.html");
  line("The user manual: every setting with its option and its default, and pictures of what the stages do.");
  line("The desktop application's Help menu opens it.");
  line(".TP");
  line(".I lib/zorvane/");
  line("The desktop application zorvane\\-desktop and the drawing module zorvane\\-layers.so.");
  line(".TP");
  line(".I share/zorvane/samples/landscape.jpg");
  line("A sample photo.");
  line(".SH EXAMPLES");
  line(".EX");
  line("zorvane \\-i /photos/holiday.jpg \\-o /tmp/converted");
  line("zorvane \\-i photo.jpg \\-o /tmp \\-\\-width=640 \\-\\-height=480 \\-\\-keep\\-aspect\\-ratio");
  line("zorvane \\-i photo.jpg \\-o /tmp \\-\\-wm\\-text=\"%filename% %yyyy%\" \\-\\-wm\\-font=Arial");
  line("zorvane \\-i photo.jpg \\-o /tmp \\-d \\-\\-profile=settings.ini");
  line(".EE");
  line(".SH SEE ALSO");
  line(".BR pcxtoppm (1),");
  line(".BR djpeg (1),");
  line(".BR jpegtran (1)");
  line(".PP");
  line("The user manual,");
  line(".IR share/doc/zorvane/manual.html ,");
  line("below the installation's prefix.");
  return page;
}

std::string bashCompletion() {
  // Each option once: a switch as it is written, an option that takes a
  // value with its "=", so that the value follows without a blank.
  std::vector<std::string> names;
  // add keeps only the first occurrence, so a name given both by the help and by the option table
  // is offered once.
  auto add = [&names](const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  };
  for (const HelpEntry& entry : helpEntries())
    for (const std::string& part : splitText(entry.names, ',')) {
      std::string name = trimmed(part, " ");
      // Each help name is cut at its first blank and just after its '=': "-o PATH" gives "-o", and
      // "--output=PATH" gives "--output=".
      name = name.substr(0, name.find(' '));
      size_t equals = name.find('=');
      if (equals != std::string::npos) name.erase(equals + 1);
      if (name != "-?") add(name);  // a pattern to the shell
    }
  std::string cases;
  for (const LongOption& option : longOptions()) {
    std::string name = lowerName(option);
    // Switches go in as written, and other options with their '=' attached.
    add(option.kind == OptionKind::Switch ? name : name + "=");
    std::vector<std::string> words = keywordsOf(option);
    // Only options with keywords get a case arm; any other option falls to the "*" arm with no
    // words.
    if (!words.empty()) cases += "          " + name + ") words=\"" + joinText(words, " ") + "\" ;;\n";
  }
  // The script finds an option value in four ways: a word that is a lone '=', a word after a lone
  // '=', a "--name=value" word, or the word after a short -i, -I, -o, -O, -c or -C. Option names
  // are matched lower-cased, and so are word values. prefix puts "--name=" back before each reply
  // when bash did not split at '='. nospace is set when the only match ends in '='.
  std::string conversions = joinText(outputExtensionList(), " ");
  // Only file and folder values are completed as file names: that mode
  // would escape the "=" of an option name. compopt answers only inside a
  // completion, hence its quiet failures.
  return "# bash completion for zorvane, made from its own option table\n"
         "_zorvane() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} option=\"\" value=\"\" prefix=\"\" "
         "words\n"
         "  # bash splits \"--name=value\" at the \"=\" unless COMP_WORDBREAKS lacks it\n"
         "  if [[ $cur == = ]]; then option=$prev\n"
         "  elif [[ $prev == = && $COMP_CWORD -ge 2 ]]; then option=${COMP_WORDS[COMP_CWORD-2]}; value=$cur\n"
         "  elif [[ $cur == --*=* ]]; then option=${cur%%=*}; value=${cur#*=}; prefix=$option=\n"
         "  elif [[ $prev == -[iIoOcC] ]]; then option=$prev; value=$cur\n"
         "  fi\n"
         "  if [[ -n $option ]]; then\n"
         "    case ${option,,} in\n"
         "      -i|--input|--profile|--wm-image)\n"
         "        compopt -o filenames 2>/dev/null; mapfile -t COMPREPLY < <(compgen -f -- \"$value\") ;;\n"
         "      -o|--output) compopt -o filenames 2>/dev/null; mapfile -t COMPREPLY < <(compgen -d -- \"$value\") ;;\n"
         "      -c|--conversion) COMPREPLY=($(compgen -W \"" +
         conversions +
         "\" -- \"${value,,}\")) ;;\n"
         "      *)\n"
         "        case ${option,,} in\n" +
         cases +
         "          *) words=\"\" ;;\n"
         "        esac\n"
         "        COMPREPLY=($(compgen -W \"$words\" -- \"${value,,}\")) ;;\n"
         "    esac\n"
         "    [[ -z $prefix ]] || COMPREPLY=(\"${COMPREPLY[@]/#/$prefix}\")\n"
         "  elif [[ $cur == -* ]]; then\n"
         "    COMPREPLY=($(compgen -W \"" +
         joinText(names, " ") +
         "\" -- \"$cur\"))\n"
         "    [[ ${#COMPREPLY[@]} != 1 || ${COMPREPLY[0]} != *= ]] || compopt -o nospace 2>/dev/null || true\n"
         "  else\n"
         "    compopt -o filenames 2>/dev/null; mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
         "  fi\n"
         "}\n"
         "complete -F _zorvane zorvane\n";
}

std::string zshCompletion() {
  // Fixed specs for the input, output and conversion options and for the short-and-long flags come
  // first, then one spec for each long option.
  std::string out = "#compdef zorvane\n# zsh completion for zorvane, made from its own option table\n_arguments \\\n";
  out += "  '(-i --input)'{-i,--input=}'[set input file]:file:_files' \\\n";
  out += "  '(-o --output)'{-o,--output=}'[set output folder]:folder:_files -/' \\\n";
  out += "  '(-c --conversion)'{-c,--conversion=}'[set output extension]:extension:(" +
         joinText(outputExtensionList(), " ") + ")' \\\n";
  out += "  {-d,--debug}'[print debug information]' {-q,--quiet}'[print no status messages]' \\\n";
  out += "  {-p,--pause}'[pause at exit]' {-h,--help}'[display the help]' {-v,--version}'[display the version]' \\\n";
  for (const LongOption& option : longOptions()) {
    std::string name = lowerName(option);
    // A switch is listed by its name alone, with no value.
    if (option.kind == OptionKind::Switch) {
      out += "  '" + name + "' \\\n";
      continue;
    }
    // The default action takes free text. A keyword list becomes a fixed set of words, and a FILE
    // value completes file names. The "=-" in the spec makes zsh take the value in the same word,
    // after the '='.
    std::string action = ":value: ";
    std::vector<std::string> words = keywordsOf(option);
    if (!words.empty())
      action = ":word:(" + joinText(words, " ") + ")";
    else if (valueName(option) == "FILE")
      action = ":file:_files";
    out += "  '" + name + "=-" + action + "' \\\n";
  }
  // The last spec completes any remaining word as a file name.
  out += "  '*:file:_files'\n";
  return out;
}
