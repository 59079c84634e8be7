#include "core/CpuAllowance.h"

#include "core/Cgroups.h"
#include "core/SystemFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <string_view>
#include <thread>

#include <sched.h>

namespace {

// The CPUs' worth of a quota of time per period, rounded up: 0 for none.
int QuotaCpus(std::uint64_t quota, std::uint64_t period)
{
    if (quota == 0 || period == 0)
        return 0;
    const std::uint64_t cpus = quota / period + (quota % period != 0);
    return static_cast<int>(std::min<std::uint64_t>(cpus, std::numeric_limits<int>::max()));
}

// A cgroup's quota: "<quota> <period>" in v2's cpu.max, in microseconds
// ("max" for no limit); in v1, cpu.cfs_quota_us (-1 for no limit) over
// cpu.cfs_period_us.
int FolderQuota(const CgroupFolder& folder)
{
    std::uint64_t quota = 0, period = 0;
    if (!folder.v2) {
        if (!ReadNumber(ReadSystemFile(folder.path + "/cpu.cfs_quota_us", 64), quota) ||
            !ReadNumber(ReadSystemFile(folder.path + "/cpu.cfs_period_us", 64), period))
            return 0;
        return QuotaCpus(quota, period);
    }
    const std::string text = ReadSystemFile(folder.path + "/cpu.max", 64);
    const std::string line(text.substr(0, text.find('\n')));
    const std::size_t space = line.find(' ');
    if (space == std::string::npos || !ReadNumber(std::string_view(line).substr(0, space), quota) ||
        !ReadNumber(std::string_view(line).substr(space + 1), period))
        return 0;
    return QuotaCpus(quota, period);
}

// The least quota of the process's cgroups and of those above them (each
// limits it): 0 for none.
int CgroupQuota(const std::string& root)
{
    int least = 0;
    for (const CgroupFolder& folder : CgroupFolders(root, "cpu"))
        if (const int q = FolderQuota(folder); q > 0)
            least = least > 0 ? std::min(least, q) : q;
    return least;
}

// The CPUs of the calling thread's affinity mask, in a set as large as the
// system needs: 0 when it does not tell.
int AffinityCpus()
{
    for (int cpus = CPU_SETSIZE; cpus <= (1 << 20); cpus *= 2) {
        cpu_set_t* set = CPU_ALLOC(cpus);
        if (set == nullptr)
            return 0;
        const std::size_t size = CPU_ALLOC_SIZE(cpus);
        CPU_ZERO_S(size, set);
        const bool got = sched_getaffinity(0, size, set) == 0;
        const int count = got ? CPU_COUNT_S(size, set) : 0;
        const bool larger = !got && errno == EINVAL;
        CPU_FREE(set);
        if (!larger)
            return count;
    }
    return 0;
}

} // namespace

CpuAllowance ReadCpuAllowance(const std::string& root)
{
    CpuAllowance a;
    const unsigned hardware = std::thread::hardware_concurrency();
    a.hardware = static_cast<int>(std::min<unsigned>(hardware, std::numeric_limits<int>::max()));
    a.affinity = AffinityCpus();
    a.quota = CgroupQuota(root);
    return a;
}

int ThreadsAllowed(const CpuAllowance& a)
{
    int threads = 0;
    for (const int limit : {a.hardware, a.affinity, a.quota})
        if (limit > 0)
            threads = threads > 0 ? std::min(threads, limit) : limit;
    return std::max(threads, 1);
}

int AllowedThreads() { return ThreadsAllowed(ReadCpuAllowance()); }
