// The size of a ZIP archive's index (its central directory), counted the
// way libarchive's seeking reader walks it, and without reading more of it
// than the count needs: libarchive itself reads the whole index before it
// gives the first entry.
#pragma once
#include <cstdint>

// Whether the index of the open archive holds at most `limit` entries: the
// count its end record declares and the records really found from where the
// reader starts. True, too, for a file without an index the reader would
// use, which libarchive then reads as a stream, one entry after another.
[[nodiscard]] bool zipIndexWithin(int fd, uint64_t limit);
