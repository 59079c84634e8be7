// The displacement, reaction and stress tables in user numbering, and what
// results show for data edited since the last calculation.
#include "BeamTestSupport.h"

#include "core/DocStream.h"

using namespace beamtest;

namespace {

class BeamResultTables : public ::testing::Test {
protected:
    void SetUp() override { SetUnits(); }
    RecordingUi ui;
};

void ExpectTitles(cArray& t, const std::vector<std::string>& titles, const std::vector<Int32>& widths,
                  const std::vector<std::string>& formats)
{
    ASSERT_EQ(t.NbColonnes + 1, static_cast<Int32>(titles.size()));
    for (std::size_t j = 0; j < titles.size(); ++j) {
        EXPECT_EQ(t.TitreCol[j], titles[j]) << j;
        EXPECT_EQ(t.largCol[j], widths[j]) << j;
        EXPECT_EQ(t.FormatCol[j], formats[j]) << j;
    }
}

const std::string H = "08-######0", Nn = "12-##########0", V = "12-######0.000", Mo = "16-##########0.000";

} // namespace

TEST_F(BeamResultTables, DisplacementAndReactionTablesOfTheExamples)
{
    auto m = std::make_shared<Poutre2D>();
    m->iElemFin();
    m->CalculSysteme();
    ASSERT_TRUE(m->bCalcul);
    m->Deplacements();
    cArray& t = *m->cResult;
    EXPECT_EQ(t.quoi, 11);
    EXPECT_FALSE(t.bEditable);
    ExpectTitles(t, {"Displts", "dx [mm]", "dy [mm]", "dMz"}, {80, 80, 80, 80}, {H, V, V, V});
    ASSERT_EQ(t.NbLignes, 2);
    for (Int32 d = 1; d <= 3; ++d) {
        EXPECT_EQ(t.Get(1, d), 0.0);
        EXPECT_EQ(t.Get(2, d), m->FindDeplacement(2, d));
    }

    m->Reactions();
    EXPECT_EQ(t.quoi, 13);
    ExpectTitles(t, {"Reactions", "Node", "Rx [N]", "Ry [N]", "Rz [N.mm]"}, {80, 80, 80, 80, 80}, {H, Nn, V, V, Mo});
    ASSERT_EQ(t.NbLignes, 1);
    EXPECT_EQ(t.Get(1, 1), 1.0);
    EXPECT_NEAR(t.Get(1, 2), 0.0, 1e-9);
    ExpectRel(t.Get(1, 3), 100, 100, "Ry");
    ExpectRel(t.Get(1, 4), 100000, 100000, "Mz");

    SetUnits("Kg", "cm");
    auto s = std::make_shared<Poutre3D>();
    s->iElemFin();
    s->CalculSysteme();
    ASSERT_TRUE(s->bCalcul);
    s->Deplacements();
    ExpectTitles(*s->cResult, {"Displts", "dx [cm]", "dy [cm]", "dz [cm]", "dMx", "dMy", "dMz"},
                 std::vector<Int32>(7, 80), {H, V, V, V, V, V, V});
    s->Reactions();
    ExpectTitles(*s->cResult,
                 {"Reactions", "Node", "Rx [Kg]", "Ry [Kg]", "Rz [Kg]", "RMx [Kg.cm]", "RMy [Kg.cm]", "RMz [Kg.cm]"},
                 std::vector<Int32>(8, 80), {H, Nn, V, V, V, Mo, Mo, Mo});
    const std::vector<double> want = {1, 0, 10, 10, 0, -10000, 10000};
    for (Int32 j = 1; j <= 7; ++j)
        ExpectRel(s->cResult->Get(1, j), want[static_cast<std::size_t>(j - 1)], 10000, "3-D reaction");
}

// With the checks off: two support rows on one node each show its whole
// reaction; a support on a node no element uses shows zeros; a point load
// on a blocked degree of freedom counts against its reaction.
TEST_F(BeamResultTables, ReactionRowsFollowTheSupportTable)
{
    Frame f;
    f.nodes = {{0, 0}, {1000, 0}, {3000, 0}};
    f.elements = {{1, 2, 200000, 400, 13333, 10, 0}};
    f.loads = {{2, 0, -100, 0}, {1, 0, 50, 0}};
    f.supports = {{1, 1, 1, 1}, {3, 1, 1, 1}, {1, 0, 1, 0}};
    auto m = Make<Poutre2D>(f);
    m->PrefVerifData = 0;
    m->CalculSysteme();
    ASSERT_TRUE(m->bCalcul);
    ui.Clear();
    m->Reactions();
    cArray& t = *m->cResult;
    ASSERT_EQ(t.NbLignes, 3);
    for (Int32 row : {1, 3}) {
        EXPECT_EQ(t.Get(row, 1), 1.0);
        ExpectRel(t.Get(row, 3), 50, 100, "Ry");
        ExpectRel(t.Get(row, 4), 100000, 100000, "Mz");
    }
    EXPECT_EQ(t.Get(2, 1), 3.0);
    for (Int32 j = 2; j <= 4; ++j)
        EXPECT_EQ(t.Get(2, j), 0.0);
    m->Deplacements();
    for (Int32 d = 1; d <= 3; ++d)
        EXPECT_EQ(m->cResult->Get(3, d), 0.0);
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(BeamResultTables, StressTableOfAPlaneFrame)
{
    // Beam 1 simply supported under a uniform load (refined); beam 2, a
    // strut pushed at its free end (one element).
    const double q = 2.0, L = 3600, A = 5000, I = 4e7, fv = 150, P = 30000;
    Frame f;
    f.nodes = {{0, 0}, {L, 0}, {0, -1000}, {0, -2000}};
    f.elements = {{1, 2, 210000, A, I, fv, 0}, {3, 4, 210000, A, I, fv, 0}};
    f.supports = {{1, 1, 1, 0}, {2, 0, 1, 0}, {3, 1, 1, 1}};
    f.loads = {{4, 0, P, 0}};
    f.distributed = {{1, 0, -q}};
    auto m = Solve<Poutre2D>(f);
    m->Contraintes();
    cArray& t = *m->cResult;
    EXPECT_EQ(t.quoi, 12);
    EXPECT_FALSE(t.bEditable);
    ExpectTitles(t, {"Stresses", "normal [N/mm2]", "Slicing [N/mm2]", "Max. bending [N/mm2]", "von Mises [N/mm2]"},
                 {80, 125, 130, 145, 135}, {H, V, V, V, V});
    ASSERT_EQ(t.NbLignes, 2);

    // The lumped model's largest moment is at midspan: qL^2 (1/4 - 10/81).
    const double shear = q * L / 2 / A, bend = 41 * q * L * L / 324 * fv / I;
    EXPECT_NEAR(t.Get(1, 1), 0.0, 1e-9);
    ExpectRel(t.Get(1, 2), shear, shear, "slicing");
    ExpectRel(t.Get(1, 3), bend, bend, "max bending");
    // Shear from the end sub-elements, bending from the middle ones.
    ExpectRel(t.Get(1, 4), std::sqrt(bend * bend + 3 * shear * shear), bend, "von Mises");
    double best = 0.0;
    std::array<double, 21> r{};
    for (Int32 s = 1; s <= 10; ++s) {
        m->ContElem(s, r.data());
        best = std::max(best, r[7]);
    }
    EXPECT_GT(t.Get(1, 4), best);

    // A beam that is one element shows exactly that element's stresses.
    const Int32 k = ToInt32(m->cCONECu->Get(2, 8));
    ASSERT_EQ(k, 11);
    m->ContElem(k, r.data());
    EXPECT_EQ(t.Get(2, 1), r[0]);
    EXPECT_EQ(t.Get(2, 4), r[7]);
    ExpectRel(r[0], -P / A, P / A, "compressed strut");
}

// A column carrying its own weight is compressed most at its foot: the table
// shows that stress with its sign, and a von Mises stress of the same size.
TEST_F(BeamResultTables, ColumnUnderItsOwnWeight)
{
    const double H = 4000, A = 5000, g = 7.85, W = g * H * A * 9810 / 1e9;
    {
        Frame f;
        f.nodes = {{0, 0}, {0, H}};
        f.elements = {{1, 2, 210000, A, 4e7, 100, g}};
        f.supports = {{1, 1, 1, 1}};
        f.gravity = 1.0;
        auto m = Solve<Poutre2D>(f);
        m->Contraintes();
        ExpectRel(m->cResult->Get(1, 1), -W / A, W / A, "2-D normal");
        EXPECT_NEAR(m->cResult->Get(1, 3), 0.0, 1e-9 * W / A);
        ExpectRel(m->cResult->Get(1, 4), W / A, W / A, "2-D von Mises");
    }
    {
        // The top carries a torque: the twisting stress keeps its sign.
        const double T = 2e6, Iv = 2e7, Iw = 5e7, fu = 60;
        Frame f;
        f.nodes = {{0, 0, 0}, {0, H, 0}};
        f.elements = {{1, 2, 210000, 81000, A, Iv, Iw, fu, 50, 50, g}};
        f.loads = {{2, 0, 0, 0, 0, T, 0}};
        f.supports = {{1, 1, 1, 1, 1, 1, 1}};
        f.gravity = 1.0;
        auto m = Solve<Poutre3D>(f);
        m->Contraintes();
        const double twist = -T * fu / (Iv + Iw);
        ExpectRel(m->cResult->Get(1, 1), -W / A, W / A, "3-D normal");
        ExpectRel(m->cResult->Get(1, 3), twist, twist, "twisting");
        ExpectRel(m->cResult->Get(1, 5), std::sqrt(W / A * W / A + 3 * twist * twist), W / A, "3-D von Mises");
    }
}

TEST_F(BeamResultTables, StressTableOfASpaceFrame)
{
    // Shear stresses 3 and 4 give a slicing stress of 5.
    const double A = 400;
    Frame f;
    f.nodes = {{0, 0, 0}, {1000, 0, 0}};
    f.elements = {{1, 2, 2e5, 8e4, A, 1e4, 2e4, 1, 1, 1, 0}};
    f.loads = {{2, 0, 3 * A, 4 * A, 0, 0, 0}};
    f.supports = {{1, 1, 1, 1, 1, 1, 1}};
    auto m = Solve<Poutre3D>(f);
    SetUnits("lbf", "in");
    m->Contraintes();
    cArray& t = *m->cResult;
    ExpectTitles(t,
                 {"Stresses", "normal [lbf/in2]", "Slicing [lbf/in2]", "Twisting [lbf/in2]", "Max. bending [lbf/in2]",
                  "von Mises [lbf/in2]"},
                 {80, 125, 125, 125, 140, 125}, {H, V, V, V, V, V});
    ExpectRel(t.Get(1, 2), 5.0, 5.0, "slicing");

    // Refined, its von Mises stress is the greatest of its sub-elements'.
    m->Pesanteur = 1.0;
    m->CalculSysteme();
    ASSERT_TRUE(m->bCalcul);
    m->Contraintes();
    std::array<double, 21> r{};
    double best = 0.0;
    for (Int32 s = 1; s <= 10; ++s) {
        m->ContElem(s, r.data());
        best = std::max(best, r[7]);
    }
    EXPECT_EQ(t.Get(1, 5), best);

    // No element: no row, every title.
    m->NELTu = 0;
    m->Contraintes();
    EXPECT_EQ(t.NbLignes, 0);
    EXPECT_EQ(t.TitreCol[5], "von Mises [lbf/in2]");
}

// Rows added since the calculation, element numbers beyond it and a model
// read from a document show zeros, without a beep.
TEST_F(BeamResultTables, EditedDataGiveZerosSilently)
{
    auto m = std::make_shared<Poutre2D>();
    m->iElemFin();
    m->Pesanteur = 1.0;
    m->CalculSysteme();
    ASSERT_TRUE(m->bCalcul);
    ASSERT_EQ(m->NELT, 10);

    // A node and an element added after the calculation.
    m->cCORGu->AddLigne(3);
    m->cCORGu->Put(3, 1, 2000);
    m->NNTu = 3;
    m->cCONECu->AddLigne(2);
    m->cCONECu->Put(2, 1, 2);
    m->cCONECu->Put(2, 2, 3);
    m->NELTu = 2;
    ui.Clear();

    std::array<double, 21> r;
    const auto zeros = [&](const std::string& what) {
        for (std::size_t k = 0; k <= 10; ++k)
            EXPECT_EQ(r[k], 0.0) << what << " entry " << k;
    };
    for (const Int32 e : {2, 3, 0, -4}) {
        SCOPED_TRACE(e);
        r.fill(9.0);
        m->DpltElemU(e, r.data());
        zeros("DpltElemU");
        r.fill(9.0);
        m->EffortElemU(e, r.data());
        zeros("EffortElemU");
        r.fill(9.0);
        m->ContElemU(e, r.data());
        zeros("ContElemU");
    }
    for (const Int32 e : {11, 0, 1000}) {
        r.fill(9.0);
        m->DpltElem(e, r.data());
        zeros("DpltElem");
        r.fill(9.0);
        m->ContElem(e, r.data());
        zeros("ContElem");
        r.fill(9.0);
        m->ContElemX(e, r.data(), 0.5);
        zeros("ContElemX");
    }
    // Mappings that name elements the calculation did not build.
    for (const double map : {11.0, -2.0, -5.0}) {
        m->cCONECu->Put(2, 8, map);
        r.fill(9.0);
        m->ContElemU(2, r.data());
        zeros("mapping " + std::to_string(map));
    }
    m->cCONECu->Put(2, 8, 0.0);

    // A section and an inertia typed as 0 since: no division by zero.
    m->cCONECu->Put(1, 4, 0.0);
    m->cCONECu->Put(1, 5, 0.0);
    m->ContElemU(1, r.data());
    for (std::size_t k = 0; k <= 10; ++k)
        EXPECT_TRUE(std::isfinite(r[k])) << k;
    EXPECT_EQ(r[0], 0.0);
    EXPECT_EQ(r[3], 0.0);
    m->cCONECu->Put(1, 4, 400.0);
    m->cCONECu->Put(1, 5, 13333.0);

    m->Contraintes();
    EXPECT_NE(m->cResult->Get(1, 4), 0.0);
    for (Int32 j = 1; j <= 4; ++j)
        EXPECT_EQ(m->cResult->Get(2, j), 0.0);
    m->Deplacements();
    for (Int32 d = 1; d <= 3; ++d)
        EXPECT_EQ(m->cResult->Get(3, d), 0.0);
    EXPECT_EQ(m->FindDeplacementU(3, 2), 0.0);
    EXPECT_EQ(m->FindDeplacementU(2, 9), 0.0);

    // Read back from a document, the mappings name a calculation the model
    // does not hold.
    DocStream s;
    ASSERT_TRUE(m->PutTo(s));
    Poutre2D o;
    o.iElemFin();
    ASSERT_TRUE(o.GetFrom(s));
    ASSERT_EQ(o.cCONECu->Get(1, 8), -1.0);
    o.Contraintes();
    o.Deplacements();
    o.Reactions();
    EXPECT_EQ(o.cResult->Get(1, 1), 1.0);
    for (Int32 j = 2; j <= 4; ++j)
        EXPECT_EQ(o.cResult->Get(1, j), 0.0);
    r.fill(9.0);
    o.EffortElemU(1, r.data());
    zeros("opened");
    EXPECT_TRUE(ui.log.empty()) << ::testing::PrintToString(ui.log);
}
