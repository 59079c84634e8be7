// Displacements, stresses and reactions of computed plates: the example
// structure, states the element reproduces exactly (uniform moments,
// cylindrical bending), mirrored numberings, equilibrium, and results read
// after the data were edited.
#include "PlateTestSupport.h"

using namespace platetest;

namespace {

class PlateResults : public ::testing::Test {
protected:
    void SetUp() override { DefaultUnits(); }
    RecordingUi ui;
};

TEST_F(PlateResults, ExampleStructure)
{
    auto m = Make();
    ASSERT_TRUE(Compute(*m));

    // Nodes 2 and 4 rise with the same deflection and opposite twists.
    const double theta = 0.004694943396226415, phi = 0.00021735849056603773, w = 0.31009811320754715;
    const std::vector<std::vector<double>> d = {{0, 0, 0}, {-theta, phi, w}, {0, 0, 0}, {-theta, -phi, w}};
    ExpectSameTable(Displacements(*m), d, 1e-12, "displacements");
    EXPECT_EQ(m->cResult->quoi, 11);
    EXPECT_EQ(m->cResult->TitreCol, (std::vector<std::string>{"Displts", "dMx [mm]", "dMy [mm]", "dz [mm]"}));
    EXPECT_EQ(m->cResult->FormatCol[0], "08-######0");
    EXPECT_EQ(m->cResult->FormatCol[3], "12-######0.000");

    const double rmy = 1094.3396226415093;
    ExpectSameTable(ReactionTable(*m), {{1, 5000, -rmy, -50}, {3, 5000, rmy, -50}}, 1e-12, "reactions");
    EXPECT_EQ(m->cResult->quoi, 13);
    EXPECT_EQ(m->cResult->TitreCol,
              (std::vector<std::string>{"Reactions", "Node", "RMx [N]", "RMy [N]", "Rz [N]"}));
    EXPECT_EQ(m->cResult->FormatCol[1], "12-##########0");

    // The two clamped corners tie; their shears are opposite.
    DefaultUnits("lbf", "in");
    const auto s = Stresses(*m);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_NEAR(s[0][0], -9.6, 1e-12 * 48);
    EXPECT_NEAR(s[0][1], -48.0, 1e-12 * 48);
    EXPECT_NEAR(std::abs(s[0][2]), 48.0 / 53.0, 1e-12 * 48);
    EXPECT_NEAR(s[0][3], 44.020684480790976, 1e-12 * 48);
    EXPECT_EQ(m->cResult->quoi, 12);
    EXPECT_EQ(m->cResult->TitreCol, (std::vector<std::string>{"Stresses", "Cx [lbf/in2]", "Cy [lbf/in2]",
                                                              "Cz [lbf/in2]", "von Mises [lbf/in2]"}));
    EXPECT_EQ(m->cResult->largCol, (std::vector<Int32>{80, 90, 90, 90, 130}));
    EXPECT_FALSE(m->cResult->bEditable);

    // Without the force at node 2 the clamped corner at node 3 is kept.
    m->NFEXTu = 1;
    ASSERT_TRUE(Compute(*m));
    const auto s1 = Stresses(*m);
    const std::vector<double> corner3 = {-5.4453904967482405, -27.2269524837412, 0.45160007010460124,
                                         24.96617028648071};
    for (int j = 0; j < 4; ++j)
        EXPECT_NEAR(s1[0][j], corner3[j], 1e-12 * 30) << "column " << j + 1;

    // Slots other than the four stresses are left as they were.
    std::array<double, 21> r;
    r.fill(-7.0);
    m->ContElem(1, r.data());
    for (int i : {0, 1, 3, 6, 8, 20})
        EXPECT_EQ(r[i], -7.0);
    EXPECT_NEAR(r[7], corner3[3], 1e-12 * 30);
}

// Edge moments lumped on the edge nodes by their share of the edge, and the
// corner forces ∓2·Mxy of the twisting moment, load a patch of unequal
// rectangles into a uniform state: the nodal values follow the quadratic
// deflection exactly and every corner carries the applied moments.
struct PatchCase {
    const char* name;
    bool checks;
    Numbering (*numbering)(int e);
};

const PatchCase kPatches[] = {
    {"Normal", true, [](int) { return Numbering::Normal; }},
    {"MirrorX", true, [](int) { return Numbering::MirrorX; }},
    {"AlternateAlongX", true, [](int e) { return e % 2 ? Numbering::Normal : Numbering::MirrorX; }},
    {"AllFourMixed", false, [](int e) { return static_cast<Numbering>(e % 4); }},
    {"MirrorXY", false, [](int) { return Numbering::MirrorXY; }},
};

class PlatePatch : public ::testing::TestWithParam<PatchCase> {
protected:
    void SetUp() override { DefaultUnits(); }
    RecordingUi ui;
};

TEST_P(PlatePatch, UniformMomentsAreExact)
{
    const double E = 1000, t = 0.1, nu = 0.3, D = Rigidity(E, t, nu);
    const double Mx = 2.0, My = -1.5, Mxy = 0.8;
    const double wxx = -(Mx - nu * My) / (D * (1 - nu * nu));
    const double wyy = -(My - nu * Mx) / (D * (1 - nu * nu));
    const double wxy = -Mxy / (D * (1 - nu));

    const Grid g{{0, 1.3, 2.1, 4}, {0, 0.7, 2.5}};
    auto share = [](const std::vector<double>& v, int i) {
        const int n = static_cast<int>(v.size()) - 1;
        return ((i < n ? v[i + 1] : v[i]) - (i > 0 ? v[i - 1] : v[i])) / 2;
    };
    const int nx = g.nx(), ny = g.ny();
    std::vector<Row> loads;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            double rx = 0, ry = 0, fz = 0;
            if (i == 0)
                ry += Mx * share(g.ys, j);
            if (i == nx)
                ry -= Mx * share(g.ys, j);
            if (j == 0)
                rx -= My * share(g.xs, i);
            if (j == ny)
                rx += My * share(g.xs, i);
            if ((i == 0 || i == nx) && (j == 0 || j == ny))
                fz = ((i == 0) == (j == 0) ? -2 : 2) * Mxy;
            if (rx != 0 || ry != 0 || fz != 0)
                loads.push_back({double(g.Node(i, j)), rx, ry, fz});
        }

    auto m = Make();
    m->Young = E;
    m->section = t;
    m->poisson = nu;
    SetGrid(*m, g, GetParam().numbering, loads, {{1, 1, 1, 1}});
    ASSERT_TRUE(Compute(*m, GetParam().checks)) << ::testing::PrintToString(ui.log);

    std::vector<std::vector<double>> exact;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const double x = g.xs[i], y = g.ys[j];
            exact.push_back({-(wyy * y + wxy * x), wxx * x + wxy * y, wxx * x * x / 2 + wyy * y * y / 2 + wxy * x * y});
        }
    ExpectSameTable(Displacements(*m), exact, 1e-11, "displacements");

    std::array<double, 21> r{};
    for (Int32 e = 1; e <= m->NELT; ++e) {
        m->ContElem(e, r.data());
        for (Int32 k = 1; k <= 4; ++k) {
            EXPECT_NEAR(m->cVEE->Get(3 * k - 2, 1), Mx, 1e-10) << "element " << e << " corner " << k;
            EXPECT_NEAR(m->cVEE->Get(3 * k - 1, 1), My, 1e-10) << "element " << e << " corner " << k;
            EXPECT_NEAR(m->cVEE->Get(3 * k, 1), -Mxy, 1e-10) << "element " << e << " corner " << k;
        }
    }
    const double sx = 6 * Mx / (t * t), sy = 6 * My / (t * t), txy = 6 * Mxy / (t * t);
    const double vm = std::sqrt(sx * sx + sy * sy - sx * sy + 3 * txy * txy);
    for (const auto& row : Stresses(*m)) {
        EXPECT_NEAR(row[0], sx, 1e-10 * vm);
        EXPECT_NEAR(row[1], sy, 1e-10 * vm);
        EXPECT_NEAR(row[2], txy, 1e-10 * vm);
        EXPECT_NEAR(row[3], vm, 1e-10 * vm);
    }
    // The loads balance each other: the support carries nothing.
    const auto support = ReactionTable(*m)[0];
    for (int j = 1; j <= 3; ++j)
        EXPECT_NEAR(support[j], 0.0, 1e-10);
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Numberings, PlatePatch, ::testing::ValuesIn(kPatches),
                         [](const auto& info) { return std::string(info.param.name); });

enum class StripLoad { EndForce, EndMoment, CornerForce };

struct StripCase {
    Numbering numbering;
    StripLoad load;
};

std::string StripName(const ::testing::TestParamInfo<StripCase>& info)
{
    const char* load[] = {"EndForce", "EndMoment", "CornerForce"};
    return std::string(Name(info.param.numbering)) + load[static_cast<int>(info.param.load)];
}

class PlateStrip : public ::testing::TestWithParam<StripCase> {
protected:
    void SetUp() override { DefaultUnits(); }

    static constexpr double E = 200000, t = 0.05, nu = 0.3, p = 3.0;  // p per unit width
    const Grid g{{0, 0.8, 2.0, 2.5, 4}, {0, 0.5, 1.2}};

    double Share(int j) const
    {
        const int ny = g.ny();
        return ((j < ny ? g.ys[j + 1] : g.ys[j]) - (j > 0 ? g.ys[j - 1] : g.ys[j])) / 2;
    }

    // Clamped along x = 0. The end loads are shared out along x = L; with
    // them every rotation about x is held, so that the strip bends
    // cylindrically. The corner force twists a strip held at its clamp only.
    std::shared_ptr<FlexPlaque> Run(Numbering n, StripLoad load)
    {
        const int nx = g.nx(), ny = g.ny();
        std::vector<Row> loads, supports;
        for (int j = 0; j <= ny; ++j) {
            const double node = g.Node(nx, j);
            if (load == StripLoad::EndForce)
                loads.push_back({node, 0, 0, p * Share(j)});
            else if (load == StripLoad::EndMoment)
                loads.push_back({node, 0, p * Share(j), 0});
            else if (j == 0)
                loads.push_back({node, 0, 0, p});
        }
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i)
                if (i == 0)
                    supports.push_back({double(g.Node(i, j)), 1, 1, 1});
                else if (load != StripLoad::CornerForce)
                    supports.push_back({double(g.Node(i, j)), 1, 0, 0});
        auto m = Make();
        m->Young = E;
        m->section = t;
        m->poisson = nu;
        SetGrid(*m, g, n, loads, supports);
        EXPECT_TRUE(Compute(*m, CheckAccepts(n))) << ::testing::PrintToString(ui.log);
        return m;
    }
    RecordingUi ui;
};

// The strip bends like a beam of rigidity D = E·t³/12(1 − ν²) per unit width.
using PlateStripBeam = PlateStrip;

TEST_P(PlateStripBeam, MatchesBeamTheory)
{
    const bool force = GetParam().load == StripLoad::EndForce;
    auto m = Run(GetParam().numbering, GetParam().load);
    const double D = Rigidity(E, t, nu), L = g.xs.back();
    auto slope = [&](double x) { return force ? p * x * (2 * L - x) / (2 * D) : p * x / D; };
    auto deflection = [&](double x) { return force ? p * x * x * (3 * L - x) / (6 * D) : p * x * x / (2 * D); };
    auto moment = [&](double x) { return force ? -p * (L - x) : -p; };

    std::vector<std::vector<double>> exact;
    for (int j = 0; j <= g.ny(); ++j)
        for (double x : g.xs)
            exact.push_back({0.0, slope(x), deflection(x)});
    ExpectSameTable(Displacements(*m), exact, 1e-10, "displacements");

    // Each element's most stressed corners lie on its side nearer the clamp.
    const auto s = Stresses(*m);
    for (int e = 1; e <= g.Elements(); ++e) {
        const double sx = 6 * moment(g.xs[(e - 1) % g.nx()]) / (t * t);
        const double vm = std::abs(sx) * std::sqrt(1 - nu + nu * nu);
        const auto& row = s[e - 1];
        EXPECT_NEAR(row[0], sx, 1e-9 * vm) << "element " << e;
        EXPECT_NEAR(row[1], nu * sx, 1e-9 * vm) << "element " << e;
        EXPECT_NEAR(row[2], 0.0, 1e-9 * vm) << "element " << e;
        EXPECT_NEAR(row[3], vm, 1e-9 * vm) << "element " << e;
    }

    // The clamped nodes carry their share of the end load.
    const auto r = ReactionTable(*m);
    for (int j = 0; j <= g.ny(); ++j) {
        const auto& row = r[j * (g.nx() + 1)];
        EXPECT_EQ(row[0], g.Node(0, j));
        EXPECT_NEAR(row[2], force ? -p * L * Share(j) : -p * Share(j), 1e-10 * p * L);
        EXPECT_NEAR(row[3], force ? -p * Share(j) : 0.0, 1e-10 * p * L);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Numberings, PlateStripBeam,
    ::testing::Values(StripCase{Numbering::Normal, StripLoad::EndForce}, StripCase{Numbering::MirrorX, StripLoad::EndForce},
                      StripCase{Numbering::MirrorY, StripLoad::EndForce}, StripCase{Numbering::MirrorXY, StripLoad::EndForce},
                      StripCase{Numbering::Normal, StripLoad::EndMoment}, StripCase{Numbering::MirrorX, StripLoad::EndMoment},
                      StripCase{Numbering::MirrorY, StripLoad::EndMoment},
                      StripCase{Numbering::MirrorXY, StripLoad::EndMoment}),
    StripName);

// Renumbering the elements of a twisted strip as mirror images changes no result.
using PlateStripMirror = PlateStrip;

TEST_P(PlateStripMirror, SameResultsAsNormalNumbering)
{
    auto normal = Run(Numbering::Normal, GetParam().load);
    auto mirrored = Run(GetParam().numbering, GetParam().load);
    const std::string name = Name(GetParam().numbering);
    const auto d = Displacements(*normal);
    EXPECT_GT(std::abs(d[g.Node(g.nx(), g.ny()) - 1][0]), 0.0);  // the strip twists
    ExpectSameTable(Displacements(*mirrored), d, 1e-12, name + " displacements");
    ExpectSameTable(ReactionTable(*mirrored), ReactionTable(*normal), 1e-12, name + " reactions");
    ExpectSameTable(Stresses(*mirrored), Stresses(*normal), 1e-12, name + " stresses");
}

INSTANTIATE_TEST_SUITE_P(Numberings, PlateStripMirror,
                         ::testing::Values(StripCase{Numbering::MirrorX, StripLoad::CornerForce},
                                           StripCase{Numbering::MirrorY, StripLoad::CornerForce},
                                           StripCase{Numbering::MirrorXY, StripLoad::CornerForce}),
                         StripName);

// Forces, moments and self-weight, some of them on supported unknowns: the
// reactions balance them in force and in moment about both axes.
TEST_F(PlateResults, ReactionsBalanceLoadsAndSelfWeight)
{
    DefaultUnits("N", "m");
    const Grid g{{0, 1.5, 2.5, 4}, {0, 1, 3}};
    const std::vector<Row> loads = {{6, 0, 0, -400}, {12, 150, -80, 250}, {1, 0, 0, 50}, {8, 30, 0, 0}};
    const std::vector<Row> supports = {{1, 1, 1, 1}, {4, 0, 0, 1}, {9, 0, 1, 1}, {11, 1, 0, 1}};
    auto build = [&](bool withLoadOnSupport) {
        auto m = Make();
        m->Young = 3e10;
        m->section = 0.2;
        m->poisson = 0.2;
        m->Densite = 2.5;
        m->Pesanteur = 1.0;
        SetGrid(*m, g, [](int e) { return e % 2 ? Numbering::MirrorX : Numbering::Normal; },
                withLoadOnSupport ? loads : std::vector<Row>{loads[0], loads[1], loads[3]}, supports);
        EXPECT_TRUE(Compute(*m)) << ::testing::PrintToString(ui.log);
        return m;
    };
    auto m = build(true);

    double fz = 0, mx = 0, my = 0, scale = 0;
    auto xy = [&](Int32 n, int c) { return m->cCORG->Get(n, c); };
    for (Int32 r = 1; r <= m->NFEXT; ++r) {
        const Int32 n = ToInt32(m->cFEXT->Get(r, 1));
        const double Rx = m->cFEXT->Get(r, 2), Ry = m->cFEXT->Get(r, 3), Fz = m->cFEXT->Get(r, 4);
        fz += Fz;
        my += Fz * xy(n, 1) + Ry;
        mx += Fz * xy(n, 2) - Rx;
        scale = std::max({scale, std::abs(Fz) * 4, std::abs(Rx), std::abs(Ry)});
    }
    EXPECT_EQ(m->NFEXT, 12);  // every node carries its share of the weight
    const auto r = ReactionTable(*m);
    ASSERT_EQ(r.size(), supports.size());
    for (const auto& row : r) {
        const Int32 n = ToInt32(row[0]);
        fz += row[3];
        my += row[3] * xy(n, 1) + row[2];
        mx += row[3] * xy(n, 2) - row[1];
    }
    EXPECT_NEAR(fz, 0.0, 1e-12 * scale);
    EXPECT_NEAR(my, 0.0, 1e-12 * scale);
    EXPECT_NEAR(mx, 0.0, 1e-12 * scale);
    // A free unknown of a support row shows no reaction.
    EXPECT_EQ(r[1][1], 0.0);
    EXPECT_EQ(r[1][2], 0.0);
    EXPECT_EQ(r[2][1], 0.0);

    // A force on a supported deflection goes straight into its reaction.
    auto without = build(false);
    ExpectSameTable(Displacements(*without), Displacements(*m), 1e-12, "displacements");
    const auto r0 = ReactionTable(*without);
    EXPECT_NEAR(r[0][3], r0[0][3] - 50, 1e-12 * scale);
    EXPECT_NEAR(r[0][1], r0[0][1], 1e-12 * scale);
}

// After the data were edited, what the last calculation did not cover reads
// as zero, silently.
TEST_F(PlateResults, ResultsAfterEditsAreZeroWithoutBeep)
{
    auto m = Make();
    ASSERT_TRUE(Compute(*m));
    ui.Clear();

    // Two nodes and one element added to the user tables.
    Fill(*m->cCORGu, {{0, 0, 0}, {0, 100, 0}, {50, 0, 0}, {50, 100, 0}, {100, 0, 0}, {100, 100, 0}}, 3);
    Fill(*m->cCONECu, {{1, 2, 3, 4}, {3, 4, 5, 6}}, 4);
    m->NNTu = 6;
    m->NELTu = 2;
    std::array<double, 21> r;
    for (Int32 e : {0, 2, -5, 1000}) {
        r.fill(9.0);
        m->ContElem(e, r.data());
        for (int i : {2, 4, 5, 7})
            EXPECT_EQ(r[i], 0.0) << "element " << e;
        EXPECT_EQ(r[3], 9.0);
    }
    EXPECT_EQ(m->FindDeplacement(6, 3), 0.0);
    EXPECT_EQ(Displacements(*m).size(), 4u);
    EXPECT_EQ(Stresses(*m).size(), 1u);

    // A material that cannot be computed gives no stress rather than infinities.
    m->section = 0.0;
    r.fill(9.0);
    m->ContElem(1, r.data());
    EXPECT_EQ(r[7], 0.0);
    m->section = 5.0;
    m->poisson = 1.0;
    EXPECT_EQ(Stresses(*m)[0][3], 0.0);
    EXPECT_TRUE(ui.log.empty()) << ::testing::PrintToString(ui.log);

    // A support row on a node that does not exist, computed without checks.
    m = Make();
    Fill(*m->cREACu, {{1, 1, 1, 1}, {3, 1, 1, 1}, {99, 1, 1, 1}}, 4);
    m->NREACu = 3;
    ASSERT_TRUE(Compute(*m, false));
    ui.Clear();
    const auto reactions = ReactionTable(*m);
    EXPECT_EQ(reactions[2], (std::vector<double>{99, 0, 0, 0}));
    EXPECT_NEAR(reactions[0][3], -50, 1e-9);
    EXPECT_TRUE(ui.log.empty()) << ::testing::PrintToString(ui.log);
}

} // namespace
