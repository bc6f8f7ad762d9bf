#include "settings/recent_folders.h"

#include <zlib.h>

#include <vector>

#include "settings/settings.h"
#include "text/text.h"

namespace {

uLong folderChecksum(const std::string& folder) {
  return crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(folder.data()), static_cast<uInt>(folder.size()));
}

// The file system tells paths apart byte for byte, letter case included: the
// checksums are the quick test, and equal ones are confirmed on the texts,
// since two different paths can share a CRC-32.
bool sameFolder(const std::string& entry, const std::string& folder, uLong folderSum) {
  return folderChecksum(entry) == folderSum && entry == folder;
}

std::string entryOf(const std::vector<std::string>& entries, int index) {
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return "";
  return trimmed(entries[static_cast<size_t>(index)], " ");
}

}  // namespace

bool addRecentOutputFolder(const std::string& folder) {
  if (folder.empty()) return false;
  std::vector<std::string> old = splitText(settings.recentOutFolders, '\t');
  int limit = settings.outFoldersNumber;
  uLong checksum = folderChecksum(folder);
  std::string list = folder;
  int count = 1;
  for (int i = 0; i < limit && count < limit; i++) {
    std::string entry = entryOf(old, i);
    if (entry.empty() || sameFolder(entry, folder, checksum)) continue;
    list += "\t" + entry;
    count++;
  }
  settings.recentOutFolders = list;
  return true;
}

std::string recentOutputFolder(int index) { return entryOf(splitText(settings.recentOutFolders, '\t'), index); }
