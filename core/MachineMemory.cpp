#include "core/MachineMemory.h"

#include <limits>

#include <unistd.h>

namespace {

std::uint64_t gSet = 0;

std::uint64_t Physical()
{
    static const std::uint64_t bytes = [] {
        const long pages = ::sysconf(_SC_PHYS_PAGES);
        const long pageSize = ::sysconf(_SC_PAGESIZE);
        if (pages <= 0 || pageSize <= 0)
            return std::numeric_limits<std::uint64_t>::max();
        return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    }();
    return bytes;
}

} // namespace

std::uint64_t MachineMemory() { return gSet != 0 ? gSet : Physical(); }

void SetMachineMemory(std::uint64_t bytes) { gSet = bytes; }
