// Reading entries of a theme pack, a ZIP archive, without trusting it:
// entries are found by their exact names only, nothing is ever written to
// disk, every read stops at a limit, and an index larger than any pack needs
// is refused before it is read, so a hostile pack can neither escape its
// folder nor make us inflate more than a few megabytes or walk a huge index.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

struct PackEntry {
  std::string bytes;  // at most the limit of the read
  bool cut = false;   // the entry holds more than the limit
};

// How many bytes of the entry of that name to read; 0 leaves it.
using EntryLimit = std::function<size_t(const std::string& name)>;
// Takes an entry that was read; false when nothing more is wanted.
using TakeEntry = std::function<bool(const std::string& name, PackEntry&& entry)>;

// Goes once through the pack's regular entries of more than 0 bytes, in the
// archive's order: reads as much of each as `limitFor` says and hands what
// it read, when not empty, to `take`. An entry that cannot be read
// (damaged, encrypted) is left out. False when the file cannot be opened as
// a ZIP archive or its index holds more than 10,000 entries; a damaged
// archive gives what could be read before the damage.
[[nodiscard]] bool readPack(const std::string& path, const EntryLimit& limitFor, const TakeEntry& take);
