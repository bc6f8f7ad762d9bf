// The single-instance guard of the desktop application: an exclusive lock
// on a file in a folder that only the user can write, which the system drops
// when the process ends, however it ends.
#pragma once
#include <string>

// The folder of the lock, ending in "/", made (mode 0700) when missing: the
// first fit of $XDG_RUNTIME_DIR, "zorvane" in the user's cache folder
// ($XDG_CACHE_HOME, or ~/.cache) and "zorvane-" + the user's number in the
// temporary folder ($TMPDIR, or /tmp). Fit means a folder itself (not a
// symbolic link), owned by the user and writable by nobody else, so no other
// user can take or plant the lock. "" with the reasons when none is fit.
std::string instanceLockFolder(std::string& reason);

enum class InstanceLock {
  Taken,          // held until the process ends or releases it
  HeldElsewhere,  // another process (or an earlier call) holds it
  Unavailable,    // no lock can be had at all; `reason` says why
};

// Takes the lock of that name (the file name + ".lock" in the lock's folder)
// for the rest of the process.
[[nodiscard]] InstanceLock takeInstanceLock(const std::string& name, std::string& reason);

// Gives the lock back (at shutdown); does nothing when none is held.
void releaseInstanceLock();
