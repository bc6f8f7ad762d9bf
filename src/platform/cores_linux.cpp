/*
 * Counts the cores in this process's affinity mask; a failed query gives 1.
 */
#include "platform/cores.h"

#include <sched.h>

int usableCores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof cores, &cores) != 0) return 1;
  int count = CPU_COUNT(&cores);
  return count > 0 ? count : 1;
}
