#pragma once
// The memory this process can have, as the system's own files tell it. They
// are outside input: a file missing, unreadable or not as expected leaves
// its figure as none and changes nothing else.
#include "core/MachineMemory.h"

#include <cstdint>
#include <string>

// From the files under root ("" for the system's): MemAvailable of
// /proc/meminfo, VmSize of /proc/self/status, and the memory limit and
// usage of the process's cgroup and of each parent (core/Cgroups.h):
// memory.max and memory.current in cgroup v2, memory.limit_in_bytes and
// memory.usage_in_bytes in v1, the usage less the file cache memory.stat
// shows the kernel would reclaim at once.
MemoryReadings ReadMemoryFiles(const std::string& root);
// This process's: its files, its address-space limit and the machine's memory.
MemoryReadings ReadMemory();
// The machine's memory, read once; the largest figure when it does not tell.
std::uint64_t PhysicalMemory();
