// Calculation tables: refinement of loaded beams, loads and supports in
// calculation numbering, sizing of the system, and the two frame checks.
#include "BeamTestSupport.h"
#include "support/MachineMemoryAs.h"

using namespace beamtest;

namespace {

class BeamTables : public ::testing::Test {
protected:
    void SetUp() override { SetUnits(); }
    RecordingUi ui;
};

Rows Cells(cArray& t)
{
    Rows c(static_cast<std::size_t>(t.NbLignes));
    for (Int32 i = 1; i <= t.NbLignes; ++i)
        for (Int32 j = 1; j <= t.NbColonnes; ++j)
            c[static_cast<std::size_t>(i - 1)].push_back(t.Get(i, j));
    return c;
}

// Three beams in a row along x; E, A, I, fibre, SpecG of the example.
Frame Row3()
{
    Frame f;
    f.nodes = {{0, 0}, {1000, 0}, {2000, 0}, {3000, 0}};
    for (int e = 1; e <= 3; ++e)
        f.elements.push_back({double(e), double(e + 1), 200000, 400, 13333, 10, 7.8});
    f.supports = {{1, 1, 1, 1}};
    return f;
}

} // namespace

TEST_F(BeamTables, ExampleUnderSelfWeightIsCutIntoTenSubElements)
{
    auto m = std::make_shared<Poutre2D>();
    m->iElemFin();
    m->Pesanteur = 1.0;
    m->section = 1.0;
    m->Densite = 0.0;
    ASSERT_TRUE(m->DimMatCalcul());

    EXPECT_EQ(m->NNT, 11);
    EXPECT_EQ(m->NELT, 10);
    EXPECT_EQ(m->cCORG->Get(1, 1), 0.0);
    for (Int32 k = 1; k <= 9; ++k)
        EXPECT_NEAR(m->cCORG->Get(k + 1, 1), 1000.0 * (2 * k - 1) / 18.0, 1e-9) << k;
    EXPECT_EQ(m->cCORG->Get(11, 1), 1000.0);
    for (Int32 e = 1; e <= 10; ++e)
        EXPECT_EQ(Cells(*m->cCONEC)[static_cast<std::size_t>(e - 1)], (std::vector<double>{double(e), double(e + 1), 1}));
    EXPECT_EQ(m->cCORGu->Get(1, 3), 1.0);
    EXPECT_EQ(m->cCORGu->Get(2, 3), 11.0);
    EXPECT_EQ(m->cCONECu->Get(1, 8), -1.0);

    const double W = 7.8 * 1000 * 400 * 9810 / 1e9;
    EXPECT_NEAR(W, 30.6072, 1e-12);
    ASSERT_EQ(m->NFEXT, 10);
    for (Int32 r = 1; r <= 9; ++r) {
        EXPECT_EQ(m->cFEXT->Get(r, 1), r + 1.0);
        EXPECT_NEAR(m->cFEXT->Get(r, 3), -W / 9, 1e-12);
        EXPECT_EQ(m->cFEXT->Get(r, 2) + m->cFEXT->Get(r, 4), 0.0);
    }
    EXPECT_EQ(Cells(*m->cFEXT)[9], (std::vector<double>{11, 0, -100, 0}));
    EXPECT_EQ(Cells(*m->cREAC), (Rows{{1, 1, 1, 1}}));
    EXPECT_EQ(m->section, 400.0);
    EXPECT_EQ(m->Densite, 7.8);
    // 33 degrees of freedom, 3 blocked.
    EXPECT_EQ(m->cVKG->NbLignes, 30);
    EXPECT_EQ(m->cVKG->NbColonnes, 31);
    EXPECT_EQ(m->cVKR->NbLignes, 3);
    EXPECT_EQ(m->cVKE->NbLignes, 6);
}

TEST_F(BeamTables, OnlyGravityExactlyOneOrALoadRefinesABeam)
{
    struct Case {
        double gravity;
        Rows distributed;
        Int32 nnt, nelt;
        std::vector<double> mapping;
    };
    const std::vector<Case> cases = {
        {0.0, {}, 4, 3, {1, 2, 3}},
        {0.5, {}, 4, 3, {1, 2, 3}},
        {0.0, {{2, 0, 0}}, 13, 12, {1, -2, 12}},           // a row of zeros refines too
        {0.0, {{3, 1, 0}, {3, 0, -2}}, 13, 12, {1, 2, -3}}, // the last row naming a beam counts
        {0.0, {{7, 0, -1}}, 4, 3, {1, 2, 3}},             // no such element
        {1.0, {}, 31, 30, {-1, -11, -21}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gravity);
        Frame f = Row3();
        f.gravity = c.gravity;
        f.distributed = c.distributed;
        auto m = Make<Poutre2D>(f);
        ASSERT_TRUE(m->DimMatCalcul());
        EXPECT_EQ(m->NNT, c.nnt);
        EXPECT_EQ(m->NELT, c.nelt);
        for (Int32 e = 1; e <= 3; ++e)
            EXPECT_EQ(m->cCONECu->Get(e, 8), c.mapping[static_cast<std::size_t>(e - 1)]) << e;
    }
}

TEST_F(BeamTables, RefinedBeamsNumberInnerNodesBetweenTheirEnds)
{
    Frame f = Row3();
    f.distributed = {{2, 0, -0.9}, {3, 0.9, 0}};
    auto m = Make<Poutre2D>(f);
    ASSERT_TRUE(m->DimMatCalcul());
    // User nodes 1, 2 first; beam 2's inner nodes 3..11 then node 3 as 12;
    // beam 3's inner nodes 13..21 then node 4 as 22.
    EXPECT_EQ(Cells(*m->cCORGu), (Rows{{0, 0, 1}, {1000, 0, 2}, {2000, 0, 12}, {3000, 0, 22}}));
    EXPECT_EQ(Cells(*m->cCONEC)[0], (std::vector<double>{1, 2, 1}));
    EXPECT_EQ(Cells(*m->cCONEC)[1], (std::vector<double>{2, 3, 2}));
    EXPECT_EQ(Cells(*m->cCONEC)[10], (std::vector<double>{11, 12, 2}));
    EXPECT_EQ(Cells(*m->cCONEC)[11], (std::vector<double>{12, 13, 3}));
    EXPECT_EQ(Cells(*m->cCONEC)[20], (std::vector<double>{21, 22, 3}));
    // The shared node 12 carries no share of either beam.
    ASSERT_EQ(m->NFEXT, 18);
    for (Int32 r = 1; r <= 18; ++r) {
        EXPECT_NE(m->cFEXT->Get(r, 1), 12.0);
        const std::vector<double> share = r <= 9 ? std::vector<double>{0, -100} : std::vector<double>{100, 0};
        EXPECT_NEAR(m->cFEXT->Get(r, 2), share[0], 1e-12);
        EXPECT_NEAR(m->cFEXT->Get(r, 3), share[1], 1e-12);
    }
}

TEST_F(BeamTables, SpaceBeamSharesGoAlongEachAxisAndWeightDown)
{
    Frame f;
    f.nodes = {{0, 0, 0}, {300, 400, 1200}};  // length 1300
    f.elements = {{1, 2, 2e5, 8e4, 400, 1e4, 1e4, 1, 1, 1, 2.5}};
    f.distributed = {{1, 0.9, -1.8, 2.7}};
    f.supports = {{1, 1, 1, 1, 1, 1, 1}};
    f.gravity = 1.0;
    SetUnits("N", "m");
    auto m = Make<Poutre3D>(f);
    ASSERT_TRUE(m->DimMatCalcul());
    const double W = 2.5 * 1300 * 400 * 9810;
    for (Int32 r = 1; r <= 9; ++r) {
        EXPECT_NEAR(m->cFEXT->Get(r, 2), 0.9 * 1300 / 9, 1e-9);
        EXPECT_NEAR(m->cFEXT->Get(r, 3), -1.8 * 1300 / 9 - W / 9, 1e-9 * W);
        EXPECT_NEAR(m->cFEXT->Get(r, 4), 2.7 * 1300 / 9, 1e-9);
        for (Int32 d = 5; d <= 7; ++d)
            EXPECT_EQ(m->cFEXT->Get(r, d), 0.0);
    }
    EXPECT_NEAR(m->cCORG->Get(10, 3), 1200.0 * 17 / 18, 1e-9);
}

TEST_F(BeamTables, ZeroLengthBeamAndEmptyModel)
{
    Frame f;
    f.nodes = {{5, 5}, {5, 5}};
    f.elements = {{1, 2, 1, 1, 1, 1, 1}};
    f.gravity = 1.0;
    auto m = Make<Poutre2D>(f);
    ASSERT_TRUE(m->DimMatCalcul());
    EXPECT_EQ(m->NNT, 11);
    for (Int32 n = 1; n <= 11; ++n)
        EXPECT_EQ(m->cCORG->Get(n, 1), 5.0);
    for (Int32 r = 1; r <= 9; ++r)
        EXPECT_EQ(m->cFEXT->Get(r, 3), 0.0);

    auto empty = Make<Poutre2D>(Frame{});
    ASSERT_TRUE(empty->DimMatCalcul());
    EXPECT_EQ(empty->NNT + empty->NELT + empty->NFEXT + empty->NREAC, 0);
}

// With the checks off, loads on one node add up, the first support of a node
// is kept, and rows on nodes no element uses are left out.
TEST_F(BeamTables, UserLoadsAndSupportsMoveToCalculationNodes)
{
    Frame f;
    f.nodes = {{0, 0}, {1000, 0}, {2000, 0}, {5000, 0}};
    f.elements = {{1, 2, 1, 1, 1, 1, 1}, {2, 3, 1, 1, 1, 1, 1}};
    f.loads = {{3, 10, 0, 0}, {4, 1, 1, 1}, {3, 0, -5, 2}};
    f.supports = {{2, 1, 0, 0}, {2, 1, 1, 1}, {4, 1, 1, 1}, {1, 0.6, 1, 1}};
    auto m = Make<Poutre2D>(f);
    m->PrefVerifData = 0;
    ASSERT_TRUE(m->DimMatCalcul());
    EXPECT_EQ(Cells(*m->cFEXT), (Rows{{3, 10, -5, 2}}));
    // 2-D flags are whole numbers: 0.6 is stored as 1.
    EXPECT_EQ(Cells(*m->cREAC), (Rows{{2, 1, 0, 0}, {1, 1, 1, 1}}));

    Frame g;
    g.nodes = {{0, 0, 0}, {1000, 0, 0}};
    g.elements = {{1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1}};
    g.supports = {{1, 1, 0.6, 1, 1, 1, 1}};
    auto s = Make<Poutre3D>(g);
    ASSERT_TRUE(s->DimMatCalcul());
    EXPECT_EQ(Cells(*s->cREAC), (Rows{{1, 1, 0.6, 1, 1, 1, 1}}));
    // The system is sized by the flags equal to 1: five blocked.
    EXPECT_EQ(s->cVKR->NbLignes, 5);
    EXPECT_EQ(s->cVKG->NbLignes, 7);
}

TEST_F(BeamTables, DeformabilityCountsEachBlockedDegreeOnce)
{
    struct Case {
        Rows supports;
        bool ok;
    };
    const std::vector<Case> cases = {
        {{{1, 1, 1, 0}}, false},             // 3 + 2 < 6
        {{{1, 1, 1, 1}}, true},              // 6 is not less than 6
        {{{9, 1, 1, 1}}, false},             // no such node
        {{{1, 1, 1, 0}, {1, 1, 1, 0}}, false}, // the same two counted once
        {{{1, 1, 1, 0}, {2, 0, 0, 1}}, true},
    };
    for (const Case& c : cases) {
        Frame f;
        f.nodes = {{0, 0}, {1000, 0}};
        f.elements = {{1, 2, 1, 1, 1, 1, 1}};
        f.supports = c.supports;
        auto m = Make<Poutre2D>(f);
        ui.Clear();
        EXPECT_EQ(m->VerifDDL(), c.ok);
        EXPECT_EQ(ui.Messages(), c.ok ? std::vector<std::string>{}
                                      : std::vector<std::string>{"The structure is deformable."});
    }
}

TEST_F(BeamTables, CharacteristicsMayNotBeZero)
{
    Frame f = Row3();
    f.elements[1][3] = 0.0;  // section of element 2
    f.elements[2][4] = 0.0;
    auto m = Make<Poutre2D>(f);
    EXPECT_FALSE(m->VerifCarac());
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"One of elem characteristic is incorrect.: 2"});
    EXPECT_EQ(ui.Beeps(), 1);

    // Specific gravity and negative values pass; in 3-D the fibres count.
    Frame g;
    g.nodes = {{0, 0, 0}, {1000, 0, 0}};
    g.elements = {{1, 2, -1, 1, 1, 1, 1, 1, 1, 1, 0}};
    auto s = Make<Poutre3D>(g);
    ui.Clear();
    EXPECT_TRUE(s->VerifCarac());
    s->cCONECu->Put(1, 10, 0.0);
    EXPECT_FALSE(s->VerifCarac());
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"One of elem characteristic is incorrect.: 1"});
}

// Self-weight multiplies the unknowns by about ten: a system that cannot be
// held answers the memory message, never a crash.
TEST_F(BeamTables, SystemTooLargeForMemoryIsRefused)
{
    MachineMemoryAs machine(64u << 20);
    Frame f;
    const int n = 40000;  // 240,000 unknowns, 2.4 million refined: some 700 MB as the calculation holds them
    for (int i = 0; i < n; ++i)
        f.nodes.push_back({double(i), 0, 0});
    for (int i = 1; i < n; ++i)
        f.elements.push_back({double(i), double(i + 1), 1, 1, 1, 1, 1, 1, 1, 1, 1});
    f.supports = {{1, 1, 1, 1, 1, 1, 1}};
    auto m = Make<Poutre3D>(f);
    m->PrefVerifData = 0;
    m->CalculSysteme();
    EXPECT_FALSE(m->bCalcul);
    EXPECT_EQ(ui.Messages(),
              std::vector<std::string>{"Memory insufficient. Try to allocate more memory with the application or then "
                                       "to decrease the number of elements."});
}
