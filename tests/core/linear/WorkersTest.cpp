#include "core/linear/Workers.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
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

} // namespace

namespace {

// Where the system starts no thread (here an address-space limit that
// leaves no room for a worker's stack, in a child), the team is smaller,
// down to the calling thread alone, and still does every piece once. The
// child of a process that ran other teams would start its workers on the
// stacks glibc keeps from theirs, already mapped: hence a fresh process.
TEST(WorkersTeam, ThreadsRefusedLeaveASmallerTeam)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve their shadow memory up front and cannot run under an address-space limit";
#endif
    if (RanAloneInAFreshProcess(60))
        return;
    const auto body = [] {
        workers::Team team;
        std::vector<std::atomic<int>> done(40);
        team.Run(8, 40, [&](int p) { done[static_cast<std::size_t>(p)].fetch_add(1); });
        for (const auto& d : done)
            if (d != 1)
                return 1;
        return team.Workers() < 7 ? 0 : 2;
    };
    EXPECT_EQ(RunInChild(body, 30, workers::Team::kStackBytes / 2), "exit 0");
}

} // namespace
