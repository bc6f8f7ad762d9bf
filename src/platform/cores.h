// How many processor cores this process may run on.
#pragma once

// The cores the process's affinity mask allows (a task set or a container
// may allow fewer than the machine has); at least 1.
int usableCores();
