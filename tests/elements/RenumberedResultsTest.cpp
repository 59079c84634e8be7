// The calculation stores and eliminates its system in an order of its own;
// everything read from the solution afterwards (result tables, reactions,
// the queries of the graph and detail windows, refined beams included) must
// be the user's numbering and equal, to the last bits, what the system
// solved in the user's order gives (support/DenseSolution.h).
#include "ElementTestSupport.h"
#include "core/Codes.h"
#include "core/EquationOrder.h"
#include "core/TableBuild.h"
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

using Rows = std::vector<std::vector<double>>;

struct Model {
    Int32 type;
    Rows nodes, elements, loads, supports, distributed;
    double gravity = 0.0;
};

// Node v of a grid generator gets user number number[v] + 1.
std::vector<int> Shuffled(int count, unsigned seed)
{
    std::vector<int> number(static_cast<std::size_t>(count));
    std::iota(number.begin(), number.end(), 0);
    std::shuffle(number.begin(), number.end(), std::mt19937(seed));
    return number;
}

// Adds nodes in the generator's order at the rows the numbering gives them.
struct Numbered {
    std::vector<int> number;
    double operator()(int v) const { return number[static_cast<std::size_t>(v)] + 1.0; }
    void Place(Rows& nodes, const std::vector<std::vector<double>>& coords) const
    {
        nodes.assign(coords.size(), {});
        for (std::size_t v = 0; v < coords.size(); ++v)
            nodes[static_cast<std::size_t>(number[v])] = coords[v];
    }
};

// Triangles (plane) on an nx x ny grid, fixed along x = 0, loaded at x = max.
Model PlaneGrid(Int32 type, int nx, int ny, unsigned seed)
{
    Model m{type, {}, {}, {}, {}, {}};
    const auto at = [&](int i, int j) { return i + (nx + 1) * j; };
    const Numbered n{Shuffled((nx + 1) * (ny + 1), seed)};
    Rows coords;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i)
            coords.push_back({100.0 * i, 80.0 * j});
    n.Place(m.nodes, coords);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            m.elements.push_back({n(at(i, j)), n(at(i + 1, j)), n(at(i + 1, j + 1))});
            m.elements.push_back({n(at(i, j)), n(at(i + 1, j + 1)), n(at(i, j + 1))});
        }
    for (int j = 0; j <= ny; ++j) {
        m.supports.push_back({n(at(0, j)), 1, 1});
        m.loads.push_back({n(at(nx, j)), 100.0 + j, -50.0 * j});
    }
    m.gravity = 1.0;
    return m;
}

Model PlateGrid(int nx, int ny, unsigned seed)
{
    Model m{TypeCode::Plate, {}, {}, {}, {}, {}};
    const auto at = [&](int i, int j) { return i + (nx + 1) * j; };
    const Numbered n{Shuffled((nx + 1) * (ny + 1), seed)};
    Rows coords;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i)
            coords.push_back({100.0 * i, 100.0 * j, 0.0});
    n.Place(m.nodes, coords);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            m.elements.push_back({n(at(i, j)), n(at(i, j + 1)), n(at(i + 1, j)), n(at(i + 1, j + 1))});
    for (int j = 0; j <= ny; ++j) {
        m.supports.push_back({n(at(0, j)), 1, 1, 1});
        m.loads.push_back({n(at(nx, j)), 10.0 * j, 0.0, -100.0});
    }
    m.gravity = 1.0;
    return m;
}

// A plane truss of nx panels, ny high, with diagonals; or a space lattice.
Model TrussGrid(Int32 type, int nx, int ny, unsigned seed)
{
    const bool space = type == TypeCode::Truss3D;
    const int nz = space ? 2 : 1;
    Model m{type, {}, {}, {}, {}, {}};
    const auto at = [&](int i, int j, int k) { return i + (nx + 1) * (j + (ny + 1) * k); };
    const Numbered n{Shuffled((nx + 1) * (ny + 1) * nz, seed)};
    Rows coords;
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i)
                coords.push_back(space ? std::vector<double>{1000.0 * i, 800.0 * j, 900.0 * k}
                                       : std::vector<double>{1000.0 * i, 800.0 * j});
    n.Place(m.nodes, coords);
    const auto bar = [&](int a, int b) { m.elements.push_back({n(a), n(b), 210000, 400 + 10.0 * a, 7.85}); };
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) {
                if (i < nx)
                    bar(at(i, j, k), at(i + 1, j, k));
                if (j < ny)
                    bar(at(i, j, k), at(i, j + 1, k));
                if (i < nx && j < ny) {
                    bar(at(i, j, k), at(i + 1, j + 1, k));
                    bar(at(i + 1, j, k), at(i, j + 1, k));
                }
                if (k + 1 < nz) {
                    bar(at(i, j, k), at(i, j, k + 1));
                    if (i < nx)
                        bar(at(i, j, k), at(i + 1, j, k + 1));
                    if (j < ny)
                        bar(at(i, j, k), at(i, j + 1, k + 1));
                }
            }
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j <= ny; ++j) {
            m.supports.push_back(space ? std::vector<double>{n(at(0, j, k)), 1, 1, 1}
                                       : std::vector<double>{n(at(0, j, k)), 1, 1});
            m.loads.push_back(space ? std::vector<double>{n(at(nx, j, k)), 500.0, 200.0 * j, -1000.0}
                                    : std::vector<double>{n(at(nx, j, k)), 500.0, -1000.0 - j});
        }
    m.gravity = 1.0;
    return m;
}

// Frames of nx x ny nodes (and two planes of them in space), bottom fixed,
// distributed loads on some beams and self-weight on: every beam refined.
Model FrameGrid(Int32 type, int nx, int ny, unsigned seed)
{
    const bool space = type == TypeCode::Frame3D;
    const int nz = space ? 2 : 1;
    Model m{type, {}, {}, {}, {}, {}};
    const auto at = [&](int i, int j, int k) { return i + nx * (j + ny * k); };
    const Numbered n{Shuffled(nx * ny * nz, seed)};
    Rows coords;
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
                coords.push_back(space ? std::vector<double>{4000.0 * i, 3000.0 * j, 5000.0 * k}
                                       : std::vector<double>{4000.0 * i, 3000.0 * j});
    n.Place(m.nodes, coords);
    const auto beam = [&](int a, int b) {
        m.elements.push_back(space ? std::vector<double>{n(a), n(b), 210000, 81000, 5000, 8e7, 3e7, 150, 50, 50, 7.85}
                                   : std::vector<double>{n(a), n(b), 210000, 5000, 8e7, 150, 7.85});
    };
    // Across the girders only: a load along a beam can make the axial
    // stresses at its two ends equal and opposite, and which of the two the
    // table shows then turns on the last bit.
    const auto girder = [&](int a, int b) {
        beam(a, b);
        const double e = static_cast<double>(m.elements.size());
        if (static_cast<int>(e) % 2 == 0)
            m.distributed.push_back(space ? std::vector<double>{e, 0.0, -20.0, 3.0} : std::vector<double>{e, 0.0, -20.0});
    };
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                if (i + 1 < nx)
                    girder(at(i, j, k), at(i + 1, j, k));
                if (j + 1 < ny)
                    beam(at(i, j, k), at(i, j + 1, k));
                if (k + 1 < nz)
                    beam(at(i, j, k), at(i, j, k + 1));
            }
    for (int k = 0; k < nz; ++k)
        for (int i = 0; i < nx; ++i) {
            m.supports.push_back(space ? std::vector<double>{n(at(i, 0, k)), 1, 1, 1, 1, 1, 1}
                                       : std::vector<double>{n(at(i, 0, k)), 1, 1, 1});
            m.loads.push_back(space ? std::vector<double>{n(at(i, ny - 1, k)), 1000, -500, 200, 0, 0, 0}
                                    : std::vector<double>{n(at(i, ny - 1, k)), 1000, -500, 0});
        }
    m.gravity = 1.0;
    return m;
}

ElemFinRef Made(const Model& d)
{
    ElemFinRef m = NewModel(d.type);
    m->iElemFin();
    const auto fill = [](cArray& t, const Rows& rows) {
        FillTable(t, rows);
        return t.NbLignes;
    };
    m->NNTu = fill(*m->cCORGu, d.nodes);
    m->NELTu = fill(*m->cCONECu, d.elements);
    m->NFEXTu = fill(*m->cFEXTu, d.loads);
    m->NREACu = fill(*m->cREACu, d.supports);
    if (!d.distributed.empty())
        m->NFREPu = fill(*m->cFREPu, d.distributed);
    m->Pesanteur = d.gravity;
    return m;
}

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

} // namespace
