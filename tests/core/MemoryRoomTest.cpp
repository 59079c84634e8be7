#include "SpringModel.h"
#include "core/MachineMemory.h"
#include "core/ProfileSystem.h"
#include "core/TableBuild.h"
#include "core/linear/Workers.h"
#include "support/ChildProcess.h"
#include "support/MachineMemoryAs.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint64_t kNone = MemoryReadings::kNone;
constexpr std::uint64_t kGB = std::uint64_t(1) << 30;

const std::string kMemory =
    "Memory insufficient. Try to allocate more memory with the application or then to decrease the number of elements.";

// A square net of n x n nodes joined by springs to their neighbours along x
// and y, the bottom row held, pulled at the top: a system about 64 n^3
// bytes as the calculation holds it, from tables of a few dozen bytes a node.
std::unique_ptr<SpringModel> SpringNet(int n)
{
    auto s = std::make_unique<SpringModel>();
    s->iElemFin();
    TableRows nodes, springs, supports;
    const auto node = [n](int i, int j) { return double(1 + i + n * j); };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            nodes.push_back({double(i), double(j)});
            if (i + 1 < n)
                springs.push_back({node(i, j), node(i + 1, j), 100.0, 50.0});
            if (j + 1 < n)
                springs.push_back({node(i, j), node(i, j + 1), 50.0, 100.0});
        }
    for (int i = 0; i < n; ++i)
        supports.push_back({node(i, 0), 1, 1});
    FillTable(*s->cCORGu, nodes);
    FillTable(*s->cCONECu, springs);
    FillTable(*s->cFEXTu, {{node(n - 1, n - 1), 10.0, 20.0}});
    FillTable(*s->cREACu, supports);
    s->SyncCounts();
    return s;
}

// The least memory, as a figure for the whole machine, on which the net
// computes (below it the calculation is refused), or a figure at most
// `within` above it.
std::uint64_t Threshold(int n, std::uint64_t within = 1)
{
    std::uint64_t refused = 0, computes = kGB;
    while (computes - refused > within) {
        const std::uint64_t mid = refused + (computes - refused) / 2;
        auto s = SpringNet(n);
        MachineMemoryAs machine(mid);
        s->CalculSysteme();
        (s->bCalcul ? computes : refused) = mid;
    }
    return computes;
}

// Readings that leave `room` by one of the system's figures, all the
// others telling of more; whether what the process holds counts in it.
struct Limit {
    const char* name;
    std::function<MemoryReadings(std::uint64_t room)> readings;
    bool countsHeld = true;
};

const std::vector<Limit> kLimits = {
    {"address-space limit less what is mapped",
     [](std::uint64_t room) { return MemoryReadings{.physical = 64 * kGB, .addressLimit = 3 * kGB + room, .mapped = 3 * kGB}; }},
    {"cgroup limit less its usage",
     [](std::uint64_t room) {
         return MemoryReadings{.physical = 64 * kGB, .available = 32 * kGB, .cgroupLimit = 5 * kGB + room, .cgroupUsage = 5 * kGB};
     }},
    {"memory the system reports available",
     [](std::uint64_t room) { return MemoryReadings{.physical = 64 * kGB, .available = room}; }},
    {"the machine's memory", [](std::uint64_t room) { return MemoryReadings{.physical = room}; }, false},
};

} // namespace

// Whichever figure leaves the least room decides, to the byte, as a machine
// of that much memory would: one byte short and the model is refused with
// the message, before anything is sized.
TEST(MemoryRoom, TheTightestLimitDecides)
{
    RecordingUi ui;
    const std::uint64_t threshold = Threshold(20);
    for (const Limit& limit : kLimits) {
        SCOPED_TRACE(limit.name);
        {
            auto s = SpringNet(20);
            MachineMemoryAs machine(limit.readings(threshold));
            ui.Clear();
            s->CalculSysteme();
            EXPECT_TRUE(s->bCalcul);
            EXPECT_TRUE(ui.Messages().empty());
        }
        {
            auto s = SpringNet(20);
            MachineMemoryAs machine(limit.readings(threshold - 1));
            ui.Clear();
            s->CalculSysteme();
            EXPECT_FALSE(s->bCalcul);
            EXPECT_EQ(ui.Messages(), std::vector<std::string>{kMemory});
            EXPECT_EQ(s->cVKG->NbLignes, 0);
        }
    }
}

// A model calculated again gives back the system of its last calculation
// before it sizes the new one: a limit that leaves less than the model needs
// beside what it holds still lets it compute.
TEST(MemoryRoom, ARecalculationCountsWhatItGivesBack)
{
    RecordingUi ui;
    const std::uint64_t threshold = Threshold(20);
    for (const Limit& limit : kLimits) {
        if (!limit.countsHeld)
            continue;
        SCOPED_TRACE(limit.name);
        auto s = SpringNet(20);
        s->CalculSysteme();
        ASSERT_TRUE(s->bCalcul);
        std::uint64_t held = 0;
        for (const matrice* m : {s->cVKG.get(), s->cVKR.get()})
            held += ProfileSystem::Of(m)->BlockBytes();
        ASSERT_GT(held, 0u);
        ASSERT_LT(held, threshold);
        {
            MachineMemoryAs machine(limit.readings(threshold - held));
            s->CalculSysteme();
            EXPECT_TRUE(s->bCalcul);
        }
        const matrice* system = s->cVKG.get();
        {
            MachineMemoryAs machine(limit.readings(threshold - held - 1));
            ui.Clear();
            s->CalculSysteme();
            EXPECT_FALSE(s->bCalcul);
            EXPECT_EQ(ui.Messages(), std::vector<std::string>{kMemory});
        }
        EXPECT_EQ(s->cVKG.get(), system);
        EXPECT_EQ(s->cVKG->NbLignes, 2 * 20 * 19);
    }
}

// The figures never wrap: usage beyond a limit leaves nothing, what is held
// comes back over any reading, and a machine that tells nothing leaves
// everything.
TEST(MemoryRoom, FiguresAtTheirEdges)
{
    struct Case {
        const char* name;
        MemoryReadings readings;
        std::uint64_t held, room;
    };
    const std::vector<Case> cases = {
        {"nothing told", {}, 1000, kNone},
        {"mapped beyond the limit", {.addressLimit = 100, .mapped = 300}, 5, 5},
        {"usage beyond the cgroup limit", {.cgroupLimit = 100, .cgroupUsage = 300}, 0, 0},
        {"held beyond the machine", {.physical = 1000, .available = 10}, 5000, 1000},
        {"the least of all", {.physical = 1000, .available = 400, .addressLimit = 900, .mapped = 600, .cgroupLimit = 700, .cgroupUsage = 200}, 50, 350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MemoryRoom(c.readings, c.held), c.room);
    }
}

// Under a real address-space limit, in a child process: a net that fits
// what the limit leaves computes, one that does not is refused by the
// decision, its last calculation's matrices as they were, rather than by an
// allocation that fails halfway.
TEST(MemoryRoom, RealAddressSpaceLimitRefusesBeforeSizing)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve their shadow memory up front and cannot run under an address-space limit";
#endif
    constexpr rlim_t kMore = rlim_t(96) << 20;
    const auto computes = [](int n, std::uint64_t machine) {
        auto s = SpringNet(n);
        MachineMemoryAs as(machine);
        s->CalculSysteme();
        return s->bCalcul;
    };
    ASSERT_TRUE(computes(40, kMore / 4));
    ASSERT_FALSE(computes(200, 2 * kMore));
    const auto child = [] {
        workers::SolverThreading().threads = 1;  // the team's threads are not in this process
        RecordingUi ui;
        auto s = SpringNet(40);
        s->CalculSysteme();
        if (!s->bCalcul)
            return 1;
        const auto big = SpringNet(200);
        s->cCORGu->Copie(*big->cCORGu);
        s->cCONECu->Copie(*big->cCONECu);
        s->cFEXTu->Copie(*big->cFEXTu);
        s->cREACu->Copie(*big->cREACu);
        s->SyncCounts();
        ui.Clear();
        s->CalculSysteme();
        if (s->bCalcul)
            return 2;
        if (ui.Messages() != std::vector<std::string>{kMemory})
            return 3;
        return s->cVKG->NbLignes == 2 * 40 * 39 && s->cIVK->NbLignes == 2 * 40 * 40 ? 0 : 4;
    };
    EXPECT_EQ(RunInChild(child, 60, kMore), "exit 0");
}

// The other side of the line: what the decision counts is enough. Under an
// address-space limit that leaves a net just what the decision asks of a
// machine, with the decision itself set aside, the net computes.
TEST(MemoryRoom, WhatTheDecisionCountsIsEnough)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve their shadow memory up front and cannot run under an address-space limit";
#endif
    for (const int n : {10, 40, 80}) {
        SCOPED_TRACE(n);
        const std::uint64_t asked = Threshold(n, 64 << 10);
        std::shared_ptr<SpringModel> s = SpringNet(n);
        const auto child = [&s] {
            workers::SolverThreading().threads = 1;  // the team's threads are not in this process
            RecordingUi ui;
            SetMachineMemory(std::uint64_t(1) << 50);
            s->CalculSysteme();
            return s->bCalcul ? 0 : 1;
        };
        EXPECT_EQ(RunInChild(child, 60, asked), "exit 0");
    }
}
