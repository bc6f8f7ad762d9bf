#include "platform/memory.h"

#include <cstdio>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The first number a file holds; false for a missing file or the word "max".
bool readNumber(const char* path, unsigned long long& value) {
  FILE* f = fopen(path, "r");
  if (!f) return false;
  bool ok = fscanf(f, "%llu", &value) == 1;
  fclose(f);
  return ok;
}

}  // namespace

uint64_t availableMemory() {
  uint64_t available = UINT64_MAX;
  if (FILE* f = fopen("/proc/meminfo", "r")) {
    char line[256];
    unsigned long long kib;
    while (fgets(line, sizeof line, f)) {
      if (sscanf(line, "MemAvailable: %llu kB", &kib) == 1) {
        available = kib * 1024ull;
        break;
      }
    }
    fclose(f);
  }
  // A container's own memory limit can be far below the machine's.
  unsigned long long limit, used;
  if (readNumber("/sys/fs/cgroup/memory.max", limit) && readNumber("/sys/fs/cgroup/memory.current", used)) {
    uint64_t left = limit > used ? limit - used : 0;
    if (left < available) available = left;
  }
  uint64_t unmapped = unmappedAddressSpace();
  return unmapped < available ? unmapped : available;
}

uint64_t unmappedAddressSpace() {
  // Under an address-space limit what counts is the part not mapped yet.
  struct rlimit space;
  if (getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur == RLIM_INFINITY) return UINT64_MAX;
  unsigned long long pages = 0;
  uint64_t mapped = readNumber("/proc/self/statm", pages) ? pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) : 0;
  return space.rlim_cur > mapped ? space.rlim_cur - mapped : 0;
}

uint64_t threadAddressSpace() {
  // New threads get the default stack, as large as the stack limit (glibc's
  // own size without one).
  size_t stack = 0, guard = 0;
  pthread_attr_t attributes;
  if (pthread_getattr_default_np(&attributes) == 0) {
    pthread_attr_getstacksize(&attributes, &stack);
    pthread_attr_getguardsize(&attributes, &guard);
    pthread_attr_destroy(&attributes);
  }
  // glibc gives a thread's allocations a heap of their own, reserving 64 MB
  // of address space for it (on 64-bit systems) whenever that much is left.
  const uint64_t threadHeap = 64ull * 1024 * 1024;
  return stack + guard + threadHeap;
}
