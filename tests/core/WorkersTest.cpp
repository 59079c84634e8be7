#include "core/Workers.h"

#include <gtest/gtest.h>

#include <atomic>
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

} // namespace
