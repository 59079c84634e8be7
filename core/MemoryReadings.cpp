#include "core/MemoryReadings.h"

#include "core/Cgroups.h"
#include "core/SystemFiles.h"

#include <algorithm>
#include <string_view>

#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr std::uint64_t kNone = MemoryReadings::kNone;

// "Key:   1234 kB" among the lines of a /proc file, in bytes.
std::uint64_t Kilobytes(std::string_view text, std::string_view key)
{
    std::string_view rest;
    std::uint64_t kb = 0;
    if (!FindLine(text, key, rest) || !rest.ends_with(" kB") || !ReadNumber(rest.substr(0, rest.size() - 3), kb))
        return kNone;
    return kb <= kNone / 1024 ? kb * 1024 : kNone;
}

// A figure of a cgroup's file ("max" or a file missing: kNone).
std::uint64_t Figure(const std::string& path)
{
    std::uint64_t v = kNone;
    return ReadNumber(ReadSystemFile(path), v) ? v : kNone;
}

// The file pages of a cgroup's memory.stat the kernel reclaims first and
// at once, rather than fail an allocation: "inactive_file" (v2), or
// "total_inactive_file", of the cgroup and those below it (v1), as its
// usage counts them.
std::uint64_t ReclaimableCache(const CgroupFolder& folder)
{
    std::string_view rest;
    std::uint64_t bytes = 0;
    const std::string stat = ReadSystemFile(folder.path + "/memory.stat");
    const bool found = FindLine(stat, folder.v2 ? "inactive_file " : "total_inactive_file ", rest);
    return found && ReadNumber(rest, bytes) ? bytes : 0;
}

// The cgroup and each parent: the one whose limit leaves the least room.
void TightestCgroup(const std::string& root, MemoryReadings& r)
{
    for (const CgroupFolder& folder : CgroupFolders(root, "memory")) {
        const std::string& dir = folder.path;
        const std::uint64_t limit = Figure(dir + (folder.v2 ? "/memory.max" : "/memory.limit_in_bytes"));
        std::uint64_t usage = Figure(dir + (folder.v2 ? "/memory.current" : "/memory.usage_in_bytes"));
        if (limit == kNone || usage == kNone)
            continue;
        usage -= std::min(usage, ReclaimableCache(folder));
        const std::uint64_t room = limit > usage ? limit - usage : 0;
        const std::uint64_t least = r.cgroupLimit > r.cgroupUsage ? r.cgroupLimit - r.cgroupUsage : 0;
        if (r.cgroupLimit == kNone || room < least) {
            r.cgroupLimit = limit;
            r.cgroupUsage = usage;
        }
    }
}

} // namespace

MemoryReadings ReadMemoryFiles(const std::string& root)
{
    MemoryReadings r;
    r.available = Kilobytes(ReadSystemFile(root + "/proc/meminfo"), "MemAvailable:");
    const std::uint64_t mapped = Kilobytes(ReadSystemFile(root + "/proc/self/status"), "VmSize:");
    r.mapped = mapped == kNone ? 0 : mapped;
    TightestCgroup(root, r);
    return r;
}

std::uint64_t PhysicalMemory()
{
    static const std::uint64_t bytes = [] {
        const long pages = ::sysconf(_SC_PHYS_PAGES);
        const long pageSize = ::sysconf(_SC_PAGESIZE);
        if (pages <= 0 || pageSize <= 0)
            return kNone;
        return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    }();
    return bytes;
}

MemoryReadings ReadMemory()
{
    MemoryReadings r = ReadMemoryFiles("");
    r.physical = PhysicalMemory();
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        r.addressLimit = static_cast<std::uint64_t>(limit.rlim_cur);
    return r;
}
