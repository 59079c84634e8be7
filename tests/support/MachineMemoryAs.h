#pragma once
// The memory as the calculation counts it, set to the test's for the life of
// the object: a figure for the machine and all its limits, or readings that
// stand for what the system would tell.
#include "core/MachineMemory.h"

#include <cstdint>

class MachineMemoryAs {
public:
    explicit MachineMemoryAs(std::uint64_t bytes) { SetMachineMemory(bytes); }
    explicit MachineMemoryAs(const MemoryReadings& readings) { SetMemoryReadings(&readings); }
    ~MachineMemoryAs()
    {
        SetMachineMemory(0);
        SetMemoryReadings(nullptr);
    }
    MachineMemoryAs(const MachineMemoryAs&) = delete;
    MachineMemoryAs& operator=(const MachineMemoryAs&) = delete;
};
