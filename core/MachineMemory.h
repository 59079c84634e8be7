#pragma once
// The memory of the machine as the calculation counts it: its physical
// memory, unless a figure was set in its place (the tests and benchmarks
// stand for machines of other sizes through it).
#include <cstdint>

// Bytes; the largest figure when the machine does not tell.
std::uint64_t MachineMemory();
// Sets the figure MachineMemory answers; 0 gives back the machine's own.
void SetMachineMemory(std::uint64_t bytes);
