// How much memory this process may still take.
#pragma once
#include <cstdint>

// Bytes the process can allocate without pushing the machine into swap or
// past its own limits: the least of the system's available memory, what its
// control group has left and what its address-space limit leaves unmapped.
uint64_t availableMemory();

// Bytes of address space the process can still map under its limit;
// UINT64_MAX without one.
uint64_t unmappedAddressSpace();

// Bytes of address space a new thread may map: its stack and guard page,
// and the heap the allocator reserves for a thread of its own when there is
// room for it.
uint64_t threadAddressSpace();
