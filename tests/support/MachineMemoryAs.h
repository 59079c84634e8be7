#pragma once
// The machine's memory as the calculation counts it, set to a figure of the
// test's for the life of the object.
#include "core/MachineMemory.h"

#include <cstdint>

class MachineMemoryAs {
public:
    explicit MachineMemoryAs(std::uint64_t bytes) { SetMachineMemory(bytes); }
    ~MachineMemoryAs() { SetMachineMemory(0); }
    MachineMemoryAs(const MachineMemoryAs&) = delete;
    MachineMemoryAs& operator=(const MachineMemoryAs&) = delete;
};
