/*
 * Checks that ReadMemoryFiles turns the text of proc and cgroup files, written under the root of a
 * FakeSystem, into a MemoryReadings. Each case names the files to write and the four figures
 * expected. The loop gives every case a fresh FakeSystem, writes its files, reads them through
 * that root and compares the results. Across the cases, a missing limit or mapping reads as kNone
 * while the matching usage or mapped figure reads as 0.
 */
#include "core/MemoryReadings.h"

#include "core/FakeSystem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// The figure no file told. The expected mapped and cgroupUsage are 0 rather than kNone when
// nothing was read for them.
constexpr std::uint64_t kNone = MemoryReadings::kNone;

using Files = std::vector<std::pair<std::string, std::string>>;

// Only MemAvailable shapes the expected result. Its 8000000 kB becomes 8000000 * 1024 bytes of
// available, while MemTotal and MemFree leave no trace in the readings.
const std::string kMeminfo = "MemTotal:       16000000 kB\nMemFree:         1000000 kB\nMemAvailable:    8000000 kB\n";
// VmSize, 562736 kB, gives mapped = 562736 * 1024 bytes. VmPeak above it and VmRSS below it do not
// count.
const std::string kStatus = "Name:\tquendarill\nVmPeak:\t  900000 kB\nVmSize:\t  562736 kB\nVmRSS:\t   27140 kB\n";

} // namespace

// Each figure as the kernel writes it; the cgroup whose limit leaves the
// least room, among the process's own and its parents, in either version
// of cgroups, where the mount table says they are; the file cache the
// kernel reclaims at once counted as room; and whatever is missing or not
// as the kernel writes it tells nothing.
TEST(MemoryReadings, ReadFromTheSystemFiles)
{
    // One row of the table: a name for SCOPED_TRACE, the files as path and text, and the four
    // figures ReadMemoryFiles must return.
    struct Case {
        const char* name;
        Files files;
        // The expected limit and usage always belong to the same cgroup, the one that leaves the
        // least room.
        std::uint64_t available, mapped, cgroupLimit, cgroupUsage;
    };
    // Room is limit less usage, so the choice is made on room. With its own limit tighter, box
    // leaves 500000000 - 100000000 = 400000000, less than the root's 1000000000. In the container
    // case, the mount root /docker/abc maps /docker/abc/job to memory/job, yet the mount point's
    // own 300000000 leaves less room than job's 400000000 and wins. Inactive file cache comes off
    // usage: 700000000 - 620000000 = 80000000 in v2, 700000000 less total_inactive_file 600000000
    // = 100000000 in v1, and 500 - 900 stops at 0.
    const std::vector<Case> cases = {
        {"meminfo and status", {{"/proc/meminfo", kMeminfo}, {"/proc/self/status", kStatus}},
         8000000ull * 1024, 562736ull * 1024, kNone, 0},
        {"v2, a parent's limit tighter",
         {{"/proc/self/mountinfo", kUnifiedMounts},
          {"/proc/self/cgroup", "0::/user.slice/app.scope\n"},
          {"/sys/fs/cgroup/user.slice/app.scope/memory.max", "max\n"},
          {"/sys/fs/cgroup/user.slice/app.scope/memory.current", "300000000\n"},
          {"/sys/fs/cgroup/user.slice/memory.max", "1000000000\n"},
          {"/sys/fs/cgroup/user.slice/memory.current", "900000000\n"}},
         kNone, 0, 1000000000, 900000000},
        {"v2, its own limit tighter",
         {{"/proc/self/mountinfo", kUnifiedMounts},
          {"/proc/self/cgroup", "0::/box\n"},
          {"/sys/fs/cgroup/box/memory.max", "500000000\n"},
          {"/sys/fs/cgroup/box/memory.current", "100000000\n"},
          {"/sys/fs/cgroup/memory.max", "2000000000\n"},
          {"/sys/fs/cgroup/memory.current", "1000000000\n"}},
         kNone, 0, 500000000, 100000000},
        {"v2, the inactive file cache is room",
         {{"/proc/self/mountinfo", kUnifiedMounts},
          {"/proc/self/cgroup", "0::/box\n"},
          {"/sys/fs/cgroup/box/memory.max", "800000000\n"},
          {"/sys/fs/cgroup/box/memory.current", "700000000\n"},
          {"/sys/fs/cgroup/box/memory.stat",
           "anon 50000000\nfile 650000000\nactive_file 30000000\ninactive_file 620000000\n"}},
         kNone, 0, 800000000, 80000000},
        {"v1, a hierarchy of its own among others",
         {{"/proc/self/mountinfo", kHybridMounts},
          {"/proc/self/cgroup", "9:name=systemd:/\n4:memory:/jobs/7\n1:cpu,cpuacct:/\n0::/\n"},
          {"/sys/fs/cgroup/memory/jobs/7/memory.limit_in_bytes", "268435456\n"},
          {"/sys/fs/cgroup/memory/jobs/7/memory.usage_in_bytes", "10485760\n"},
          {"/sys/fs/cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"},
          {"/sys/fs/cgroup/memory/memory.usage_in_bytes", "2129051648\n"}},
         kNone, 0, 268435456, 10485760},
        {"v1, the inactive file cache below it is room",
         {{"/proc/self/mountinfo", kHybridMounts},
          {"/proc/self/cgroup", "4:memory:/box\n0::/\n"},
          {"/sys/fs/cgroup/memory/box/memory.limit_in_bytes", "838860800\n"},
          {"/sys/fs/cgroup/memory/box/memory.usage_in_bytes", "700000000\n"},
          {"/sys/fs/cgroup/memory/box/memory.stat",
           "cache 650000000\ninactive_file 1000\ntotal_cache 650000000\ntotal_inactive_file 600000000\n"}},
         kNone, 0, 838860800, 100000000},
        {"v1, a cache larger than the usage",
         {{"/proc/self/mountinfo", kHybridMounts},
          {"/proc/self/cgroup", "4:memory:/box\n"},
          {"/sys/fs/cgroup/memory/box/memory.limit_in_bytes", "1000\n"},
          {"/sys/fs/cgroup/memory/box/memory.usage_in_bytes", "500\n"},
          {"/sys/fs/cgroup/memory/box/memory.stat", "total_inactive_file 900\n"}},
         kNone, 0, 1000, 0},
        {"v1 in a container: the mount shows the container's cgroup",
         {{"/proc/self/mountinfo",
           "35 31 0:32 /docker/abc /sys/fs/cgroup/memory ro,nosuid - cgroup cgroup rw,memory\n"},
          {"/proc/self/cgroup", "4:memory:/docker/abc/job\n"},
          {"/sys/fs/cgroup/memory/job/memory.limit_in_bytes", "400000000\n"},
          {"/sys/fs/cgroup/memory/job/memory.usage_in_bytes", "1000\n"},
          {"/sys/fs/cgroup/memory/memory.limit_in_bytes", "300000000\n"},
          {"/sys/fs/cgroup/memory/memory.usage_in_bytes", "2000\n"}},
         kNone, 0, 300000000, 2000},
        {"a mount point with a blank",
         {{"/proc/self/mountinfo", "27 24 0:25 / /sys/fs/my\\040cgroup rw - cgroup2 cgroup2 rw\n"},
          {"/proc/self/cgroup", "0::/\n"},
          {"/sys/fs/my cgroup/memory.max", "5000\n"},
          {"/sys/fs/my cgroup/memory.current", "1000\n"}},
         kNone, 0, 5000, 1000},
        {"v2 files where v1 is mounted, and the other way round",
         {{"/proc/self/mountinfo", kHybridMounts},
          {"/proc/self/cgroup", "4:memory:/\n0::/\n"},
          {"/sys/fs/cgroup/memory/memory.max", "5000\n"},
          {"/sys/fs/cgroup/memory/memory.current", "1000\n"},
          {"/sys/fs/cgroup/unified/memory.limit_in_bytes", "5000\n"},
          {"/sys/fs/cgroup/unified/memory.usage_in_bytes", "1000\n"}},
         kNone, 0, kNone, 0},
        {"no mount table",
         {{"/proc/self/cgroup", "0::/box\n"},
          {"/sys/fs/cgroup/box/memory.max", "500000000\n"},
          {"/sys/fs/cgroup/box/memory.current", "100000000\n"}},
         kNone, 0, kNone, 0},
        {"usage beyond the limit",
         {{"/proc/self/mountinfo", kUnifiedMounts},
          {"/proc/self/cgroup", "0::/full\n"},
          {"/sys/fs/cgroup/full/memory.max", "100\n"},
          {"/sys/fs/cgroup/full/memory.current", "200\n"}},
         kNone, 0, 100, 200},
        {"no limit anywhere",
         {{"/proc/self/mountinfo", kUnifiedMounts},
          {"/proc/self/cgroup", "0::/a\n"},
          {"/sys/fs/cgroup/a/memory.max", "max\n"},
          {"/sys/fs/cgroup/a/memory.current", "5\n"}},
         kNone, 0, kNone, 0},
        {"no files", {}, kNone, 0, kNone, 0},
        {"not as the kernel writes them",
         {{"/proc/meminfo", "MemAvailable:    8000000 MB\n"},
          {"/proc/self/status", "VmSize:\t-5 kB\n"},
          {"/proc/self/mountinfo", kUnifiedMounts + "garbage\n1 2 3 - cgroup2\n"},
          {"/proc/self/cgroup", "0::/a\n0::relative\n::\n"},
          {"/sys/fs/cgroup/a/memory.max", "12abc\n"},
          {"/sys/fs/cgroup/a/memory.current", "1\n"},
          {"/sys/fs/cgroup/a/memory.stat", "inactive_file lots\n"},
          {"/sys/fs/cgroup/memory.max", "99999999999999999999999\n"},
          {"/sys/fs/cgroup/memory.current", "1\n"}},
         kNone, 0, kNone, 0},
        {"a limit without its usage",
         {{"/proc/self/mountinfo", kUnifiedMounts},
          {"/proc/self/cgroup", "0::/a\n"},
          {"/sys/fs/cgroup/a/memory.max", "1000\n"}},
         kNone, 0, kNone, 0},
        {"folders where files should be, a path that climbs out",
         {{"/proc/meminfo/x", ""},
          {"/proc/self/mountinfo", kUnifiedMounts},
          {"/proc/self/cgroup", "0::/../../a\n"},
          {"/sys/fs/cgroup/memory.max/x", ""}},
         kNone, 0, kNone, 0},
    };
    for (const Case& c : cases) {
        // Labels any failure with the case's name, since every case runs inside this one test.
        SCOPED_TRACE(c.name);
        // A fresh FakeSystem per case, so files written for one case cannot feed the next.
        FakeSystem system;
        // An ASSERT returns from the whole test body, so a FakeSystem without a root stops every
        // remaining case, not just this one.
        ASSERT_FALSE(system.Root().empty());
        // Each path goes under the root. A path such as /proc/meminfo/x makes meminfo a folder
        // rather than a file.
        for (const auto& [path, text] : c.files)
            system.Write(path, text);
        // The fake root is the only input, so every figure must come from files written under it.
        const MemoryReadings r = ReadMemoryFiles(system.Root());
        EXPECT_EQ(r.available, c.available);
        EXPECT_EQ(r.mapped, c.mapped);
        EXPECT_EQ(r.cgroupLimit, c.cgroupLimit);
        EXPECT_EQ(r.cgroupUsage, c.cgroupUsage);
        // No file in any case supplies addressLimit or physical, so both must stay kNone
        // throughout.
        EXPECT_EQ(r.addressLimit, kNone);
        EXPECT_EQ(r.physical, kNone);
    }
}
