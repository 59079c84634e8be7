#include "SpringModel.h"
#include "core/EquationOrder.h"
#include "core/ProfileSystem.h"
#include "core/TableBuild.h"
#include "core/linear/ZeroAllocator.h"
#include "support/MachineMemoryAs.h"
#include "support/RecordingUi.h"
#include "support/ScopedThreading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <limits>
#include <new>
#include <random>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using Log = std::vector<std::string>;

const std::string kMemory =
    "Memory insufficient. Try to allocate more memory with the application or then to decrease the number of elements.";

std::vector<double> Column(matrice& m)
{
    std::vector<double> v;
    for (Int32 i = 1; i <= m.NbLignes; ++i)
        v.push_back(m.Get(i, 1));
    return v;
}

std::vector<std::vector<double>> Rows(matrice& m)
{
    std::vector<std::vector<double>> rows(static_cast<std::size_t>(m.NbLignes));
    for (Int32 i = 1; i <= m.NbLignes; ++i)
        for (Int32 j = 1; j <= m.NbColonnes; ++j)
            rows[static_cast<std::size_t>(i - 1)].push_back(m.Get(i, j));
    return rows;
}

// Per row, the columns within width of the diagonal (a chain's system).
std::vector<std::vector<double>> Band(matrice& m, Int32 width)
{
    std::vector<std::vector<double>> rows(static_cast<std::size_t>(m.NbLignes));
    for (Int32 i = 1; i <= m.NbLignes; ++i)
        for (Int32 j = std::max(1, i - width); j <= std::min(m.NbColonnes, i + width); ++j)
            rows[static_cast<std::size_t>(i - 1)].push_back(m.Get(i, j));
    return rows;
}

struct Spring : ::testing::Test {
    RecordingUi ui;
    SpringModel m;
    void SetUp() override
    {
        m.iElemFin();
        ui.Clear();
    }
    // Sizes, numbers, assembles and loads the system as the driver does.
    void Build()
    {
        ASSERT_TRUE(m.DimMatCalcul());
        m.ConstIVK();
        m.ConstRaid();
        m.ConstForce();
    }
};

TEST_F(Spring, NumbersFreeThenBlockedDegreesOfFreedom)
{
    Build();
    EXPECT_EQ(Column(*m.cIVK), (std::vector<double>{-1, 1, 2, 3, -2, -3}));
    EXPECT_EQ(m.CountBlocked(), 3);
    EXPECT_EQ(m.cVKG->NbLignes, 3);
    EXPECT_EQ(m.cVKG->NbColonnes, 4);
    EXPECT_EQ(m.cVKR->NbLignes, 3);
    EXPECT_EQ(m.cVKR->NbColonnes, 3);
    EXPECT_EQ(m.cUNO->NbLignes, 3);
}

// Element 1 (nodes 1-2) kx 100, ky 200; element 2 (nodes 2-3) kx 300, ky 400;
// equations: 1 = node 1 y, 2 = node 2 x, 3 = node 2 y; load (10, 20) on node 2.
TEST_F(Spring, AssemblesFreeRowsIntoSystemAndBlockedRowsIntoReactions)
{
    Build();
    EXPECT_EQ(Rows(*m.cVKG), (std::vector<std::vector<double>>{
                                 {200, 0, -200, 0}, {0, 400, 0, 10}, {-200, 0, 600, 20}}));
    EXPECT_EQ(Rows(*m.cVKR), (std::vector<std::vector<double>>{{0, -100, 0}, {0, -300, 0}, {0, 0, -400}}));
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(Spring, RoutesEachCoefficientByTheEquationNumbersOfRowAndColumn)
{
    Build();
    m.cVKG->Zero();
    m.cVKR->Zero();
    m.AjoutCoef(2, 4, 1.5);  // free, free: system (1, 3)
    m.AjoutCoef(2, 4, 1.5);  // added, not assigned
    m.AjoutCoef(5, 3, 7.0);  // blocked -2, free 2: reactions (2, 2)
    m.AjoutCoef(3, 1, 9.0);  // free row, blocked column: dropped
    m.AjoutCoef(1, 6, 9.0);  // blocked, blocked: dropped
    m.AjoutCoef(4, 2, 0.5);  // free, free below the diagonal: the mirror's, dropped
    // The system is symmetric: (3, 1) reads (1, 3).
    EXPECT_EQ(Rows(*m.cVKG), (std::vector<std::vector<double>>{{0, 0, 3, 0}, {0, 0, 0, 0}, {3, 0, 0, 0}}));
    EXPECT_EQ(Rows(*m.cVKR), (std::vector<std::vector<double>>{{0, 0, 0}, {0, 7, 0}, {0, 0, 0}}));
}

TEST_F(Spring, PointLoadsAreAssignedAndSkipBlockedDegreesOfFreedom)
{
    SpringModel::Fill(*m.cFEXTu, 3, 3, {{2, 10, 20}, {2, 30, 40}, {1, 555, 5}});
    m.SyncCounts();
    Build();
    // The later row of node 2 wins; node 1's x is blocked, its y is equation 1.
    EXPECT_EQ(m.cVKG->Get(1, 4), 5);
    EXPECT_EQ(m.cVKG->Get(2, 4), 30);
    EXPECT_EQ(m.cVKG->Get(3, 4), 40);
}

TEST_F(Spring, OneRuleForBlockedDegreesOfFreedom)
{
    // A flag of 2 blocks nothing, a second row on node 3 and a row on a node
    // that does not exist count nothing: the system is the example's.
    SpringModel::Fill(*m.cREACu, 4, 3, {{1, 1, 2}, {3, 1, 1}, {3, 1, 0}, {99, 1, 1}});
    m.SyncCounts();
    m.PrefVerifData = 0;
    m.CalculSysteme();
    EXPECT_TRUE(m.bCalcul);
    EXPECT_EQ(Column(*m.cIVK), (std::vector<double>{-1, 1, 2, 3, -2, -3}));
    EXPECT_EQ(m.cVKR->NbLignes, 3);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(Spring, SolvesAndShowsThePhases)
{
    m.CalculSysteme();
    EXPECT_TRUE(m.bCalcul);
    EXPECT_EQ(ui.WithoutCursor(), (Log{"progress:show", "progress:text:Initialization", "progress:refresh",
                                       "progress:text:Matrix construction", "progress:refresh",
                                       "progress:text:System resolution", "progress:refresh", "beep",
                                       "progress:hide"}));
    EXPECT_DOUBLE_EQ(m.FindDeplacement(1, 1), 0.0);
    EXPECT_DOUBLE_EQ(m.FindDeplacement(1, 2), 0.05);
    EXPECT_DOUBLE_EQ(m.FindDeplacement(2, 1), 0.025);
    EXPECT_DOUBLE_EQ(m.FindDeplacement(2, 2), 0.05);
    EXPECT_DOUBLE_EQ(m.FindDeplacement(3, 2), 0.0);

    // A second calculation starts from fresh matrices.
    ui.Clear();
    m.CalculSysteme();
    EXPECT_EQ(m.dimCalls, 2);
    EXPECT_DOUBLE_EQ(m.FindDeplacement(2, 1), 0.025);
}

TEST_F(Spring, ChecksAreSkippedUnlessSwitchedOn)
{
    m.NNTu = 1;  // fails the node check
    m.PrefVerifData = 2;
    m.CalculSysteme();
    EXPECT_TRUE(ui.Messages().empty());
}

// A reaction sums its row times the solution in the order of the unknowns,
// the columns its row never had as u * 0.0 (a -0.0 that meets a +0.0 turns
// +0.0; a u that is not finite gives NaN): the sums over the written columns
// only, one by one and for a whole table, are those to the bit.
TEST_F(Spring, ReactionsAreTheirWholeSumsToTheBit)
{
    Build();
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::vector<double>> solutions = {
        {-1.0, -2.0, -3.0}, {1.0, -2.0, -3.0}, {-1.0, -2.0, 3.0}, {-0.0, -0.0, -0.0}, {0.0, 0.0, 0.0},
        {-1.0, 0.0, -0.0},  {1.0, 0.0, -0.0},  {-1.0, 0.0, 1.0},  {inf, -2.0, -3.0}, {-1.0, -2.0, nan},
        {-nan, 2.0, -inf},
    };
    for (const auto& u : solutions) {
        for (Int32 q = 1; q <= 3; ++q)
            m.cUNO->Put(q, 1, u[static_cast<std::size_t>(q - 1)]);
        m.cResult->iArray(m.NREAC, 3);
        m.FillReactions(*m.cResult, m.NREAC);
        for (Int32 r = 1; r <= m.NREAC; ++r)
            for (Int32 d = 1; d <= 2; ++d) {
                const Int32 n = ToInt32(m.cREAC->Get(r, 1));
                const Int32 row = -ToInt32(m.cIVK->Get(2 * (n - 1) + d, 1));
                double R = row > 0 ? -m.FindFext(n, d) : 0.0;
                for (Int32 q = 1; q <= 3 && row > 0; ++q)
                    R += u[static_cast<std::size_t>(q - 1)] * m.cVKR->Get(row, q);
                const double one = m.SupportReaction(n, d), table = m.cResult->Get(r, d + 1);
                EXPECT_EQ(std::memcmp(&R, &one, sizeof R), 0) << u[0] << " " << u[1] << " " << u[2] << ": " << n << ", " << d;
                EXPECT_EQ(std::memcmp(&R, &table, sizeof R), 0) << n << ", " << d;
            }
    }
}

// The rotation K := BT (K B), read and written straight, gives the sums of
// two Multiplications to the bit: signed zeros, extreme values, a stiffness
// that is not finite and a product that overflows included, for each size
// the elements have (12, 6, 4) and one they do not (9).
TEST_F(Spring, RotatedStiffnessIsThatOfTwoMultiplications)
{
    struct Case {
        Int32 nnel, ndln, block;
        std::vector<double> specials;  // put on K's anti-diagonal
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {{4, 3, 3, {-0.0, 0.0, 1e300, -1e-300}},
                          {2, 3, 3, {-0.0, 0.0, 1e300, -1e-300}},
                          {3, 3, 3, {-0.0, 0.0}},
                          {2, 2, 2, {-0.0, 0.0}},
                          {4, 3, 3, {inf, -0.0}},
                          {4, 3, 3, {1.7e308, 1.7e308, -0.0}},
                          {4, 3, 1, {-0.0, 1e-300}}};
    std::mt19937 random(28);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nnel) + " x " + std::to_string(c.ndln) + ", blocks of " + std::to_string(c.block));
        m.NNEL = c.nnel;
        m.NDLN = c.ndln;
        const Int32 n = c.nnel * c.ndln;
        matrice K, B, BT;
        // B and BT block diagonal, as rotations are, with zeros in the blocks too.
        for (matrice* a : {&K, &B, &BT}) {
            a->imatrice(n, n);
            for (Int32 i = 1; i <= n; ++i)
                for (Int32 j = 1; j <= n; ++j)
                    if (a == &K || ((i - 1) / c.block == (j - 1) / c.block && (i + j) % 5 != 0))
                        a->Put(i, j, value(random));
        }
        for (std::size_t i = 0; i < c.specials.size(); ++i)
            K.Put(static_cast<Int32>(i + 1), n - static_cast<Int32>(i), c.specials[i]);
        for (auto [to, from] : {std::pair{m.cVKE.get(), &K}, std::pair{m.cB.get(), &B}, std::pair{m.cBT.get(), &BT}}) {
            to->imatrice(n, n);
            to->Copie(*from);
        }
        m.RotateKe();
        matrice T;
        T.imatrice(n, n);
        T.Multiplication(K, B);
        K.Multiplication(BT, T);
        for (Int32 i = 1; i <= n; ++i)
            for (Int32 j = 1; j <= n; ++j) {
                const double x = K.Get(i, j), y = m.cVKE->Get(i, j);
                ASSERT_EQ(std::memcmp(&x, &y, sizeof x), 0) << i << ", " << j << ": " << x << " " << y;
            }
    }
}

// Models that fail at each stage of the driver.
struct FailingSizing : SpringModel {
    bool DimMatCalcul() override { return false; }
};
struct HugeSystem : SpringModel {
    Int32 nodes = 0;
    void ConstDonnees() override
    {
        SpringModel::ConstDonnees();
        NNT = nodes;
    }
};
struct StarvedTables : SpringModel {
    void ConstDonnees() override { throw std::bad_alloc(); }
};
struct ThrowingElement : SpringModel {
    void CalculKe(Int32) override { throw std::runtime_error("element"); }
};

Log Prefix(std::initializer_list<std::string> tail)
{
    Log log{"progress:show", "progress:text:Initialization", "progress:refresh"};
    log.insert(log.end(), tail);
    return log;
}

// The progress window goes before the first message: left up, it would stand
// beside the message box.
TEST(CalculDriver, EveryFailureHidesTheWindowThenShowsItsMessages)
{
    const Log sizing = Prefix({"progress:text:Matrix construction", "progress:refresh", "beep", "progress:hide",
                               "message:" + kMemory});
    struct Case {
        const char* name;
        std::unique_ptr<SpringModel> model;
        std::function<void(SpringModel&)> edit;
        Log expected;
        std::uint64_t machine = 0;  // bytes of memory the machine has, when not its own
    };
    std::vector<Case> cases;
    cases.push_back({"check", std::make_unique<SpringModel>(), [](SpringModel& s) { s.NNTu = 1; },
                     Prefix({"beep", "progress:hide", "message:You must define two nodes"})});
    cases.push_back({"sizing", std::make_unique<FailingSizing>(), [](SpringModel&) {}, sizing});
    cases.push_back({"tables", std::make_unique<StarvedTables>(), [](SpringModel& s) { s.PrefVerifData = 0; }, sizing});
    {
        auto huge = std::make_unique<HugeSystem>();
        huge->nodes = 2'000'000'000;  // NNT x NDLN leaves the Int32 range
        cases.push_back({"overflow", std::move(huge), [](SpringModel& s) { s.PrefVerifData = 0; }, sizing});
    }
    cases.push_back({"beyond the machine", std::make_unique<SpringModel>(), [](SpringModel&) {}, sizing, 1000});
    cases.push_back({"an element that throws", std::make_unique<ThrowingElement>(), [](SpringModel&) {},
                     Prefix({"progress:text:Matrix construction", "progress:refresh", "beep",
                             "progress:hide", "message:An error occurred during calculation."})});
    cases.push_back({"mechanism", std::make_unique<SpringModel>(),
                     [](SpringModel& s) {
                         s.cCONECu->Put(1, 4, 0.0);  // node 1 free in y without stiffness
                     },
                     Prefix({"progress:text:Matrix construction", "progress:refresh",
                             "progress:text:System resolution", "progress:refresh", "beep", "progress:hide",
                             "message:Few pivots are too small to solve the system.", "beep",
                             "message:An error occurred during calculation."})});
    cases.push_back({"overflowing solution", std::make_unique<SpringModel>(),
                     [](SpringModel& s) {
                         for (Int32 e = 1; e <= 2; ++e) {
                             s.cCONECu->Put(e, 3, 0.25);
                             s.cCONECu->Put(e, 4, 0.25);
                         }
                         s.cFEXTu->Put(1, 2, 1e308);
                     },
                     Prefix({"progress:text:Matrix construction", "progress:refresh",
                             "progress:text:System resolution", "progress:refresh", "beep", "progress:hide",
                             "message:An error occurred during calculation."})});
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingUi ui;
        SpringModel& s = *c.model;
        s.iElemFin();
        c.edit(s);
        s.bCalcul = true;
        ui.Clear();
        std::optional<MachineMemoryAs> machine;
        if (c.machine != 0)
            machine.emplace(c.machine);
        s.CalculSysteme();
        EXPECT_FALSE(s.bCalcul);
        EXPECT_EQ(ui.WithoutCursor(), c.expected);
    }
}

// A chain of springs along x, node 1 held, pulled at its far end: 2 n
// unknowns, a dense system of 32 n^2 bytes, a few hundred bytes a node as
// the calculation holds it.
void Chain(SpringModel& s, int n, double k, double F)
{
    TableRows nodes, springs;
    for (int i = 0; i <= n; ++i)
        nodes.push_back({double(i), 0.0});
    for (int i = 1; i <= n; ++i)
        springs.push_back({double(i), double(i + 1), k, 2.0 * k});
    FillTable(*s.cCORGu, nodes);
    FillTable(*s.cCONECu, springs);
    FillTable(*s.cFEXTu, {{double(n + 1), F, F}});
    FillTable(*s.cREACu, {{1, 1, 1}});
    s.SyncCounts();
}

// Refused for what the calculation holds, not for the dense size (288 MB
// here, against a machine of 64 MB), before anything is sized from it: the
// message once, the last calculation's matrices as they were, and the same
// model computes again on a machine that holds it.
TEST(CalculDriver, RefusesOnlyWhatDoesNotFitTheMachineBeforeSizingIt)
{
    RecordingUi ui;
    SpringModel s;
    s.iElemFin();
    const int n = 3000;
    Chain(s, n, 100.0, 5.0);
    {
        MachineMemoryAs machine(64u << 20);
        s.CalculSysteme();
    }
    ASSERT_TRUE(s.bCalcul);
    EXPECT_TRUE(ui.Messages().empty());
    // Hand calculation: every spring carries F, so node i moves (i - 1) F / k.
    EXPECT_NEAR(s.FindDeplacement(n + 1, 1), n * 5.0 / 100.0, 1e-9);
    EXPECT_NEAR(s.FindDeplacement(n + 1, 2), n * 5.0 / 200.0, 1e-9);
    const std::vector<double> solution = Column(*s.cUNO);
    const matrice* system = s.cVKG.get();

    ui.Clear();
    {
        MachineMemoryAs machine(1u << 20);
        s.CalculSysteme();
    }
    EXPECT_FALSE(s.bCalcul);
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{kMemory});
    EXPECT_EQ(s.cVKG.get(), system);
    EXPECT_EQ(s.cVKG->NbLignes, 2 * n);
    EXPECT_EQ(Column(*s.cUNO), solution);
    EXPECT_EQ(s.cIVK->NbLignes, 2 * (n + 1));
    EXPECT_EQ(s.cCONECu->NbLignes, n);

    ui.Clear();
    s.CalculSysteme();
    EXPECT_TRUE(s.bCalcul);
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(Column(*s.cUNO), solution);
}

// The reactions' matrix holds, per blocked unknown, the free columns of its
// elements: a chain held across at every node (a dense reactions' matrix of
// 288 MB here) computes on a machine of 64 MB, and the supports carry what
// a hand calculation gives.
TEST(CalculDriver, ReactionsHoldOnlyTheColumnsOfTheirElements)
{
    RecordingUi ui;
    MachineMemoryAs machine(64u << 20);
    SpringModel s;
    s.iElemFin();
    const int n = 6000;
    Chain(s, n, 100.0, 5.0);
    TableRows supports{{1, 1, 1}};
    for (int i = 2; i <= n + 1; ++i)
        supports.push_back({double(i), 0, 1});
    FillTable(*s.cREACu, supports);
    s.SyncCounts();
    s.CalculSysteme();
    ASSERT_TRUE(s.bCalcul) << (ui.Messages().empty() ? "" : ui.Messages().front());
    EXPECT_EQ(s.cVKR->NbLignes, n + 2);
    EXPECT_EQ(s.cVKR->NbColonnes, n);
    EXPECT_NEAR(s.FindDeplacement(n + 1, 1), n * 5.0 / 100.0, 1e-9 * n);
    EXPECT_NEAR(s.SupportReaction(1, 1), -5.0, 1e-9);
    EXPECT_EQ(s.SupportReaction(1, 2), 0.0);
    EXPECT_EQ(s.SupportReaction(n / 2, 2), 0.0);
    EXPECT_EQ(s.SupportReaction(n + 1, 2), -5.0);
}

// A load typed "-0" (or a weight of zero taken off a node) is a zero like
// any other: the solver does not turn to reading and writing every column of
// every row (288 MB here, against a machine of 64 MB), and the results are
// those of a load of 0, to the bit.
TEST(CalculDriver, NegativeZeroLoadIsAZero)
{
    RecordingUi ui;
    MachineMemoryAs machine(64u << 20);
    std::vector<std::vector<double>> solutions;
    for (const double zero : {-0.0, 0.0}) {
        SpringModel s;
        s.iElemFin();
        Chain(s, 3000, 100.0, 5.0);
        s.cFEXTu->Put(1, 3, zero);
        s.CalculSysteme();
        ASSERT_TRUE(s.bCalcul) << (ui.Messages().empty() ? "" : ui.Messages().front());
        solutions.push_back(Column(*s.cUNO));
    }
    EXPECT_TRUE(ui.Messages().empty());
    ASSERT_EQ(solutions[0].size(), solutions[1].size());
    EXPECT_EQ(std::memcmp(solutions[0].data(), solutions[1].data(), solutions[0].size() * sizeof(double)), 0);
}

long MinorFaults()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// The system's storage is committed whole when it is sized, so that the
// assembly adding into it faults none of its pages in (a page first read and
// then written is faulted twice). What faults there are come from the heap
// (many, under the sanitizers, which do not give memory back at once).
TEST(CalculDriver, AssemblyFaultsNoPageOfTheSystemIn)
{
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "every page written faults its ThreadSanitizer shadow in";
#endif
    RecordingUi ui;
    SpringModel s;
    s.iElemFin();
    const int n = 20000;
    Chain(s, n, 100.0, 5.0);
    ASSERT_TRUE(s.DimMatCalcul());
    s.ConstIVK();
    std::vector<Int32> nodes;
    for (Int32 i = 1; i <= n; ++i)
        nodes.insert(nodes.end(), {i, i + 1});
    std::vector<char> blocked(static_cast<std::size_t>(2 * (n + 1)), 0);
    blocked[0] = blocked[1] = 1;
    const long pages = static_cast<long>(
        ProfileSystem::Bytes(OrderEquations(n + 1, 2, 2, nodes, blocked).reach) / static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)));
    ASSERT_GT(pages, 2000);
    const long before = MinorFaults();
    s.ConstRaid();
    s.ConstForce();
    EXPECT_LT(MinorFaults() - before, pages / 2);
}

// A block taken to be written whole comes committed and zero, also when its
// pages are committed by several threads; it starts on a huge page's
// boundary, and given back, nothing of its mapping is left.
TEST(CalculDriver, PopulatedBlockIsCommittedAndZero)
{
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), huge = std::size_t(2) << 20;
    const std::size_t bytes = (std::size_t(96) << 20) + 3 * page;
    for (const workers::Threading t : {workers::Threading{1, 0}, workers::Threading{3, 0}}) {
        ScopedThreading threads(t);
        // The team starts when first needed: a worker still starting could
        // map its own pages into the hole Give leaves.
        workers::Team::Shared().Ready(t.threads);
        zeroed::Give(zeroed::Take(bytes, /*populate=*/true), bytes);
        auto* block = static_cast<char*>(zeroed::Take(bytes, /*populate=*/true));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % huge, 0u);
        const std::size_t pages = (bytes + page - 1) / page;
        std::vector<unsigned char> resident(pages);
        ASSERT_EQ(mincore(block, bytes, resident.data()), 0);
        EXPECT_EQ(std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return (r & 1) == 0; }), 0);
        bool zero = true;
        for (std::size_t k = 0; k < pages * page; k += page)
            zero = zero && block[k] == 0 && block[k + page - 1] == 0;
        zeroed::Give(block, bytes);
        EXPECT_TRUE(zero);
        // Neither its first page nor the last of its last huge page is mapped.
        const std::size_t last = (bytes + huge - 1) / huge * huge - page;
        for (char* at : {block, block + last}) {
            unsigned char r = 0;
            errno = 0;
            EXPECT_EQ(mincore(at, page, &r), -1);
            EXPECT_EQ(errno, ENOMEM);
        }
    }
}

// An element that throws late in an assembly spread over threads: the
// batches the workers hold are done before the exception leaves.
struct ThrowingLate : SpringModel {
    void CalculKe(Int32 e) override
    {
        if (e == NELT - 10)
            throw std::runtime_error("element");
        SpringModel::CalculKe(e);
    }
};

// Elements the spread assembly leaves to Assemble (here one with a node
// past the model, with the checks off: the same beeps) come in their turn,
// and the system and the reactions' matrix are those of one thread.
TEST(CalculDriver, SpreadAssemblyIsTheOneThreadsWithOddElementsAndThrows)
{
    std::vector<std::vector<std::vector<double>>> systems, reactions;
    std::vector<Log> logs;
    for (const workers::Threading t : {workers::Threading{1, 0}, workers::Threading{3, 0}}) {
        ScopedThreading threads(t);
        RecordingUi ui;
        SpringModel s;
        s.iElemFin();
        Chain(s, 10000, 100.0, 5.0);
        s.cCONECu->Put(7000, 2, 20000.0);
        s.PrefVerifData = 0;
        ASSERT_TRUE(s.DimMatCalcul());
        s.ConstIVK();
        s.ConstRaid();
        systems.push_back(Band(*s.cVKG, 4));
        reactions.push_back(Rows(*s.cVKR));
        logs.push_back(ui.log);

        ThrowingLate late;
        late.iElemFin();
        Chain(late, 10000, 100.0, 5.0);
        ui.Clear();
        late.CalculSysteme();
        EXPECT_EQ(ui.Messages(), (std::vector<std::string>{"An error occurred during calculation."}));
    }
    EXPECT_GT(std::count(logs[0].begin(), logs[0].end(), "beep"), 0);
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_EQ(systems[0], systems[1]);
    EXPECT_EQ(reactions[0], reactions[1]);
}

// Springs whose stiffness the assembly's threads compute, throwing in one
// of those pieces, on the calling thread or on a worker, or in the check of
// their stresses. The throwing side's pieces throw; the other side's wait
// until one has, so that each side takes part.
struct ThrowingPieces : SpringModel {
    enum Phase { kNowhere, kAssembly, kStressCheck };
    Phase phase = kNowhere;
    bool onCaller = false;
    bool memory = false;  // std::bad_alloc, else an error of the element's
    std::thread::id caller = std::this_thread::get_id();
    mutable std::atomic<bool> thrown{false};

    bool SharesStiffness() const override { return true; }
    void StiffnessOf(Int32 e, double* k) const override
    {
        if (phase == kAssembly)
            Piece();
        std::fill_n(k, 16, 0.0);
        for (int d = 0; d < 2; ++d) {
            const double s = cCONEC->Get(e, d + 3);
            k[5 * d] = k[5 * (d + 2)] = s;
            k[4 * d + d + 2] = k[4 * (d + 2) + d] = -s;
        }
    }
    bool StressesFinite() override
    {
        if (phase == kStressCheck)
            Piece();
        return true;
    }
    void Piece() const
    {
        if ((std::this_thread::get_id() == caller) == onCaller) {
            thrown = true;
            if (memory)
                throw std::bad_alloc();
            throw std::runtime_error("element");
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!thrown && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
    }
};

// An exception in a piece of the assembly, on the calling thread or on a
// worker, or in the stress check, ends the calculation with the memory
// message or the error message and hides the window; the next calculation
// of the model computes, the same to the bit as one thread's.
TEST(CalculDriver, ExceptionInAPieceEndsTheCalculationWithItsMessage)
{
    std::vector<double> expected;
    {
        ScopedThreading one({1, 0});
        RecordingUi ui;
        SpringModel s;
        s.iElemFin();
        Chain(s, 10000, 100.0, 5.0);
        s.CalculSysteme();
        ASSERT_TRUE(s.bCalcul);
        expected = Column(*s.cUNO);
    }
    const Log building{"progress:text:Matrix construction", "progress:refresh"};
    const Log solving{"progress:text:Matrix construction", "progress:refresh", "progress:text:System resolution",
                      "progress:refresh"};
    struct Case {
        const char* name;
        ThrowingPieces::Phase phase;
        bool onCaller;
        bool memory;
        Log before;  // the phases shown before the message
    };
    const Case cases[] = {
        {"assembly, on the caller, memory", ThrowingPieces::kAssembly, true, true, building},
        {"assembly, on a worker, memory", ThrowingPieces::kAssembly, false, true, building},
        {"assembly, on a worker, an error", ThrowingPieces::kAssembly, false, false, building},
        {"stress check, an error", ThrowingPieces::kStressCheck, true, false, solving},
        {"stress check, memory", ThrowingPieces::kStressCheck, true, true, solving},
    };
    ScopedThreading threads({3, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingUi ui;
        ThrowingPieces s;
        s.iElemFin();
        Chain(s, 10000, 100.0, 5.0);
        s.phase = c.phase;
        s.onCaller = c.onCaller;
        s.memory = c.memory;
        ui.Clear();
        s.CalculSysteme();
        Log log = Prefix({});
        log.insert(log.end(), c.before.begin(), c.before.end());
        log.insert(log.end(), {"beep", "progress:hide",
                               "message:" + (c.memory ? kMemory : "An error occurred during calculation.")});
        EXPECT_EQ(ui.WithoutCursor(), log);
        EXPECT_FALSE(s.bCalcul);

        s.phase = ThrowingPieces::kNowhere;
        s.CalculSysteme();
        ASSERT_TRUE(s.bCalcul);
        EXPECT_EQ(Column(*s.cUNO), expected);
    }
}

TEST(CalculDriver, BaseModelCannotSizeItsSystem)
{
    RecordingUi ui;
    ElemFin base;
    base.PrefVerifData = 0;
    base.CalculSysteme();
    EXPECT_EQ(ui.Messages(), (std::vector<std::string>{kMemory}));
}

} // namespace
