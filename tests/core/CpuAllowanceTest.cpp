/*
 * Tests how many worker threads the program may run and where each limit comes from.
 * ThreadsAllowed combines three counts: hardware, affinity and quota. ReadCpuAllowance takes its
 * quota from the files under the root of a FakeSystem, which each case fills in anew.
 * AllowedThreads is tried in a child process whose CPU set has been narrowed, so the test process
 * keeps its own mask.
 */
#include "core/CpuAllowance.h"

#include "core/FakeSystem.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// The threads worth running: the least of what the system allows, each
// limit it does not state left out, at least 1.
TEST(CpuAllowance, LeastOfWhatTheSystemAllows)
{
    // Pairs an allowance with the thread count it must give. A zero in the allowance is a limit
    // left out, never a limit of zero threads.
    struct Case {
        CpuAllowance allowance;
        int threads;
    };
    // Worked cases: {8, 4, 6} gives 4, the least of the three. {8, 0, 2} gives 2, because the zero
    // is skipped. {0, 0, 0} states no limit at all and still gives 1.
    const Case cases[] = {{{8, 8, 0}, 8}, {{8, 1, 0}, 1}, {{8, 8, 3}, 3}, {{8, 4, 6}, 4},
                          {{0, 4, 0}, 4}, {{8, 0, 2}, 2}, {{0, 0, 0}, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(ThreadsAllowed(c.allowance), c.threads)
            << c.allowance.hardware << " " << c.allowance.affinity << " " << c.allowance.quota;
}

// The cgroups' CPU quota read from a tree of the test's own, laid out as
// the system's: the process's cgroup and those above it limit it, in
// cgroup v2 by cpu.max, in v1 by cpu.cfs_quota_us over cpu.cfs_period_us,
// rounded up. A missing file and one not understood limit nothing.
TEST(CpuAllowance, CgroupQuotaFromItsFiles)
{
    // An empty mounts or cgroups string means that file is never written, so the reader finds it
    // missing. Each path in files is relative to /sys/fs/cgroup.
    struct Case {
        const char* name;
        std::string mounts, cgroups;                            // /proc/self/mountinfo, /proc/self/cgroup
        std::vector<std::pair<std::string, std::string>> files; // under /sys/fs/cgroup
        int quota;
    };
    // The cgroup line of a v2 process, and the cpu.max of that leaf cgroup, which most of the v2
    // cases write.
    const std::string v2 = "0::/app.slice/run.scope\n";
    const std::string leaf = "app.slice/run.scope/cpu.max";
    // The two mount tables the cases choose between. The v1 cases use h, which carries the
    // cpu,cpuacct hierarchy.
    const std::string& u = kUnifiedMounts;
    const std::string& h = kHybridMounts;
    // A v1 cgroup file where the cpu,cpuacct controllers place the process in /box. The quota and
    // period files below are those of /box in that hierarchy.
    const std::string v1 = "4:memory:/x\n1:cpu,cpuacct:/box\n0::/\n";
    const std::string quota = "cpu,cpuacct/box/cpu.cfs_quota_us", period = "cpu,cpuacct/box/cpu.cfs_period_us";
    // Worked cases: 150000 over 100000 is 1.5 and rounds up to 2. For the least of the two,
    // 250000/100000 gives 3 and the parent's 400000/100000 gives 4, so the answer is 3. For beyond
    // an int, 18446744073709551615 over 1 is held at the largest int.
    const Case cases[] = {
        {"a quota", u, v2, {{leaf, "150000 100000\n"}}, 2},
        {"a whole number of CPUs", u, v2, {{leaf, "300000 100000\n"}}, 3},
        {"no quota", u, v2, {{leaf, "max 100000\n"}}, 0},
        {"the parent's", u, v2, {{leaf, "max 100000\n"}, {"app.slice/cpu.max", "100000 100000\n"}}, 1},
        {"the least of the two", u, v2, {{leaf, "250000 100000\n"}, {"app.slice/cpu.max", "400000 100000\n"}}, 3},
        {"the root cgroup of a container", u, "0::/\n", {{"cpu.max", "200000 100000\n"}}, 2},
        {"among v1 lines", u, "4:memory:/x\n1:cpu:/\n" + v2, {{leaf, "50000 100000\n"}}, 1},
        {"v1", h, v1, {{quota, "200000\n"}, {period, "100000\n"}}, 2},
        {"v1, rounded up", h, v1, {{quota, "50000\n"}, {period, "100000\n"}}, 1},
        {"v1, no quota", h, v1, {{quota, "-1\n"}, {period, "100000\n"}}, 0},
        {"v1, the parent's", h, v1,
         {{quota, "-1\n"}, {period, "100000\n"}, {"cpu,cpuacct/cpu.cfs_quota_us", "300000\n"},
          {"cpu,cpuacct/cpu.cfs_period_us", "100000\n"}}, 3},
        {"v1 and a v2 hierarchy without the controller", h, v1,
         {{quota, "400000\n"}, {period, "100000\n"}, {"unified/cgroup.controllers", "hugetlb\n"}}, 4},
        {"v1, no period", h, v1, {{quota, "200000\n"}}, 0},
        {"v2's file in v1's hierarchy", h, v1, {{"cpu,cpuacct/box/cpu.max", "100000 100000\n"}}, 0},
        {"a v1 cgroup where no v1 hierarchy is mounted", u, "1:cpu,cpuacct:/box\n",
         {{quota, "100000\n"}, {period, "100000\n"}, {"box/cpu.max", "100000 100000\n"}}, 0},
        {"no cpu.max", u, v2, {}, 0},
        {"no /proc/self/cgroup", u, "", {{leaf, "100000 100000\n"}}, 0},
        {"no mount table", "", v2, {{leaf, "100000 100000\n"}}, 0},
        {"words", u, v2, {{leaf, "lots of time\n"}}, 0},
        {"no period", u, v2, {{leaf, "100000\n"}}, 0},
        {"a zero period", u, v2, {{leaf, "100000 0\n"}}, 0},
        {"a zero quota", u, v2, {{leaf, "0 100000\n"}}, 0},
        {"a negative quota", u, v2, {{leaf, "-100000 100000\n"}}, 0},
        {"beyond 64 bits", u, v2, {{leaf, "99999999999999999999999 100000\n"}}, 0},
        {"beyond an int", u, v2, {{leaf, "18446744073709551615 1\n"}}, std::numeric_limits<int>::max()},
        {"longer than such a file", u, v2, {{leaf, "100000 100000" + std::string(200, ' ') + "\n"}}, 0},
        {"a path out of the tree", u, "0::/../../x\n", {{"cpu.max", "100000 100000\n"}}, 0},
        {"a directory", u, v2, {{leaf + "/x", "100000 100000\n"}}, 0},
    };
    for (const Case& c : cases) {
        // A fresh tree for each case, so no file of one case is seen by the next.
        FakeSystem system;
        // Writing and reading need the tree's root directory, so an empty root stops the test
        // here.
        ASSERT_FALSE(system.Root().empty());
        if (!c.mounts.empty())
            system.Write("/proc/self/mountinfo", c.mounts);
        if (!c.cgroups.empty())
            system.Write("/proc/self/cgroup", c.cgroups);
        for (const auto& [path, text] : c.files)
            system.Write("/sys/fs/cgroup/" + path, text);
        // Only the quota is compared. The hardware and affinity counts of the machine running the
        // test vary.
        EXPECT_EQ(ReadCpuAllowance(system.Root()).quota, c.quota) << c.name;
    }
}

// Under a restricted CPU set (as `taskset -c` gives, here in a child),
// the threads allowed are those of the set, not the machine's.
TEST(CpuAllowance, AffinityMaskLimitsTheThreads)
{
    // Starts from the CPUs this process may really use, so that a narrowed set in the child is
    // always a subset the kernel accepts.
    cpu_set_t mine;
    CPU_ZERO(&mine);
    ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
    // The numbers of the allowed CPUs, in increasing order. The child takes the first n of them.
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &mine))
            cpus.push_back(cpu);
    // n runs from 1 up to 2, or only to 1 on a machine allowing a single CPU.
    for (std::size_t n = 1; n <= std::min<std::size_t>(2, cpus.size()); ++n) {
        // The mask is narrowed in a child so the test process keeps its own. AllowedThreads'
        // result becomes the child's exit status, which RunInChild reports as "exit N".
        const std::string end = RunInChild(
            [&] {
                cpu_set_t set;
                CPU_ZERO(&set);
                for (std::size_t i = 0; i < n; ++i)
                    CPU_SET(cpus[i], &set);
                // A failed sched_setaffinity exits with 10. That can never equal "exit 1" or "exit
                // 2", so the expectation fails.
                if (sched_setaffinity(0, sizeof set, &set) != 0)
                    return 10;
                return AllowedThreads();
            },
            20);
        EXPECT_EQ(end, "exit " + std::to_string(n));
    }
}

} // namespace
