#include "themes/zip_index.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// libarchive looks for the end record in the file's last 16 KB.
constexpr int64_t endSearch = 16 * 1024;
constexpr size_t endRecordSize = 22, entryRecordSize = 46;

uint32_t le16(const unsigned char* p) { return p[0] | p[1] << 8; }
uint32_t le32(const unsigned char* p) { return le16(p) | le16(p + 2) << 16; }
uint64_t le64(const unsigned char* p) { return le32(p) | static_cast<uint64_t>(le32(p + 4)) << 32; }

bool readAt(int fd, int64_t offset, void* buffer, size_t size) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  while (size > 0) {
    if (offset < 0) return false;
    ssize_t n = pread(fd, bytes, size, offset);
    if (n <= 0) return false;
    bytes += n, offset += n, size -= static_cast<size_t>(n);
  }
  return true;
}

// Where the reader starts its walk, and the entry count the end record
// declares.
struct IndexStart {
  int64_t offset = 0;
  uint64_t declared = 0;
};

// The Zip64 end record that a locator points at, checked as libarchive
// checks it; it overrides the plain end record.
bool readZip64End(int fd, int64_t fileSize, const unsigned char* locator, IndexStart& start) {
  if (le32(locator + 4) != 0 || le32(locator + 16) != 1) return false;
  uint64_t at = le64(locator + 8);
  unsigned char record[56];
  if (at > static_cast<uint64_t>(fileSize) || !readAt(fd, static_cast<int64_t>(at), record, sizeof record))
    return false;
  uint64_t size = le64(record + 4) + 12;
  if (size < 56 || size > 16384 || at + size > static_cast<uint64_t>(fileSize)) return false;
  if (le32(record + 16) != 0 || le32(record + 20) != 0 || le64(record + 24) != le64(record + 32)) return false;
  start = {static_cast<int64_t>(le64(record + 48)), le64(record + 32)};
  return true;
}

// Finds the end record as the reader does: the last one in the file's tail
// (never at the tail's very first byte), checked field by field, the Zip64
// records 20 bytes before it taking precedence. False when the reader would
// not use an index.
bool findIndex(int fd, IndexStart& start) {
  struct stat st;
  if (fstat(fd, &st) != 0 || st.st_size < static_cast<off_t>(endRecordSize)) return false;
  int64_t fileSize = st.st_size;
  int64_t tailSize = std::min(endSearch, fileSize);
  std::vector<unsigned char> tail(static_cast<size_t>(tailSize));
  if (!readAt(fd, fileSize - tailSize, tail.data(), tail.size())) return false;
  for (int64_t i = tailSize - static_cast<int64_t>(endRecordSize); i > 0; i--) {
    const unsigned char* end = &tail[static_cast<size_t>(i)];
    if (memcmp(end, "PK\5\6", 4) != 0) continue;
    int64_t at = fileSize - tailSize + i;
    uint32_t size = le32(end + 12), offset = le32(end + 16);
    // The sum wraps in 32 bits in the reader too.
    bool found = le16(end + 4) == 0 && le16(end + 6) == 0 && le16(end + 10) == le16(end + 8) &&
                 static_cast<uint32_t>(offset + size) <= at;
    if (found) start = {at - size, le16(end + 10)};
    if (i >= 20 && memcmp(end - 20, "PK\6\7", 4) == 0 && readZip64End(fd, fileSize, end - 20, start)) found = true;
    return found;
  }
  return false;
}

// The first entry or end record signature at or after `offset`; -1 when
// there is none.
int64_t firstSignature(int fd, int64_t offset) {
  std::vector<unsigned char> chunk(64 * 1024);
  while (true) {
    ssize_t n = offset < 0 ? -1 : pread(fd, chunk.data(), chunk.size(), offset);
    if (n < 4) return -1;
    for (ssize_t i = 0; i + 4 <= n; i++) {
      const unsigned char* p = &chunk[static_cast<size_t>(i)];
      if (p[0] == 'P' && p[1] == 'K' &&
          ((p[2] == 1 && p[3] == 2) || (p[2] == 5 && p[3] == 6) || (p[2] == 6 && p[3] == 6)))
        return offset + i;
    }
    offset += n - 3;  // a signature may straddle two chunks
  }
}

}  // namespace

bool zipIndexWithin(int fd, uint64_t limit) {
  IndexStart start;
  if (!findIndex(fd, start)) return true;
  if (start.declared > limit) return false;
  // The declared count may lie: the reader walks the records until an end
  // record, whatever the count says.
  int64_t offset = firstSignature(fd, start.offset);
  if (offset < 0) return true;
  for (uint64_t count = 0;; count++) {
    unsigned char record[entryRecordSize];
    if (!readAt(fd, offset, record, 4) || memcmp(record, "PK\1\2", 4) != 0) return true;
    if (count == limit) return false;
    if (!readAt(fd, offset, record, sizeof record)) return true;
    offset += static_cast<int64_t>(entryRecordSize + le16(record + 28) + le16(record + 30) + le16(record + 32));
  }
}
