#include "cli/unknown_options.h"

#include <algorithm>
#include <vector>

#include "cli/long_options.h"
#include "text/text.h"

namespace {

// The long names the scan reads itself rather than through the option table.
const char* const entryNames[] = {"--input", "--output", "--conversion", "--debug",
                                  "--quiet", "--pause",  "--help",       "--version"};

std::string withoutDashes(const std::string& name) {
  size_t start = name.find_first_not_of('-');
  return start == std::string::npos ? "" : name.substr(start);
}

// The name nearest to `written` among `names` (lower case, with dashes), the
// dashes left out of the comparison; "" unless it is near enough to be a
// slip of the keys: a fourth of the letters, and one more.
std::string nearestName(const std::string& written, const std::vector<std::string>& names) {
  std::string typed = toLowerAscii(withoutDashes(written));
  size_t best = typed.size() / 4 + 2;
  std::string nearest;
  for (const std::string& name : names) {
    size_t distance = editDistance(typed, withoutDashes(name));
    if (distance < best) {
      best = distance;
      nearest = name;
    }
  }
  return nearest;
}

// Whether `written` is one of `names` (lower case), in any case.
bool listed(const std::string& written, const std::vector<std::string>& names) {
  return std::find(names.begin(), names.end(), toLowerAscii(written)) != names.end();
}

std::string unknownNote(const std::string& written, const std::vector<std::string>& names) {
  std::string nearest = nearestName(written, names);
  return "unknown option " + written + ", ignored" + (nearest.empty() ? "" : " (did you mean " + nearest + "?)");
}

}  // namespace

std::string commandLineNote(const std::string& written) {
  if (written.compare(0, 2, "--") != 0 || written.size() == 2) return "";
  std::vector<std::string> names(std::begin(entryNames), std::end(entryNames));
  for (const LongOption& option : longOptions()) names.push_back(toLowerAscii(option.name));
  return listed(written, names) ? "" : unknownNote(written, names);
}

std::string profileNote(const std::string& key) {
  // What only the command line reads: the scan's own names and the options
  // kept out of profiles.
  std::vector<std::string> names, commandLineOnly(std::begin(entryNames), std::end(entryNames));
  for (const LongOption& option : longOptions()) {
    std::string profileName = option.profileName ? option.profileName : option.name;
    if (profileName.empty())
      commandLineOnly.push_back(toLowerAscii(option.name));
    else
      names.push_back(toLowerAscii(profileName));
  }
  if (listed(key, commandLineOnly)) return "option " + key + " is not read from a profile, ignored";
  return unknownNote(key, names);
}
