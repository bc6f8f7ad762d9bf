/*
 * Tests the theme packs: ZIP files in a folder are listed into installedThemes with pack, display
 * and file names, and the pack named by settings.uiTheme fills the shared pictureSlots sets for
 * buttons, menu icons and toolbar icons from its theme.cfg and PNG entries. The fixture resets the
 * settings and seeds each slot with a distinct picture, so any slot a load touches differs from
 * the snapshot in before. Further cases cover fallback to another pack, hostile archives, an
 * entry-count limit and how often each pack file is opened.
 */
#include "themes/themes.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <functional>
#include <map>

#include "pack_writer.h"
#include "platform/files.h"
#include "settings/settings.h"
#include "support/support.h"

namespace {

// Counts how often each file of a folder is opened while it lives. Each
// open comes with its close, so the system cannot merge two opens into one
// event.
struct OpenCounter {
  // Non-blocking, so opens() reads until nothing is pending and then returns instead of waiting.
  explicit OpenCounter(const std::string& folder) : fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_GE(inotify_add_watch(fd, folder.c_str(), IN_OPEN | IN_CLOSE_NOWRITE), 0);
  }
  ~OpenCounter() { close(fd); }
  // The opens of each file since the last call.
  std::map<std::string, int> opens() {
    std::map<std::string, int> counted;
    // Aligned for inotify_event so each event can be read in place; one read may return many
    // events.
    alignas(inotify_event) char buffer[64 * 1024];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) {
      for (char* p = buffer; p < buffer + n;) {
        auto* event = reinterpret_cast<inotify_event*>(p);
        // Only opens of named files count; opens of the watched folder itself, as when it is
        // listed, are skipped.
        if ((event->mask & IN_OPEN) && !(event->mask & IN_ISDIR) && event->len > 0) counted[event->name]++;
        // Each event is followed by len bytes of padded name, so the next one starts after both.
        p += sizeof(inotify_event) + event->len;
      }
    }
    return counted;
  }
  int fd;
};

// A small picture whose green byte tells where it came from.
Picture tagged(int tag) { return solidPicture(3, 2, 200, static_cast<uint8_t>(tag), 50); }
// Packs hold this encoded form; a slot loaded from it compares equal to tagged(tag).
std::string taggedPng(int tag) { return encodePng(tagged(tag)); }

struct ThemeLoadingTest : testing::Test {
  TempFolder folder;
  PictureSlots before;

  // uiTheme "pack" names pack.zip, the file most tests write, uiSize 0 asks for 16-pixel toolbar
  // icons, and the empty installedThemes leaves no earlier list behind.
  void SetUp() override {
    resetSettings(false);
    settings.uiTheme = "pack";
    settings.uiSize = 0;
    installedThemes.clear();
    // Every slot starts with a picture of its own, so any change shows.
    int set = 0;
    // Set 0 is the buttons keyed by buttonKeys, sets 1 and 2 the menu and toolbar icons keyed by
    // iconKeys; red is the set and green the key's index, so no two slots start equal.
    for (PictureSet* slots : {&pictureSlots.buttons, &pictureSlots.menuIcons, &pictureSlots.toolbarIcons}) {
      slots->clear();
      int key = 0;
      for (const char* name : set == 0 ? std::vector<const char*>(buttonKeys.begin(), buttonKeys.end())
                                       : std::vector<const char*>(iconKeys.begin(), iconKeys.end()))
        (*slots)[name] = solidPicture(1, 1, static_cast<uint8_t>(set), static_cast<uint8_t>(key++), 7);
      set++;
    }
    before = pictureSlots;
  }

  void writePack(const std::string& name, const std::vector<ZipEntry>& entries) {
    ASSERT_TRUE(writeZip(folder.file(name + ".zip"), entries));
  }
  void load(bool buttons = true, bool menuIcons = true, bool toolbarIcons = true) {
    loadTheme(buttons, menuIcons, toolbarIcons, folder.path);
  }
};

TEST_F(ThemeLoadingTest, fillsEachChosenSetFromItsSectionAndSize) {
  // uiSize 2 makes toolbar icons 32 pixels while menu icons stay at 16, so New=new reads
  // new_16.png for the menu and new_32.png for the toolbar, and convert.png is taken as named.
  // Slots the pack does not supply keep their pictures, and no key is removed.
  settings.uiSize = 2;
  writePack("pack", {{"theme.cfg", configText({"[Buttons]", "Convert=convert.png", "[Icons]", "New=new", "Help=help"})},
                     {"convert.png", taggedPng(1)},
                     {"new_16.png", taggedPng(2)},
                     {"new_32.png", taggedPng(3)},
                     {"help_16.png", taggedPng(4)}});
  load();
  EXPECT_EQ(pictureSlots.buttons["Convert"], tagged(1));
  EXPECT_EQ(pictureSlots.menuIcons["New"], tagged(2));
  EXPECT_EQ(pictureSlots.toolbarIcons["New"], tagged(3));
  EXPECT_EQ(pictureSlots.menuIcons["Help"], tagged(4));
  EXPECT_EQ(pictureSlots.toolbarIcons["Help"], before.toolbarIcons["Help"]) << "no help_32.png in the pack";
  EXPECT_EQ(pictureSlots.buttons["InFiles"], before.buttons["InFiles"]);
  EXPECT_EQ(pictureSlots.menuIcons["Add"], before.menuIcons["Add"]);
  EXPECT_EQ(pictureSlots.menuIcons.size(), iconKeys.size());
}

TEST_F(ThemeLoadingTest, buttonValuesNameEntriesByThePictureFileRule) {
  struct Case {
    const char* what;
    std::vector<std::string> buttons;  // lines of the Buttons section
    const char* entry;
  };
  // With no Convert line the base name is empty, so the loader looks for _16.png and the case with
  // only an InFiles line still fills Convert.
  const Case cases[] = {
      {"a value with .PNG names the entry itself", {"Convert=convert.PNG"}, "convert.PNG"},
      {"a base name gets the size 16", {"Convert=convert"}, "convert_16.png"},
      {"no line gives an empty base name", {"InFiles=infiles"}, "_16.png"},
      {"a key in other letter cases", {"CONVERT=big"}, "big_16.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case restores the slots and rewrites the pack; the lowercase [buttons] header shows
    // that section names match in any letter case.
    SetUp();
    std::vector<std::string> lines = {"[buttons]"};
    lines.insert(lines.end(), c.buttons.begin(), c.buttons.end());
    writePack("pack", {{"theme.cfg", configText(lines)}, {c.entry, taggedPng(5)}});
    load();
    EXPECT_EQ(pictureSlots.buttons["Convert"], tagged(5));
  }
}

TEST_F(ThemeLoadingTest, toolbarIconsFollowTheUiSizeAndMenuIconsStayAt16) {
  std::vector<ZipEntry> entries = {{"theme.cfg", configText({"[Icons]", "New=new"})}};
  for (int size : {16, 24, 32, 48, 64}) entries.push_back({"new_" + std::to_string(size) + ".png", taggedPng(size)});
  writePack("pack", entries);
  // uiSize 0 to 4 choose 16, 24, 32, 48 and 64 pixels; 5 and -1 lie outside that range and fall
  // back to 16.
  const std::pair<int, int> cases[] = {{0, 16}, {1, 24}, {2, 32}, {3, 48}, {4, 64}, {5, 16}, {-1, 16}};
  for (auto [uiSize, size] : cases) {
    SCOPED_TRACE(uiSize);
    SetUp();
    settings.uiSize = uiSize;
    load();
    EXPECT_EQ(pictureSlots.toolbarIcons["New"], tagged(size));
    EXPECT_EQ(pictureSlots.menuIcons["New"], tagged(16));
  }
}

TEST_F(ThemeLoadingTest, onlyTheChosenSetsChange) {
  // Only toolbar icons may change, and with uiSize 1 they come from new_24.png, tagged 3.
  settings.uiSize = 1;
  writePack("pack", {{"theme.cfg", configText({"[Buttons]", "Convert=c.png", "[Icons]", "New=new"})},
                     {"c.png", taggedPng(1)},
                     {"new_16.png", taggedPng(2)},
                     {"new_24.png", taggedPng(3)}});
  load(false, false, true);
  EXPECT_EQ(pictureSlots.buttons, before.buttons);
  EXPECT_EQ(pictureSlots.menuIcons, before.menuIcons);
  EXPECT_EQ(pictureSlots.toolbarIcons["New"], tagged(3));
}

TEST_F(ThemeLoadingTest, aSectionEndsAtABracketInsideAValue) {
  // New=new[1] is still read whole as New's value, giving new[1]_16.png, but the bracket closes
  // the Icons section, so the Add line after it is no icon entry.
  writePack("pack", {{"theme.cfg", configText({"[Icons]", "New=new[1]", "Add=add"})},
                     {"new[1]_16.png", taggedPng(1)},
                     {"add_16.png", taggedPng(2)}});
  load();
  EXPECT_EQ(pictureSlots.menuIcons["New"], tagged(1));
  EXPECT_EQ(pictureSlots.menuIcons["Add"], before.menuIcons["Add"]);
}

TEST_F(ThemeLoadingTest, aMissingPackFallsBackToTheLastListedPack) {
  // Listed without regard to letter case: alpha, beta.zip (a folder, skipped), Zeta.
  writePack("alpha",
            {{"theme.cfg", configText({"[Theme]", "Name=Alpha", "[Icons]", "New=new"})}, {"new_16.png", taggedPng(1)}});
  writePack("Zeta",
            {{"theme.cfg", configText({"[Theme]", "Name=Zeta", "[Icons]", "New=new"})}, {"new_16.png", taggedPng(2)}});
  // zz.zip is a folder and is not listed; with the named pack gone, loading falls back to Zeta and
  // rewrites settings.uiTheme to it.
  ASSERT_TRUE(createFolder(folder.file("zz.zip")));
  settings.uiTheme = "deleted";
  listThemes(folder.path);
  load();
  EXPECT_EQ(settings.uiTheme, "Zeta");
  EXPECT_EQ(pictureSlots.menuIcons["New"], tagged(2));

  settings.uiTheme = "alpha";
  load();
  EXPECT_EQ(settings.uiTheme, "alpha") << "a present pack is used as named";
  EXPECT_EQ(pictureSlots.menuIcons["New"], tagged(1));
}

TEST_F(ThemeLoadingTest, withoutPacksNothingChanges) {
  // With no pack to fall back to, the setting stays as it was, empty text included, and no slot
  // changes.
  for (const char* theme : {"deleted", ""}) {
    SCOPED_TRACE(theme);
    settings.uiTheme = theme;
    listThemes(folder.path);
    load();
    EXPECT_EQ(settings.uiTheme, theme);
    EXPECT_TRUE(pictureSlots.menuIcons == before.menuIcons && pictureSlots.buttons == before.buttons);
  }
  listThemes(folder.path + "no such folder/");
  EXPECT_TRUE(installedThemes.empty());
}

TEST_F(ThemeLoadingTest, theInstalledTableAndThePreferencesChoices) {
  writePack("dark", {{"theme.cfg", configText({"[Theme]", "Name=Dark"})}});
  writePack("Bright", {{"theme.cfg", configText({"[Theme]", "Name=Bright"})}});
  writePack("anonymous", {{"theme.cfg", configText({"[Theme]"})}});
  writeFile(folder.file("broken.zip"), "no archive");
  writeFile(folder.file("notes.txt"), "not a pack");
  ASSERT_TRUE(createFolder(folder.file("folder.zip")));
  // Only .zip files are listed, folders skipped, sorted without regard to letter case. An
  // unreadable archive shows its pack name, while a readable theme.cfg without Name gives an empty
  // display name.
  listThemes(folder.path);
  std::vector<std::pair<std::string, std::string>> table;
  for (const InstalledTheme& theme : installedThemes) table.push_back({theme.packName, theme.displayName});
  EXPECT_EQ(table, (std::vector<std::pair<std::string, std::string>>{
                       {"anonymous", ""}, {"Bright", "Bright"}, {"broken", "broken"}, {"dark", "Dark"}}));
  std::vector<std::string> choices;
  // The choices leave out the pack whose display name is empty.
  for (const InstalledTheme& theme : themeChoices()) choices.push_back(theme.packName);
  EXPECT_EQ(choices, (std::vector<std::string>{"Bright", "broken", "dark"}));
}

TEST_F(ThemeLoadingTest, displayNames) {
  std::string padding(300, 'x');
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> write;
    const char* name;
  };
  auto pack = [](std::vector<ZipEntry> entries) {
    return [entries](const std::string& path) { ASSERT_TRUE(writeZip(path, entries)); };
  };
  auto cfg = [&](const std::string& text) { return pack({{"theme.cfg", text}}); };
  // Name counts only on a line ended by a line break within the first 255 bytes, and the first key
  // beginning with Name in any letter case wins, so NAMES=Plural gives Plural. A readable archive
  // without a name gives empty text; a pack that cannot be opened gives its pack name.
  const Case cases[] = {
      {"a Name line", cfg(configText({"[Theme]", "Name=Hand-drawn"})), "Hand-drawn"},
      {"Name as the last line without a line break", cfg("[Theme]\r\nName=Hand-drawn"), ""},
      {"a longer key first", cfg(configText({"[theme]", "NAMES=Plural", "Name=Single"})), "Plural"},
      {"Name beyond the first 255 bytes", cfg("[Theme]\r\n;" + padding + "\r\nName=Late\r\n"), ""},
      {"no Name", cfg(configText({"[Theme]", "Author=me"})), ""},
      {"no theme.cfg", pack({{"other.cfg", configText({"[Theme]", "Name=Other"})}}), ""},
      {"an empty theme.cfg", pack({{"theme.cfg", ""}}), ""},
      {"a pack that is no archive", [](const std::string& path) { writeFile(path, "[Theme]\r\nName=Text\r\n"); },
       "pack"},
      {"an empty pack file", [](const std::string& path) { writeFile(path, ""); }, "pack"},
      {"no pack at all", [](const std::string&) {}, "pack"},
      {"a folder named like the pack", [](const std::string& path) { ASSERT_TRUE(createFolder(path)); }, "pack"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder own;
    c.write(own.file("pack.zip"));
    EXPECT_EQ(themeDisplayName("pack", own.path), c.name);
  }
}

// Packs made to do harm. Each names pictures for Convert (button) and New
// (icons) that it cannot deliver, and, where it is a readable archive, a
// good picture for Add, to show that the rest of the pack still loads.
TEST_F(ThemeLoadingTest, hostilePacksLeaveTheirSlotsAlone) {
  const std::string config = configText({"[Buttons]", "Convert=convert", "[Icons]", "Add=add", "New=new"});
  const std::string good = taggedPng(9);
  // 128 x 128 pixels from a linear congruential generator compress poorly, so the PNG is large and
  // a cut near its end lands inside the picture data.
  const std::string noise = [] {
    Picture picture = solidPicture(128, 128, 0, 0, 0);
    uint32_t seed = 1;
    for (uint8_t& byte : picture.rgba) byte = static_cast<uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
    return encodePng(picture);
  }();
  std::string badChecksum = good;
  badChecksum[good.find("IDAT") + 6] ^= 0x55;

  struct Case {
    const char* what;
    std::function<void(const std::string& path)> write;
    bool addLoads;
  };
  // Each such pack holds the config, a good add_16.png, and the same hostile bytes as both
  // new_16.png and convert_16.png.
  auto pack = [&](const std::string& cfg, const std::string& picture, std::vector<ZipEntry> more = {}) {
    std::vector<ZipEntry> entries = {
        {"theme.cfg", cfg}, {"add_16.png", good}, {"new_16.png", picture}, {"convert_16.png", picture}};
    entries.insert(entries.end(), more.begin(), more.end());
    return [entries](const std::string& path) { ASSERT_TRUE(writeZip(path, entries)); };
  };
  // Sizes here: 3 << 20 bytes of padding, 64 << 20 zero bytes that deflate to very little, a
  // 513-pixel side, and a 4 << 20 line that pushes the New and Convert names past the read limit
  // while Add, before it, still loads. Only the encrypted archive and packs that cannot be opened
  // load nothing at all.
  const Case cases[] = {
      {"a good picture padded past the read limit", pack(config, taggedPng(1) + std::string(3 << 20, '\0')), true},
      {"a deflate bomb of 64 MB", pack(config, std::string(64 << 20, '\0')), true},
      {"a header claiming 60000 x 60000 pixels", pack(config, readFile(dataFile("watermarks/huge-header.png"))), true},
      {"a picture larger than 512 pixels a side", pack(config, encodePng(solidPicture(513, 4, 1, 2, 3))), true},
      {"a picture cut in half", pack(config, noise.substr(0, noise.size() / 2)), true},
      {"image data with a wrong checksum", pack(config, badChecksum), true},
      {"bytes that are no PNG", pack(config, "GIF89a, not a PNG"), true},
      {"empty entries", pack(config, ""), true},
      {"folder entries named like the pictures",
       [&](const std::string& path) {
         ASSERT_TRUE(writeZip(
             path,
             {{"theme.cfg", config}, {"add_16.png", good}, {"new_16.png", "", true}, {"convert_16.png", "", true}}));
       },
       true},
      {"the pictures only under names that leave the folder",
       [&](const std::string& path) {
         ASSERT_TRUE(writeZip(path, {{"theme.cfg", config},
                                     {"add_16.png", good},
                                     {"../new_16.png", good},
                                     {"/new_16.png", good},
                                     {"sub/../convert_16.png", good},
                                     {"./convert_16.png", good}}));
       },
       true},
      {"the names in the configuration beyond its read limit",
       pack(configText({"[Icons]", "Add=add", std::string(4 << 20, 'x'), "New=new", "[Buttons]", "Convert=convert"}),
            good),
       true},
      {"an encrypted archive",
       [&](const std::string& path) {
         ASSERT_TRUE(writeZip(path, {{"theme.cfg", config, false, true},
                                     {"add_16.png", good, false, true},
                                     {"new_16.png", good, false, true}}));
       },
       false},
      {"an archive cut inside its pictures",
       [&](const std::string& path) {
         ASSERT_TRUE(writeZip(
             path, {{"theme.cfg", config}, {"add_16.png", good}, {"new_16.png", noise}, {"convert_16.png", noise}}));
         std::string whole = readFile(path);
         writeFile(path, whole.substr(0, whole.size() - noise.size() * 3 / 2));
       },
       true},
      {"a bomb of unknown length in an archive without its directory",
       [&](const std::string& path) {
         ASSERT_TRUE(writeZip(path, {{"theme.cfg", config},
                                     {"add_16.png", good},
                                     {"new_16.png", std::string(64 << 20, '\0'), false, false, true},
                                     {"convert_16.png", good}}));
         // Without the central directory the archive can only be read as a stream.
         std::string whole = readFile(path);
         // Keeps everything before the first central directory record, so the entry of unknown
         // length can only be sized by reading through it.
         writeFile(path, whole.substr(0, whole.find("PK\x01\x02")));
       },
       true},
      {"a file that is no archive", [&](const std::string& path) { writeFile(path, config + good); }, false},
      {"an empty pack file", [](const std::string& path) { writeFile(path, ""); }, false},
      {"a folder named like the pack", [](const std::string& path) { ASSERT_TRUE(createFolder(path)); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder own;
    ASSERT_TRUE(createFolder(own.file("gfx")));
    c.write(own.file("gfx/pack.zip"));
    SetUp();
    // Each case loads from its own gfx folder, whose pack.zip is the pack SetUp names.
    loadTheme(true, true, true, own.file("gfx/"));
    EXPECT_EQ(pictureSlots.buttons, before.buttons);
    EXPECT_EQ(pictureSlots.menuIcons["New"], before.menuIcons["New"]);
    EXPECT_EQ(pictureSlots.toolbarIcons["New"], before.toolbarIcons["New"]);
    EXPECT_EQ(pictureSlots.menuIcons["Add"], c.addLoads ? tagged(9) : before.menuIcons["Add"]);
    // Both the pack folder and its parent are checked, as the ../ names point one level up.
    EXPECT_EQ(listFiles(own.path, ".png"), std::vector<std::string>{}) << "nothing is written beside the pack folder";
    EXPECT_EQ(listFiles(own.file("gfx/"), ".png"), std::vector<std::string>{});
  }
}

// A file system that tells letter cases apart still has "*.ZIP" packs.
TEST_F(ThemeLoadingTest, packsWithTheExtensionInAnyLetterCaseAreListedAndLoaded) {
  const struct {
    const char* file;
    const char* name;
    int tag;
  } packs[] = {{"Blue.ZIP", "Blue", 1}, {"green.Zip", "Green", 2}, {"red.zip", "Red", 3}};
  // fileName keeps the extension's letter case while packName drops it; folder.ZIP is a folder and
  // notes.zipx has another extension, so neither is listed.
  for (const auto& pack : packs)
    ASSERT_TRUE(
        writeZip(folder.file(pack.file),
                 {{"theme.cfg", configText({"[Theme]", std::string("Name=") + pack.name, "[Icons]", "New=new"})},
                  {"new_16.png", taggedPng(pack.tag)}}));
  ASSERT_TRUE(createFolder(folder.file("folder.ZIP")));
  writeFile(folder.file("notes.zipx"), "not a pack");
  settings.uiTheme = "Blue";
  listAndLoadThemes(folder.path);
  std::vector<std::vector<std::string>> table;
  for (const InstalledTheme& theme : installedThemes)
    table.push_back({theme.packName, theme.displayName, theme.fileName});
  EXPECT_EQ(table, (std::vector<std::vector<std::string>>{
                       {"Blue", "Blue", "Blue.ZIP"}, {"green", "Green", "green.Zip"}, {"red", "Red", "red.zip"}}));
  // listAndLoadThemes both lists and loads, so Blue is in place without a separate load.
  EXPECT_EQ(pictureSlots.menuIcons["New"], tagged(1));
  settings.uiTheme = "green";
  load();
  EXPECT_EQ(pictureSlots.menuIcons["New"], tagged(2));
  EXPECT_EQ(themeDisplayName("red", folder.path), "Red");
}

// No pack needs more than 10,000 entries. A larger index is refused before
// libarchive reads it (it reads the whole index before the first entry),
// also when the end record hides its size. A refused pack is one that
// cannot be opened: it shows its pack name and loads nothing.
TEST_F(ThemeLoadingTest, anIndexOfMoreThan10000EntriesIsRefused) {
  const std::vector<ZipEntry> last = {{"theme.cfg", configText({"[Theme]", "Name=Many", "[Icons]", "New=new"})},
                                      {"new_16.png", taggedPng(4)}};
  // Cases sit on both sides of the limit: 9998 empties plus the two entries make 10,000 and load,
  // 9999 make 10,001 and are refused, and end records claiming 10 or 65,535 do not get a larger
  // index past the check.
  const struct Case {
    const char* what;
    int empties;  // entries before the two above
    long claimed;
    bool refused;
  } cases[] = {
      {"10,000 entries in all", 9998, -1, false},
      {"10,001 entries", 9999, -1, true},
      {"10,001 entries whose end record claims 10", 9999, 10, true},
      {"300,000 entries, in Zip64 records", 299998, -1, true},
      {"300,000 entries whose end record claims 10", 299998, 10, true},
      {"300,000 entries whose end record claims 65,535", 299998, 0xffff, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ASSERT_TRUE(writeManyEntryZip(folder.file("many.zip"), c.empties, last, c.claimed));
    settings.uiTheme = "many";
    listAndLoadThemes(folder.path);
    // A refused pack is still listed under its pack name, and themeDisplayName agrees with the
    // table.
    ASSERT_EQ(installedThemes.size(), 1u);
    EXPECT_EQ(installedThemes[0].displayName, c.refused ? "many" : "Many");
    EXPECT_EQ(pictureSlots.menuIcons["New"], c.refused ? before.menuIcons["New"] : tagged(4));
    EXPECT_EQ(themeDisplayName("many", folder.path), c.refused ? "many" : "Many");
  }
}

// A start lists every pack and loads the chosen one, opening each pack
// once, whatever the order of its entries; so does a later load.
TEST_F(ThemeLoadingTest, eachPackIsOpenedOncePerStart) {
  writePack("alpha", {{"theme.cfg", configText({"[Theme]", "Name=Alpha"})}, {"new_16.png", taggedPng(9)}});
  // The pictures come before and after theme.cfg.
  writePack("chosen", {{"c.png", taggedPng(1)},
                       {"new_16.png", taggedPng(2)},
                       {"theme.cfg", configText({"[Theme]", "Name=Chosen", "[Buttons]", "Convert=c.png", "[Icons]",
                                                 "New=new", "Add=add"})},
                       {"add_16.png", taggedPng(3)}});
  // gamma lacks theme.cfg and broken.zip is no archive; both are still opened once and listed.
  writePack("gamma", {{"other.cfg", "nothing"}});
  writeFile(folder.file("broken.zip"), "no archive");
  settings.uiTheme = "chosen";
  OpenCounter counter(folder.path);
  listAndLoadThemes(folder.path);
  // Listing and loading share one open per pack, so chosen.zip is read once though its pictures
  // lie before and after theme.cfg.
  EXPECT_EQ(counter.opens(),
            (std::map<std::string, int>{{"alpha.zip", 1}, {"broken.zip", 1}, {"chosen.zip", 1}, {"gamma.zip", 1}}));
  std::vector<std::string> names;
  for (const InstalledTheme& theme : installedThemes) names.push_back(theme.displayName);
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "broken", "Chosen", ""}));
  EXPECT_EQ(pictureSlots.buttons["Convert"], tagged(1));
  EXPECT_EQ(pictureSlots.menuIcons["New"], tagged(2));
  // uiSize 0 from SetUp makes the toolbar use new_16.png as well.
  EXPECT_EQ(pictureSlots.toolbarIcons["New"], tagged(2));
  EXPECT_EQ(pictureSlots.menuIcons["Add"], tagged(3));

  SetUp();
  settings.uiTheme = "chosen";
  load();
  EXPECT_EQ(counter.opens(), (std::map<std::string, int>{{"chosen.zip", 1}}));
  EXPECT_EQ(pictureSlots.menuIcons["New"], tagged(2));

  // Only more than 16 MB of pictures ahead of theme.cfg take a second pass.
  std::vector<ZipEntry> heavy;
  // Eight entries of 2 << 20 bytes make 16 MiB, and new_16.png adds a little more, all ahead of
  // theme.cfg, so this pack crosses the threshold and takes two opens.
  for (int i = 1; i <= 8; i++) heavy.push_back({"pad" + std::to_string(i) + ".png", std::string(2 << 20, '\0')});
  heavy.push_back({"new_16.png", taggedPng(7)});
  heavy.push_back({"theme.cfg", configText({"[Icons]", "New=new"})});
  writePack("heavy", heavy);
  (void)counter.opens();
  // The drain just above discards the opens made while writing heavy.zip, leaving only those of
  // this load.
  settings.uiTheme = "heavy";
  load();
  EXPECT_EQ(counter.opens(), (std::map<std::string, int>{{"heavy.zip", 2}}));
  EXPECT_EQ(pictureSlots.menuIcons["New"], tagged(7));
}

}  // namespace
