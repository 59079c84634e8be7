#include "core/linear/Workers.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Every piece done exactly once, all of them before Run returns, however many
// threads take part from one run to the next (workers started, left out,
// asleep or awake).
TEST(WorkersTeam, EachPieceOnceAndAllBeforeRunReturns)
{
    workers::Team team;
    std::vector<std::atomic<int>> done(64);
    const int threads[] = {1, 2, 3, 8, 2, 5};
    for (int run = 0; run < 3000; ++run) {
        const int pieces = 1 + run % 64;
        for (auto& d : done)
            d.store(0, std::memory_order_relaxed);
        team.Run(threads[run % 6], pieces, [&](int p) { done[static_cast<std::size_t>(p)].fetch_add(1, std::memory_order_relaxed); });
        for (int p = 0; p < 64; ++p)
            ASSERT_EQ(done[static_cast<std::size_t>(p)].load(std::memory_order_relaxed), p < pieces ? 1 : 0)
                << "run " << run << ", piece " << p;
    }
}

// A started run: every piece done exactly once by the time Finish returns,
// or a later Run, which finishes it first.
TEST(WorkersTeam, StartedRunDoneByFinishOrTheNextRun)
{
    workers::Team team;
    std::vector<std::atomic<int>> done(workers::Team::kMostPieces);
    const int threads[] = {1, 2, 3, 8, 2, 5};
    for (int run = 0; run < 3000; ++run) {
        const int pieces = 1 + run % workers::Team::kMostPieces;
        for (auto& d : done)
            d.store(0, std::memory_order_relaxed);
        const auto job = [&](int p) { done[static_cast<std::size_t>(p)].fetch_add(1, std::memory_order_relaxed); };
        team.Start(threads[run % 6], pieces, job);
        if (run % 2)
            team.Finish();
        else
            team.Run(3, 1, [](int) {});
        for (int p = 0; p < workers::Team::kMostPieces; ++p)
            ASSERT_EQ(done[static_cast<std::size_t>(p)].load(std::memory_order_relaxed), p < pieces ? 1 : 0)
                << "run " << run << ", piece " << p;
    }
}

// What the pieces of one run write is seen by the caller once Run returns,
// and by the pieces of the next run, whichever threads did them.
TEST(WorkersTeam, WritesOfOneRunSeenByTheNext)
{
    workers::Team team;
    std::vector<long> a(40, 0), b(40, 0);
    for (int run = 0; run < 500; ++run) {
        const std::vector<long>& in = run % 2 ? b : a;
        std::vector<long>& out = run % 2 ? a : b;
        team.Run(4, 40, [&](int p) {
            const auto i = static_cast<std::size_t>(p);
            out[i] = in[(i + 1) % in.size()] + 1;
        });
    }
    for (long c : a)
        EXPECT_EQ(c, 500);
}

// The end of body(), run in a child where a fault would end the program or
// hang; in this process under ThreadSanitizer, which starts no thread in a
// child of a process that has some.
std::string Guarded(const std::function<int()>& body)
{
#if defined(__SANITIZE_THREAD__)
    return "exit " + std::to_string(body());
#else
    return RunInChild(body, 30);
#endif
}

// A piece that throws, on the calling thread or on a worker, in a run or in
// one started for the workers: the caller gets the first exception once no
// piece is under way, no piece runs twice, and the team runs the next jobs
// whole. The throwing side's pieces throw; the other side's wait until one
// has, so that each side takes part. The fault ended the program (a throw on
// a worker) or hung the next run.
TEST(WorkersTeam, ThrowingPieceEndsItsRunAndTheTeamRunsOn)
{
    struct Case {
        const char* name;
        bool started;   // Start then Finish, else Run
        bool onCaller;  // which side throws
    };
    const Case cases[] = {{"run, on the caller", false, true},
                          {"run, on a worker", false, false},
                          {"started, on the caller", true, true},
                          {"started, on a worker", true, false}};
    for (const Case& c : cases) {
        const auto body = [&c] {
            workers::Team team;
            const std::thread::id caller = std::this_thread::get_id();
            std::vector<std::atomic<int>> runs(workers::Team::kMostPieces);
            std::atomic<int> underWay{0};
            std::atomic<bool> thrown{false};
            std::atomic<bool> thrownByCaller{false};
            const auto job = [&](int p) {
                ++underWay;
                struct Leave {
                    std::atomic<int>& n;
                    ~Leave() { --n; }
                } leave{underWay};
                runs[static_cast<std::size_t>(p)].fetch_add(1);
                if ((std::this_thread::get_id() == caller) == c.onCaller) {
                    if (!thrown.exchange(true))
                        thrownByCaller = std::this_thread::get_id() == caller;
                    throw std::runtime_error("piece " + std::to_string(p));
                }
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (!thrown && std::chrono::steady_clock::now() < until)
                    std::this_thread::yield();
            };
            std::string what;
            try {
                if (c.started) {
                    team.Start(4, workers::Team::kMostPieces, job);
                    team.Finish();
                } else {
                    team.Run(4, workers::Team::kMostPieces, job);
                }
            } catch (const std::runtime_error& e) {
                what = e.what();
            }
            if (what.rfind("piece ", 0) != 0)
                return 1;  // nothing thrown, or not the piece's
            if (underWay != 0)
                return 2;
            for (const auto& r : runs)
                if (r > 1)
                    return 3;
            if (thrownByCaller != c.onCaller)
                return 4;
            // The next jobs, every piece once.
            std::vector<std::atomic<int>> done(40);
            const auto count = [&](int p) { done[static_cast<std::size_t>(p)].fetch_add(1); };
            team.Run(4, 40, count);
            team.Start(4, 8, count);  // the job lives until Finish
            team.Finish();
            for (std::size_t p = 0; p < done.size(); ++p)
                if (done[p] != (p < 8 ? 2 : 1))
                    return 5;
            return 0;
        };
        EXPECT_EQ(Guarded(body), "exit 0") << c.name;
    }
}

// The threads worth running: the least of what the system allows, each
// limit it does not state left out, at least 1.
TEST(WorkersSize, LeastOfWhatTheSystemAllows)
{
    struct Case {
        workers::CpuAllowance allowance;
        int threads;
    };
    const Case cases[] = {{{8, 8, 0}, 8}, {{8, 1, 0}, 1}, {{8, 8, 3}, 3}, {{8, 4, 6}, 4},
                          {{0, 4, 0}, 4}, {{8, 0, 2}, 2}, {{0, 0, 0}, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(workers::ThreadsAllowed(c.allowance), c.threads)
            << c.allowance.hardware << " " << c.allowance.affinity << " " << c.allowance.quota;
}

// The cgroup's CPU quota read from a tree of the test's own, laid out as the
// system's: cgroup v2's line of /proc/self/cgroup names the process's
// cgroup, whose cpu.max and those of the cgroups above it limit it. A
// cgroup v1 machine, a missing file and one not understood limit nothing.
TEST(WorkersSize, CgroupQuotaFromItsFiles)
{
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("workers-cgroup-" + std::to_string(::getpid()));
    struct Case {
        const char* name;
        std::string cgroups;                                    // /proc/self/cgroup
        std::vector<std::pair<std::string, std::string>> files; // under /sys/fs/cgroup
        int quota;
    };
    const std::string v2 = "0::/app.slice/run.scope\n";
    const std::string leaf = "app.slice/run.scope/cpu.max";
    const Case cases[] = {
        {"a quota", v2, {{leaf, "150000 100000\n"}}, 2},
        {"a whole number of CPUs", v2, {{leaf, "300000 100000\n"}}, 3},
        {"no quota", v2, {{leaf, "max 100000\n"}}, 0},
        {"the parent's", v2, {{leaf, "max 100000\n"}, {"app.slice/cpu.max", "100000 100000\n"}}, 1},
        {"the least of the two", v2, {{leaf, "250000 100000\n"}, {"app.slice/cpu.max", "400000 100000\n"}}, 3},
        {"the root cgroup of a container", "0::/\n", {{"cpu.max", "200000 100000\n"}}, 2},
        {"among v1 lines", "4:memory:/x\n1:cpu:/\n" + v2, {{leaf, "50000 100000\n"}}, 1},
        {"cgroup v1 only", "4:memory:/x\n1:cpu,cpuacct:/\n", {{"cpu.max", "100000 100000\n"}}, 0},
        {"no cpu.max", v2, {}, 0},
        {"no /proc/self/cgroup", "", {{leaf, "100000 100000\n"}}, 0},
        {"words", v2, {{leaf, "lots of time\n"}}, 0},
        {"no period", v2, {{leaf, "100000\n"}}, 0},
        {"a zero period", v2, {{leaf, "100000 0\n"}}, 0},
        {"a zero quota", v2, {{leaf, "0 100000\n"}}, 0},
        {"a negative quota", v2, {{leaf, "-100000 100000\n"}}, 0},
        {"beyond 64 bits", v2, {{leaf, "99999999999999999999999 100000\n"}}, 0},
        {"beyond an int", v2, {{leaf, "18446744073709551615 1\n"}}, std::numeric_limits<int>::max()},
        {"longer than such a file", v2, {{leaf, "100000 100000" + std::string(200, ' ') + "\n"}}, 0},
        {"a path out of the tree", "0::/../../x\n", {{"cpu.max", "100000 100000\n"}}, 0},
        {"a directory", v2, {{leaf + "/x", "100000 100000\n"}}, 0},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "proc/self");
        std::filesystem::create_directories(root / "sys/fs/cgroup/app.slice/run.scope");
        if (!c.cgroups.empty())
            std::ofstream(root / "proc/self/cgroup") << c.cgroups;
        for (const auto& [path, text] : c.files) {
            std::filesystem::create_directories((root / "sys/fs/cgroup" / path).parent_path());
            std::ofstream(root / "sys/fs/cgroup" / path) << text;
        }
        EXPECT_EQ(workers::ReadAllowance(root.string()).quota, c.quota) << c.name;
    }
    std::filesystem::remove_all(root);
}

// Under a restricted CPU set (as `taskset -c` gives, here in a child),
// the team is sized by it, not by the machine's hardware threads.
TEST(WorkersSize, AffinityMaskLimitsTheThreads)
{
    cpu_set_t mine;
    CPU_ZERO(&mine);
    ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &mine))
            cpus.push_back(cpu);
    for (std::size_t n = 1; n <= std::min<std::size_t>(2, cpus.size()); ++n) {
        const std::string end = RunInChild(
            [&] {
                cpu_set_t set;
                CPU_ZERO(&set);
                for (std::size_t i = 0; i < n; ++i)
                    CPU_SET(cpus[i], &set);
                if (sched_setaffinity(0, sizeof set, &set) != 0)
                    return 10;
                return workers::MachineThreads();
            },
            20);
        EXPECT_EQ(end, "exit " + std::to_string(n));
    }
}

} // namespace
