/*
 * Names colours for display and keeps comma-separated lists of hex colours, matching entries by
 * their parsed red, green and blue rather than by spelling.
 */
#include "settings/colour_lists.h"

#include "i18n/language_table.h"
#include "text/text.h"

namespace {

struct NamedColour {
  const char* hex;
  const char* key;
};

const NamedColour namedColours[] = {
    {"000000", "Black"}, {"C0C0C0", "Silver"}, {"808080", "Gray"},    {"FFFFFF", "White"},  {"800000", "Maroon"},
    {"FF0000", "Red"},   {"800080", "Purple"}, {"FF00FF", "Fuchsia"}, {"008000", "Green"},  {"00FF00", "Lime"},
    {"808000", "Olive"}, {"FFFF00", "Yellow"}, {"000080", "Navy"},    {"0000FF", "Blue"},   {"008080", "Teal"},
    {"00FFFF", "Aqua"},  {"FF8000", "Orange"}, {"804000", "Brown"},   {"8000FF", "Violet"},
};

// The first entry of that colour, -1 when none has it.
int findColour(const std::vector<std::string>& entries, Colour colour) {
  for (size_t i = 0; i < entries.size(); i++) {
    Colour c = colourFromHex(entries[i]);
    // Entries are compared after parsing, so "ff0000" and "FF0000" count as the same colour.
    if (c.red == colour.red && c.green == colour.green && c.blue == colour.blue) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

std::string colourName(const std::string& hex) {
  // Upper-casing lets "ff0000" match the table's "FF0000" and give Red's label; any other hex
  // gives the Color label, " #" and the upper-cased text.
  std::string upper = toUpperAscii(hex);
  for (const NamedColour& named : namedColours)
    if (upper == named.hex) return lookupText("Preferences", named.key);
  return lookupText("Preferences", "Color") + " #" + upper;
}

int colourIndex(const std::vector<std::string>& entries, Colour colour) {
  int found = findColour(entries, colour);
  // A missing colour falls back to index 0 in a non-empty list; -1 comes back only for an empty
  // one.
  return found >= 0 || entries.empty() ? found : 0;
}

bool addListColour(std::string& list, Colour colour) {
  if (findColour(listEntries(list, ','), colour) >= 0) return false;
  std::string hex = colourToHex(colour);
  // A blank list is replaced rather than appended to, so it never gains a leading comma.
  list = trimmed(list).empty() ? hex : list + "," + hex;
  return true;
}
