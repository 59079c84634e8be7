// The calculation stores and eliminates its system in an order of its own;
// everything read from the solution afterwards (result tables, reactions,
// the queries of the graph and detail windows, refined beams included) must
// be the user's numbering and equal, to the last bits, what the system
// solved in the user's order gives (support/DenseSolution.h).
#include "ElementTestSupport.h"
#include "GridModels.h"
#include "core/Codes.h"
#include "core/EquationOrder.h"
#include "elements/ModelFactory.h"
#include "elements/beam/FrameModel.h"
#include "support/DenseSolution.h"
#include "support/RecordingUi.h"
#include "support/ScopedThreading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace gridmodels;

ElemFinRef Calculated(const Model& d)
{
    ElemFinRef m = Made(d);
    m->CalculSysteme();
    EXPECT_TRUE(m->bCalcul);
    return m;
}

// The order the calculation chose, found again from its tables.
EquationOrder OrderOf(ElemFin& m)
{
    std::vector<Int32> nodes;
    for (Int32 e = 1; e <= m.NELT; ++e)
        for (Int32 i = 1; i <= m.NNEL; ++i)
            nodes.push_back(ToInt32(m.cCONEC->Get(e, i)));
    std::vector<char> blocked;
    for (Int32 k = 1; k <= m.cIVK->NbLignes; ++k)
        blocked.push_back(m.cIVK->Get(k, 1) < 0 ? 1 : 0);
    return OrderEquations(m.NNT, m.NDLN, m.NNEL, nodes, blocked);
}

using Results = std::map<std::string, std::vector<double>>;

// Everything read from the solution: tables, reactions, the views' and the
// detail windows' queries.
Results Read(ElemFin& m)
{
    Results r;
    const auto table = [&](const char* name, void (ElemFin::*fill)()) {
        (m.*fill)();
        for (Int32 i = 1; i <= m.cResult->NbLignes; ++i)
            for (Int32 j = 1; j <= m.cResult->NbColonnes; ++j)
                r[name].push_back(m.cResult->Get(i, j));
    };
    table("displacements", &ElemFin::Deplacements);
    table("stresses", &ElemFin::Contraintes);
    table("reactions", &ElemFin::Reactions);
    for (Int32 d = 1; d <= m.NDLN; ++d) {
        for (Int32 n = 1; n <= m.NNTu; ++n)
            r["FindDeplacementU"].push_back(m.FindDeplacementU(n, d));
        for (Int32 n = 1; n <= m.NNT; ++n)
            r["FindDeplacement"].push_back(m.FindDeplacement(n, d));
    }
    std::vector<double> a(ContSlot::Size);
    const auto slots = [&](const char* name) {
        r[name].insert(r[name].end(), a.begin(), a.end());
        std::fill(a.begin(), a.end(), 0.0);
    };
    for (Int32 e = 1; e <= m.NELT; ++e) {
        m.ContElem(e, a.data());
        slots("ContElem");
        if (IsFrame(m.TypePb))
            for (double x : {0.0, 0.3, 1.0}) {
                m.ContElemX(e, a.data(), x);
                slots("ContElemX");
            }
    }
    if (IsTrussOrBeam(m.TypePb))
        for (Int32 e = 1; e <= m.NELTu; ++e) {
            m.DpltElemU(e, a.data());
            slots("DpltElemU");
            m.DpltElemU(e, a.data());
            m.EffortElemU(e, a.data());
            slots("EffortElemU");
        }
    return r;
}

// Largest difference of each series relative to its largest magnitude.
std::map<std::string, double> Differences(const Results& a, const Results& b)
{
    std::map<std::string, double> worst;
    for (const auto& [name, x] : a) {
        const std::vector<double>& y = b.at(name);
        EXPECT_EQ(x.size(), y.size()) << name;
        double scale = 0.0, diff = 0.0;
        for (std::size_t k = 0; k < std::min(x.size(), y.size()); ++k) {
            scale = std::max({scale, std::fabs(x[k]), std::fabs(y[k])});
            diff = std::max(diff, std::fabs(x[k] - y[k]));
        }
        worst[name] = scale > 0.0 ? diff / scale : diff;
    }
    return worst;
}

bool SameBits(const matrice& a, const matrice& b)
{
    if (a.NbLignes != b.NbLignes)
        return false;
    for (Int32 i = 1; i <= a.NbLignes; ++i) {
        const double x = a.Get(i, 1), y = b.Get(i, 1);
        if (std::memcmp(&x, &y, sizeof x) != 0)
            return false;
    }
    return true;
}

struct Case {
    const char* name;
    std::function<Model()> make;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class RenumberedResults : public testing::TestWithParam<Case> {
protected:
    void SetUp() override { elemtest::DefaultUnits(); }
    RecordingUi ui;
};

TEST_P(RenumberedResults, AreTheUserOrdersToTheLastBits)
{
    ElemFinRef m = Calculated(GetParam().make());
    ASSERT_TRUE(m->bCalcul);
    const EquationOrder order = OrderOf(*m);
    EXPECT_LT(order.cells, order.userCells) << "not renumbered";
    const Results renumbered = Read(*m);
    matrice dense = DenseSolution(*m);
    EXPECT_FALSE(SameBits(dense, *m->cUNO)) << "the same bits: the test shows nothing";
    m->cUNO->Copie(dense);
    const Results today = Read(*m);
    for (const auto& [name, difference] : Differences(renumbered, today))
        EXPECT_LE(difference, 1e-9) << name;
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{});
}

// The assembly spread over threads (here on models of any size) gives the
// system, and so the solution and the reactions' matrix, of the assembly on
// one thread, to the bit.
TEST_P(RenumberedResults, SpreadAssemblyIsTheOneThreadsToTheBit)
{
    std::vector<ElemFinRef> models;
    for (const workers::Threading t : {workers::Threading{1, 0}, workers::Threading{3, 0}}) {
        ScopedThreading threads(t);
        models.push_back(Calculated(GetParam().make()));
    }
    ASSERT_TRUE(models[0]->bCalcul && models[1]->bCalcul);
    EXPECT_TRUE(SameBits(*models[0]->cUNO, *models[1]->cUNO));
    const matrice &one = *models[0]->cVKR, &spread = *models[1]->cVKR;
    ASSERT_EQ(one.NbLignes, spread.NbLignes);
    ASSERT_EQ(one.NbColonnes, spread.NbColonnes);
    for (Int32 i = 1; i <= one.NbLignes; ++i)
        for (Int32 j = 1; j <= one.NbColonnes; ++j) {
            const double x = one.Get(i, j), y = spread.Get(i, j);
            ASSERT_EQ(std::memcmp(&x, &y, sizeof x), 0) << i << ", " << j;
        }
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{});
}

// Odd elements among ordinary ones: the first with two nodes at one place
// (a triangle without area, a beam without length), the second with a
// coordinate that is not a number.
Model WithOddElements(Model d)
{
    const auto row = [&](std::size_t e, std::size_t k) { return static_cast<std::size_t>(d.elements[e][k]) - 1; };
    d.nodes[row(0, 1)] = d.nodes[row(0, 0)];
    d.nodes[row(1, 0)][1] = std::nan("");
    return d;
}

// The stiffness the spread assembly has the workers compute is, element by
// element, what CalculKe leaves in cVKE, to the bit.
TEST_P(RenumberedResults, SharedStiffnessIsCalculKes)
{
    for (const Model& d : {GetParam().make(), WithOddElements(GetParam().make())}) {
        ElemFinRef m = Made(d);
        ASSERT_TRUE(m->DimMatCalcul());
        if (!m->SharesStiffness())
            GTEST_SKIP() << "computed by CalculKe alone";
        const auto cells = static_cast<std::size_t>(m->NNEL * m->NDLN) * static_cast<std::size_t>(m->NNEL * m->NDLN);
        std::vector<double> k(cells);
        for (Int32 e = 1; e <= m->NELT; ++e) {
            m->CalculKe(e);
            m->StiffnessOf(e, k.data());
            ASSERT_EQ(std::memcmp(k.data(), m->cVKE->Data(), cells * sizeof(double)), 0) << "element " << e;
        }
    }
}

// The stresses the threads' check computes are, user element by user
// element, those of the stress table, to the bit: beams refined or not, a
// beam without length, a node not a number, mappings edited since to
// another beam's elements and to one the last calculation did not build.
TEST_P(RenumberedResults, StressesApartAreContElemUs)
{
    for (const Model& d : {GetParam().make(), WithOddElements(GetParam().make())}) {
        ElemFinRef m = Made(d);
        auto* frame = dynamic_cast<FrameModel*>(m.get());
        if (frame == nullptr)
            GTEST_SKIP() << "no beams";
        RecordingUi ui;
        m->CalculSysteme();
        const Int32 mapColumn = m->TypePb == TypeCode::Frame3D ? 12 : 8;
        m->cCONECu->Put(2, mapColumn, -1.0);
        m->cCONECu->Put(3, mapColumn, static_cast<double>(m->NELT + 5));
        for (Int32 e = 0; e <= m->NELTu + 1; ++e) {
            std::array<double, ContSlot::Size> table, apart;
            table.fill(-1.5);
            apart.fill(-1.5);
            frame->ContElemU(e, table.data());
            frame->StressesApart(e, apart.data());
            ASSERT_EQ(std::memcmp(table.data(), apart.data(), sizeof table), 0) << "element " << e;
        }
    }
}

// Elements the spread assembly cannot hand out (one in the middle and the
// last naming a node past the model, with the checks off; a frame makes that
// node its own) come in their turn among those it does: the system, the
// reactions' matrix and the messages are those of one thread.
TEST_P(RenumberedResults, SpreadAssemblyTakesOddElementsInTurn)
{
    using Cells = std::vector<double>;
    const auto cells = [](const matrice& a) {
        Cells c;
        for (Int32 i = 1; i <= a.NbLignes; ++i)
            for (Int32 j = 1; j <= a.NbColonnes; ++j)
                c.push_back(a.Get(i, j));
        return c;
    };
    std::vector<Cells> systems, reactions;
    std::vector<std::vector<std::string>> logs;
    for (const workers::Threading t : {workers::Threading{1, 0}, workers::Threading{3, 0}}) {
        ScopedThreading threads(t);
        RecordingUi recorded;
        Model d = GetParam().make();
        d.elements[d.elements.size() / 2][1] = static_cast<double>(d.nodes.size() + 5);
        d.elements.back()[1] = static_cast<double>(d.nodes.size() + 5);
        // Off the grid, so that sums taken in another order show.
        for (std::size_t i = 0; i < d.nodes.size(); ++i)
            for (std::size_t j = 0; j < d.nodes[i].size(); ++j)
                d.nodes[i][j] += 37.0 * std::sin(1.7 * static_cast<double>(i) + static_cast<double>(j));
        ElemFinRef m = Made(d);
        m->PrefVerifData = 0;
        ASSERT_TRUE(m->DimMatCalcul());
        m->ConstIVK();
        m->ConstRaid();
        systems.push_back(cells(*m->cVKG));
        reactions.push_back(cells(*m->cVKR));
        logs.push_back(recorded.log);
    }
    EXPECT_EQ(logs[0], logs[1]);
    ASSERT_EQ(systems[0].size(), systems[1].size());
    EXPECT_EQ(std::memcmp(systems[0].data(), systems[1].data(), systems[0].size() * sizeof(double)), 0);
    ASSERT_EQ(reactions[0].size(), reactions[1].size());
    EXPECT_EQ(std::memcmp(reactions[0].data(), reactions[1].data(), reactions[0].size() * sizeof(double)), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shuffled, RenumberedResults,
    testing::Values(Case{"Truss2D", [] { return TrussGrid(TypeCode::Truss2D, 12, 3, 1); }},
                    Case{"Truss3D", [] { return TrussGrid(TypeCode::Truss3D, 8, 3, 2); }},
                    Case{"Frame2D", [] { return FrameGrid(TypeCode::Frame2D, 5, 6, 3); }},
                    Case{"Frame3D", [] { return FrameGrid(TypeCode::Frame3D, 3, 4, 4); }},
                    Case{"PlaneStress", [] { return PlaneGrid(TypeCode::PlaneStress, 10, 6, 5); }},
                    Case{"PlaneStrain", [] { return PlaneGrid(TypeCode::PlaneStrain, 10, 6, 6); }},
                    Case{"Plate", [] { return PlateGrid(8, 6, 7); }}),
    [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// A mesh held at one corner and, along its edge, across that edge only can
// still turn about the corner: in its own order too the solver refuses it.
TEST(RenumberedResults, MechanismIsRefusedWithTheSolversMessage)
{
    elemtest::DefaultUnits();
    RecordingUi ui;
    Model d = PlaneGrid(TypeCode::PlaneStress, 12, 5, 8);
    const Int32 corner = ToInt32(d.supports.front()[0]);
    d.supports = {{double(corner), 1, 1}};
    for (std::size_t n = 0; n < d.nodes.size(); ++n)
        if (d.nodes[n][1] == 0.0 && d.nodes[n][0] == 1200.0)
            d.supports.push_back({double(n + 1), 1, 0});
    ASSERT_EQ(d.supports.size(), 2u);
    ElemFinRef m = Made(d);
    m->CalculSysteme();
    EXPECT_FALSE(m->bCalcul);
    EXPECT_EQ(ui.Messages(), (std::vector<std::string>{"Few pivots are too small to solve the system.",
                                                       "An error occurred during calculation."}));
    const EquationOrder order = OrderOf(*m);
    EXPECT_LT(order.cells, order.userCells);
}

// The example of every kind keeps the user's order: the very bits of the
// system solved in that order.
TEST(RenumberedResults, ExamplesKeepTheUserOrderAndItsBits)
{
    elemtest::DefaultUnits();
    RecordingUi ui;
    for (Int32 type : {TypeCode::Truss2D, TypeCode::Truss3D, TypeCode::Frame2D, TypeCode::Frame3D,
                       TypeCode::PlaneStress, TypeCode::PlaneStrain, TypeCode::Plate}) {
        SCOPED_TRACE(type);
        ElemFinRef m = NewModel(type);
        m->iElemFin();
        m->CalculSysteme();
        ASSERT_TRUE(m->bCalcul);
        const EquationOrder order = OrderOf(*m);
        std::vector<Int32> identity(order.place.size());
        std::iota(identity.begin(), identity.end(), 0);
        EXPECT_EQ(order.place, identity);
        EXPECT_TRUE(SameBits(DenseSolution(*m), *m->cUNO));
    }
}

// ---- A mechanism is refused in every numbering, a valid model computed ----

// The largest (50,000 equations, the plate) take one numbering, about a
// second each optimized; unoptimized (the sanitizers' build) a calculation
// of 25,000 equations takes seconds and those near a minute: they are left
// to the optimized build, and the others take one numbering.
#ifdef __OPTIMIZE__
constexpr bool kOptimized = true;
#else
constexpr bool kOptimized = false;
#endif

struct Verdict {
    const char* name;
    std::function<Model(unsigned seed)> make;
    bool computed;
    bool large = false;
};

void PrintTo(const Verdict& c, std::ostream* os) { *os << c.name; }

class PivotVerdicts : public testing::TestWithParam<Verdict> {
protected:
    void SetUp() override { elemtest::DefaultUnits(); }
};

// The data checks off, as the user may have them: the solver alone answers.
TEST_P(PivotVerdicts, SameInEveryNumbering)
{
    const Verdict& c = GetParam();
    if (c.large && !kOptimized)
        GTEST_SKIP() << "in the optimized build only";
    for (unsigned seed : kOptimized && !c.large ? std::vector<unsigned>{1, 2} : std::vector<unsigned>{1}) {
        SCOPED_TRACE("numbering " + std::to_string(seed));
        RecordingUi ui;
        ElemFinRef m = Made(c.make(seed));
        m->PrefVerifData = 0;
        m->CalculSysteme();
        EXPECT_EQ(m->bCalcul, c.computed);
        const std::vector<std::string> refused = {"Few pivots are too small to solve the system.",
                                                  "An error occurred during calculation."};
        EXPECT_EQ(ui.Messages(), c.computed ? std::vector<std::string>{} : refused);
    }
}

std::function<Model(unsigned)> Pair(Int32 type, int nx, int ny, Beside beside)
{
    return [=](unsigned seed) { return PlanePair(type, nx, ny, beside, seed); };
}

INSTANTIATE_TEST_SUITE_P(
    Shuffled, PivotVerdicts,
    testing::Values(Verdict{"PlaneStressFreeCopy25k", Pair(TypeCode::PlaneStress, 88, 70, Beside::Free), false},
                    Verdict{"PlaneStrainFreeCopy25k", Pair(TypeCode::PlaneStrain, 88, 70, Beside::Free), false},
                    Verdict{"PlaneStressHinged25k", Pair(TypeCode::PlaneStress, 88, 70, Beside::Hinged), false},
                    Verdict{"PlaneStrainHinged25k", Pair(TypeCode::PlaneStrain, 88, 70, Beside::Hinged), false},
                    Verdict{"PlaneStressFreeCopy50k", Pair(TypeCode::PlaneStress, 124, 100, Beside::Free), false, true},
                    Verdict{"PlaneStrainFreeCopy50k", Pair(TypeCode::PlaneStrain, 124, 100, Beside::Free), false, true},
                    Verdict{"PlaneStressHinged50k", Pair(TypeCode::PlaneStress, 124, 100, Beside::Hinged), false, true},
                    Verdict{"PlaneStrainHinged50k", Pair(TypeCode::PlaneStrain, 124, 100, Beside::Hinged), false, true},
                    Verdict{"Strip1000Bays", [](unsigned seed) { return Strip(1000, seed); }, true},
                    Verdict{"Plate24k", [](unsigned seed) { return PlateGrid(89, 89, seed); }, true, true}),
    [](const testing::TestParamInfo<Verdict>& i) { return std::string(i.param.name); });

// Near the edge of double precision (the strip of 3,000 bays, condition
// about 7.5e13) either verdict may stand, but one whatever the numbering.
TEST(PivotEdge, StripOf3000BaysHasOneVerdict)
{
    elemtest::DefaultUnits();
    std::vector<bool> computed;
    for (unsigned seed : {0u, 1u, 2u, 3u}) {
        RecordingUi ui;
        ElemFinRef m = Made(Strip(3000, seed));
        m->CalculSysteme();
        computed.push_back(m->bCalcul);
    }
    EXPECT_EQ(computed, std::vector<bool>(computed.size(), computed.front()));
}

} // namespace

