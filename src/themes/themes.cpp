#include "themes/themes.h"

#include <algorithm>
#include <map>
#include <set>
#include <strings.h>

#include "platform/files.h"
#include "platform/install_layout.h"
#include "settings/settings.h"
#include "text/text.h"
#include "themes/png_picture.h"
#include "themes/theme_config.h"
#include "themes/theme_pack.h"

std::vector<InstalledTheme> installedThemes;

namespace {

const char* const configEntry = "theme.cfg";
const std::string packSuffix = ".zip";

// A configuration text has no business being longer; reading stops there.
constexpr size_t configLimit = 64 * 1024;
// Only the head of the configuration names the theme.
constexpr size_t displayNameLimit = 255;
// Well above any PNG of `largestPictureSide` pixels a side.
constexpr size_t pictureLimit = 2 * 1024 * 1024;
// Pictures met before theme.cfg, while it is not known which are wanted, are
// kept up to this much; the rest of them take a second pass.
constexpr size_t earlyPicturesLimit = 16 * 1024 * 1024;

struct Slot {
  PictureSet* set;
  const char* key;
};

// The picture sets a read fills.
struct Sets {
  bool buttons, menuIcons, toolbarIcons;
  bool any() const { return buttons || menuIcons || toolbarIcons; }
};

template <size_t N>
void wantSet(std::map<std::string, std::vector<Slot>>& wanted, const std::string& config, PictureSet& set,
             const char* section, const std::array<const char*, N>& keys, int size) {
  for (const char* key : keys) wanted[pictureEntryName(configValue(config, section, key), size)].push_back({&set, key});
}

// The entries that the chosen sets take from a pack, each with its slots;
// several slots may name one entry.
std::map<std::string, std::vector<Slot>> wantedEntries(const std::string& config, Sets sets) {
  std::map<std::string, std::vector<Slot>> wanted;
  if (sets.buttons) wantSet(wanted, config, pictureSlots.buttons, "Buttons", buttonKeys, 16);
  if (sets.menuIcons) wantSet(wanted, config, pictureSlots.menuIcons, "Icons", iconKeys, 16);
  if (sets.toolbarIcons)
    wantSet(wanted, config, pictureSlots.toolbarIcons, "Icons", iconKeys, toolbarIconSize(settings.uiSize));
  return wanted;
}

// What a read of a pack gave.
struct ThemeRead {
  bool opened = false;  // the file could be opened as a pack
  bool hasConfig = false;
  std::string config;  // theme.cfg, cut at the read's limit
  std::map<std::string, std::vector<Slot>> wanted;
  std::map<std::string, PackEntry> pictures;  // the wanted entries found
};

// Reads theme.cfg (up to `limit` bytes) and the pictures it names for the
// chosen sets in one pass over the pack. A pack orders its entries as it
// likes, so pictures that come before theme.cfg are kept until it tells
// which are wanted; only a pack with megabytes of them there takes a second
// pass for those that found no room.
ThemeRead readTheme(const std::string& path, Sets sets, size_t limit) {
  ThemeRead read;
  if (fileSize(path) == 0) return read;
  std::map<std::string, PackEntry> early;
  size_t earlyBytes = 0;
  std::set<std::string> passedOver;
  auto stillMissing = [&] {
    for (const auto& [name, slots] : read.wanted)
      if (!read.pictures.count(name) && !passedOver.count(name)) return true;
    return false;
  };
  auto limitFor = [&](const std::string& name) -> size_t {
    if (name == configEntry) return read.hasConfig ? 0 : limit;
    if (!sets.any() || early.count(name) || passedOver.count(name) || read.pictures.count(name)) return 0;
    if (!read.hasConfig) return findIgnoringCase(name, ".png") != std::string::npos ? pictureLimit : 0;
    return read.wanted.count(name) ? pictureLimit : 0;
  };
  auto take = [&](const std::string& name, PackEntry&& entry) {
    if (name == configEntry) {
      read.hasConfig = true;
      read.config = std::move(entry.bytes);
      read.wanted = wantedEntries(read.config, sets);
      for (auto& [earlyName, picture] : early)
        if (read.wanted.count(earlyName)) read.pictures[earlyName] = std::move(picture);
      early.clear();
    } else if (read.hasConfig) {
      read.pictures[name] = std::move(entry);
    } else if (earlyBytes + entry.bytes.size() <= earlyPicturesLimit) {
      earlyBytes += entry.bytes.size();
      early[name] = std::move(entry);
    } else {
      passedOver.insert(name);
    }
    return !read.hasConfig || stillMissing();
  };
  read.opened = readPack(path, limitFor, take);

  std::set<std::string> late;
  for (const std::string& name : passedOver)
    if (read.wanted.count(name)) late.insert(name);
  if (read.opened && !late.empty())
    (void)readPack(
        path,
        [&](const std::string& name) { return late.count(name) && !read.pictures.count(name) ? pictureLimit : 0; },
        [&](const std::string& name, PackEntry&& entry) {
          read.pictures[name] = std::move(entry);
          return true;
        });
  return read;
}

// Puts the pictures a read found into their slots; broken and cut ones are
// left out.
void applyPictures(const ThemeRead& read) {
  for (const auto& [name, entry] : read.pictures) {
    Picture picture;
    if (entry.cut || !decodePng(reinterpret_cast<const uint8_t*>(entry.bytes.data()), entry.bytes.size(), picture))
      continue;
    for (const Slot& slot : read.wanted.at(name)) (*slot.set)[slot.key] = picture;
  }
}

// The display name from what a read gave: the pack name for a file that is
// no pack, "" without a theme.cfg, else the Name in its first 255 bytes.
std::string displayNameOf(const ThemeRead& read, const std::string& packName) {
  if (!read.opened) return packName;
  return read.hasConfig ? configValue(read.config.substr(0, displayNameLimit), "Theme", "Name") : "";
}

// The folder's packs in the order of the scan, without display names.
std::vector<InstalledTheme> packFiles(const std::string& folder) {
  std::vector<InstalledTheme> packs;
  for (const std::string& file : listFiles(folder, packSuffix))
    packs.push_back({file.substr(0, file.size() - packSuffix.size()), "", file});
  return packs;
}

// The file of the pack that `UI Theme` names among `packs`. When there is
// none and a scan listed some pack, `UI Theme` becomes `lastListed`, the
// pack that scan found last. "" when there is nothing to load.
std::string chosenPackFile(const std::vector<InstalledTheme>& packs, const InstalledTheme* lastListed) {
  for (const InstalledTheme& pack : packs)
    if (pack.packName == settings.uiTheme) return pack.fileName;
  if (!lastListed) return "";
  settings.uiTheme = lastListed->packName;
  return lastListed->fileName;
}

}  // namespace

std::string themeFolder() { return dataFolder() + "gfx/"; }

void listThemes(const std::string& folder) {
  installedThemes = packFiles(folder);
  for (InstalledTheme& pack : installedThemes)
    pack.displayName = displayNameOf(readTheme(folder + pack.fileName, {}, displayNameLimit), pack.packName);
}

std::string themeDisplayName(const std::string& packName, const std::string& folder) {
  return displayNameOf(readTheme(folder + packName + packSuffix, {}, displayNameLimit), packName);
}

void loadTheme(bool buttons, bool menuIcons, bool toolbarIcons, const std::string& folder) {
  std::string file = chosenPackFile(packFiles(folder), installedThemes.empty() ? nullptr : &installedThemes.back());
  if (file.empty()) return;
  applyPictures(readTheme(folder + file, {buttons, menuIcons, toolbarIcons}, configLimit));
}

void listAndLoadThemes(const std::string& folder) {
  std::vector<InstalledTheme> packs = packFiles(folder);
  std::string chosen = chosenPackFile(packs, packs.empty() ? nullptr : &packs.back());
  for (InstalledTheme& pack : packs) {
    bool loading = pack.fileName == chosen;
    ThemeRead read = readTheme(folder + pack.fileName, loading ? Sets{true, true, true} : Sets{},
                               loading ? configLimit : displayNameLimit);
    pack.displayName = displayNameOf(read, pack.packName);
    if (loading) applyPictures(read);
  }
  installedThemes = std::move(packs);
}

std::vector<InstalledTheme> themeChoices() {
  std::vector<InstalledTheme> choices;
  for (const InstalledTheme& theme : installedThemes)
    if (!theme.displayName.empty()) choices.push_back(theme);
  std::stable_sort(choices.begin(), choices.end(), [](const InstalledTheme& a, const InstalledTheme& b) {
    return strcasecmp(a.packName.c_str(), b.packName.c_str()) < 0;
  });
  return choices;
}
