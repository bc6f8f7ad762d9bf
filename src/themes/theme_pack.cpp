#include "themes/theme_pack.h"

#include <archive.h>
#include <archive_entry.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "platform/files.h"
#include "themes/zip_index.h"

namespace {

// No pack needs more entries than this; the bound keeps a forged or huge
// index from keeping us busy.
constexpr int mostEntries = 10000;

struct ArchiveCloser {
  void operator()(archive* a) const { archive_read_free(a); }
};

struct File {
  int fd;
  ~File() {
    if (fd >= 0) close(fd);
  }
};

// Reads the current entry's data, stopping once one byte past the limit
// shows that there is more. False for a read error.
bool readData(archive* a, size_t limit, PackEntry& entry) {
  char buffer[65536];
  while (entry.bytes.size() <= limit) {
    size_t room = std::min(sizeof buffer, limit + 1 - entry.bytes.size());
    la_ssize_t n = archive_read_data(a, buffer, room);
    if (n < 0) return false;
    if (n == 0) return true;
    entry.bytes.append(buffer, static_cast<size_t>(n));
  }
  entry.cut = true;
  entry.bytes.resize(limit);
  return true;
}

}  // namespace

bool readPack(const std::string& path, const EntryLimit& limitFor, const TakeEntry& take) {
  // One open file for the look at the index and for libarchive. Not
  // blocking: a pipe under a pack's name must not hang the start.
  File file{openRegularFile(path)};
  if (file.fd < 0) return false;
  if (!zipIndexWithin(file.fd, mostEntries)) return false;
  std::unique_ptr<archive, ArchiveCloser> a(archive_read_new());
  if (!a || archive_read_support_format_zip(a.get()) != ARCHIVE_OK) return false;
  if (archive_read_open_fd(a.get(), file.fd, 65536) != ARCHIVE_OK) return false;

  archive_entry* header = nullptr;
  for (int i = 0; i < mostEntries; i++) {
    int status = archive_read_next_header(a.get(), &header);
    if (status == ARCHIVE_EOF || status == ARCHIVE_FATAL) break;
    if (status == ARCHIVE_FAILED || status == ARCHIVE_RETRY) continue;  // this entry only
    const char* name = archive_entry_pathname(header);
    if (!name || archive_entry_filetype(header) != AE_IFREG) continue;
    if (archive_entry_size_is_set(header) && archive_entry_size(header) <= 0) continue;
    size_t limit = limitFor(name);
    if (limit == 0) continue;
    PackEntry entry;
    bool read = readData(a.get(), limit, entry);
    bool cut = entry.cut;
    if (read && !entry.bytes.empty() && !take(name, std::move(entry))) break;
    // Skipping the rest of an entry of unknown length means inflating all
    // of it, which a bomb makes endless: stop here instead.
    if (cut && !archive_entry_size_is_set(header)) break;
  }
  return true;
}
