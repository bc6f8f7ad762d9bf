/*
 * Keeps the watermark fonts as a comma-separated list in `settings.fonts` and finds the chosen
 * `settings.font` among its entries.
 */
#include "settings/font_list.h"

#include <algorithm>

#include "settings/settings.h"
#include "text/text.h"

std::vector<std::string> fontListEntries() {
  // An empty list is first seeded with the chosen font, so it offers at least that one.
  if (settings.fonts.empty()) settings.fonts = settings.font;
  return listEntries(settings.fonts, ',');
}

int fontIndex(const std::vector<std::string>& entries) {
  std::string font = toUpperText(settings.font);
  for (size_t i = 0; i < entries.size(); i++)
    if (toUpperText(entries[i]) == font) return static_cast<int>(i);
  // With no match, the first entry is chosen; -1 comes only from an empty list.
  return entries.empty() ? -1 : 0;
}

std::string fontFaceName(const std::string& chosen) {
  std::string face = chosen;
  // A comma would split the name into two entries.
  face.erase(std::remove(face.begin(), face.end(), ','), face.end());
  return face;
}

bool addFontFace(const std::string& face) {
  if (face.empty()) return false;
  std::vector<std::string> entries = listEntries(settings.fonts, ',');
  if (std::find(entries.begin(), entries.end(), face) != entries.end()) return false;
  settings.fonts = trimmed(settings.fonts).empty() ? face : settings.fonts + "," + face;
  return true;
}
