#pragma once
// The memory a calculation can count on. A matrix is weighed against the
// machine's memory; a calculation against what this process can still have:
// the address space its limit leaves beyond what is mapped, the memory its
// cgroup may still charge, what the system reports available, and the
// machine's memory. Tests and benchmarks stand for other machines by a
// figure set in place of all of these, or by readings set in place of the
// system's.
#include <cstdint>

// What the system tells, in bytes; kNone where it tells nothing (no limit,
// a file missing or not as expected).
struct MemoryReadings {
    static constexpr std::uint64_t kNone = ~std::uint64_t(0);
    std::uint64_t physical = kNone;      // the machine's memory
    std::uint64_t available = kNone;     // what the system can give without swapping
    std::uint64_t addressLimit = kNone;  // the process's address-space limit
    std::uint64_t mapped = 0;            // the address space the process has mapped
    std::uint64_t cgroupLimit = kNone;   // of the cgroup, or the parent, with the least room
    std::uint64_t cgroupUsage = 0;       // its usage but the file cache reclaimed at once
};

// Bytes; the largest figure when the machine does not tell.
std::uint64_t MachineMemory();
// Bytes a calculation may take now, `held` being what it gives back before
// it takes any (the storage of the last calculation it replaces).
std::uint64_t MemoryRoom(std::uint64_t held);
// The same by those readings.
std::uint64_t MemoryRoom(const MemoryReadings& r, std::uint64_t held);

// Sets the figure MachineMemory and MemoryRoom answer; 0 gives back the machine's own.
void SetMachineMemory(std::uint64_t bytes);
// Readings taken in place of the system's; nullptr gives back the system's.
void SetMemoryReadings(const MemoryReadings* readings);
