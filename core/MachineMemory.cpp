#include "core/MachineMemory.h"

#include "core/MemoryReadings.h"

#include <algorithm>
#include <optional>

namespace {

std::uint64_t gSet = 0;
std::optional<MemoryReadings> gReadings;

std::uint64_t Left(std::uint64_t limit, std::uint64_t used) { return limit > used ? limit - used : 0; }

} // namespace

std::uint64_t MachineMemory()
{
    if (gSet != 0)
        return gSet;
    return gReadings ? gReadings->physical : PhysicalMemory();
}

std::uint64_t MemoryRoom(std::uint64_t held)
{
    if (gSet != 0)
        return gSet;
    return MemoryRoom(gReadings ? *gReadings : ReadMemory(), held);
}

// What is held is mapped under the address-space limit, charged to the
// cgroup and not available: all three gain it back. The machine's memory
// is a whole, not what is left of it.
std::uint64_t MemoryRoom(const MemoryReadings& r, std::uint64_t held)
{
    std::uint64_t left = r.available;
    if (r.addressLimit != MemoryReadings::kNone)
        left = std::min(left, Left(r.addressLimit, r.mapped));
    if (r.cgroupLimit != MemoryReadings::kNone)
        left = std::min(left, Left(r.cgroupLimit, r.cgroupUsage));
    const std::uint64_t regained = left > MemoryReadings::kNone - held ? MemoryReadings::kNone : left + held;
    return std::min(r.physical, regained);
}

void SetMachineMemory(std::uint64_t bytes) { gSet = bytes; }

void SetMemoryReadings(const MemoryReadings* readings)
{
    if (readings != nullptr)
        gReadings = *readings;
    else
        gReadings.reset();
}
