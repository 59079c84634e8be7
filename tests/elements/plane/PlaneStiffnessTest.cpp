// Constitutive law, strain-displacement matrix and stiffness of the triangle.
#include "support/RecordingUi.h"
#include "PlaneTestSupport.h"

#include <gtest/gtest.h>

using namespace planetest;

namespace {

// Each entry is compared with scale × expected. One absolute tolerance, rel × |scale|, serves the
// whole matrix, so zero entries are checked too. The sizes are asserted before the loops.
void ExpectMatrix(matrice& m, const std::vector<std::vector<double>>& expected, double scale, double rel)
{
    ASSERT_EQ(m.NbLignes, static_cast<Int32>(expected.size()));
    for (Int32 i = 1; i <= m.NbLignes; ++i) {
        const auto& row = expected[static_cast<std::size_t>(i - 1)];
        ASSERT_EQ(m.NbColonnes, static_cast<Int32>(row.size()));
        for (Int32 j = 1; j <= m.NbColonnes; ++j) {
            const double want = scale * row[static_cast<std::size_t>(j - 1)];
            EXPECT_NEAR(m.Get(i, j), want, rel * std::fabs(scale)) << "entry " << i << "," << j;
        }
    }
}

// D divided by E for one law and one Poisson ratio.
struct DCase {
    Kind kind;
    double nu;
    std::vector<std::vector<double>> dOverE;
};

TEST(PlaneConstitutive, MatricesOfBothLaws)
{
    RecordingUi ui;
    // Worked values for nu = 0.2. Under stress, 1/(1 − 0.04) = 25/24 and 0.2/0.96 = 5/24. Under
    // strain, 0.8/(1.2 × 0.6) = 10/9 and 0.2/0.72 = 5/18. The shear term is 1/(2 × 1.2) = 5/12 for
    // both laws.
    const DCase cases[] = {
        {Kind::Stress, 0.2, {{25.0 / 24, 5.0 / 24, 0}, {5.0 / 24, 25.0 / 24, 0}, {0, 0, 5.0 / 12}}},
        {Kind::Strain, 0.2, {{10.0 / 9, 5.0 / 18, 0}, {5.0 / 18, 10.0 / 9, 0}, {0, 0, 5.0 / 12}}},
        {Kind::Stress, 0.0, {{1, 0, 0}, {0, 1, 0}, {0, 0, 0.5}}},
        {Kind::Strain, 0.0, {{1, 0, 0}, {0, 1, 0}, {0, 0, 0.5}}},
        // nu = 0.3: 1/(1 - nu^2) = 1/0.91; (1 - nu)/((1 + nu)(1 - 2 nu)) = 0.7/0.52.
        {Kind::Stress, 0.3, {{1 / 0.91, 0.3 / 0.91, 0}, {0.3 / 0.91, 1 / 0.91, 0}, {0, 0, 1 / 2.6}}},
        {Kind::Strain, 0.3, {{0.7 / 0.52, 0.3 / 0.52, 0}, {0.3 / 0.52, 0.7 / 0.52, 0}, {0, 0, 1 / 2.6}}},
    };
    for (const DCase& c : cases) {
        SCOPED_TRACE(std::string(Name(c.kind)) + " nu=" + std::to_string(c.nu));
        const auto m = Make(c.kind);
        m->Young = 210000.0;
        m->poisson = c.nu;
        // ConstD rebuilds cD from the current Young and poisson. It is called without DimMatCalcul
        // because cD already exists in a new model.
        m->ConstD();
        // Scaling by Young turns the expected D/E rows into D.
        ExpectMatrix(*m->cD, c.dOverE, m->Young, 1e-14);
    }
    EXPECT_TRUE(ui.log.empty());
}

TEST(PlaneStiffness, ExampleTriangleMatchesTheWorkedValues)
{
    RecordingUi ui;
    DefaultUnits();
    for (Kind k : {Kind::Stress, Kind::Strain}) {
        SCOPED_TRACE(Name(k));
        const auto m = Make(k);
        // DimMatCalcul has to succeed before CalculKe, which reads the matrices it prepares.
        ASSERT_TRUE(m->DimMatCalcul());
        m->CalculKe(1);
        // Local nodes (0,0), (10,5) and (0,10) give twice the area as 100. The first row is (−5,
        // 10, −5)/100 and the second is (−10, 0, 10)/100, placed in the x and y slots.
        ExpectMatrix(*m->cB,
                     {{-0.05, 0, 0.1, 0, -0.05, 0}, {0, -0.1, 0, 0, 0, 0.1}, {-0.1, -0.05, 0, 0.1, 0.1, -0.05}}, 1.0,
                     1e-16);
        for (Int32 i = 1; i <= 6; ++i)
            for (Int32 j = 1; j <= 3; ++j)
                EXPECT_EQ(m->cBT->Get(i, j), m->cB->Get(j, i));
        // The first row of Ke divided by E = 200000. Under stress its first entry is 50 × 1 ×
        // (0.0025 × 25/24 + 0.01 × 5/12) = 65/192.
        const std::vector<double> row1 = k == Kind::Stress
                                             ? std::vector<double>{65.0 / 192, 5.0 / 32, -25.0 / 96, -5.0 / 24,
                                                                   -5.0 / 64, 5.0 / 96}
                                             : std::vector<double>{25.0 / 72, 25.0 / 144, -5.0 / 18, -5.0 / 24,
                                                                   -5.0 / 72, 5.0 / 144};
        matrice& K = *m->cVKE;
        ASSERT_EQ(K.NbLignes, 6);
        ASSERT_EQ(K.NbColonnes, 6);
        for (Int32 j = 1; j <= 6; ++j)
            EXPECT_NEAR(K.Get(1, j), 200000.0 * row1[static_cast<std::size_t>(j - 1)], 1e-9);
        // Each row must sum to zero, so moving every node by (1, 1) produces no force. K must also
        // be symmetric.
        for (Int32 i = 1; i <= 6; ++i) {
            double sum = 0.0;
            for (Int32 j = 1; j <= 6; ++j) {
                sum += K.Get(i, j);
                EXPECT_NEAR(K.Get(i, j), K.Get(j, i), 1e-9);
            }
            EXPECT_NEAR(sum, 0.0, 1e-9);
        }
    }
    EXPECT_TRUE(ui.log.empty());
}

// Right triangle (0,0), (a,0), (0,b) worked by hand:
// B = 1/(ab) [[-b,0,b,0,0,0],[0,-a,0,0,0,a],[-a,-b,0,b,a,0]], K = (ab t/2) Bt D B.
TEST(PlaneStiffness, RightTriangleAgainstHandComputation)
{
    RecordingUi ui;
    const double a = 4.0, b = 3.0, t = 2.0, E = 1000.0, nu = 0.3;
    for (Kind k : {Kind::Stress, Kind::Strain}) {
        SCOPED_TRACE(Name(k));
        const auto m = Make(k);
        Fill(*m->cCORGu, {{0, 0}, {a, 0}, {0, b}}, 2);
        Fill(*m->cCONECu, {{1, 2, 3}}, 3);
        m->Young = E;
        m->poisson = nu;
        m->section = t;
        ASSERT_TRUE(m->DimMatCalcul());
        m->CalculKe(1);
        // d11, d12 and d33 are the entries of D for each law. d33 is the shear modulus in both.
        const double d11 = k == Kind::Stress ? E / (1 - nu * nu) : E * (1 - nu) / ((1 + nu) * (1 - 2 * nu));
        const double d12 = k == Kind::Stress ? nu * E / (1 - nu * nu) : nu * E / ((1 + nu) * (1 - 2 * nu));
        const double d33 = E / (2 * (1 + nu));
        // c combines the area × thickness, ab·t/2, with the 1/(ab)² coming from the two B factors.
        // With a = 4, b = 3 and t = 2, c = 1/12.
        const double c = t / (2 * a * b);
        struct Entry {
            Int32 i, j;
            double v;
        } entries[] = {
            {1, 1, c * (d11 * b * b + d33 * a * a)},
            {2, 2, c * (d11 * a * a + d33 * b * b)},
            {1, 2, t * (d12 + d33) / 2},
            {3, 3, t * d11 * b / (2 * a)},
            {1, 6, -t * d12 / 2},
            {4, 4, t * d33 * b / (2 * a)},
            {5, 6, 0.0},
            {6, 6, t * d11 * a / (2 * b)},
            {2, 5, -t * d33 / 2},
        };
        for (const Entry& en : entries)
            EXPECT_NEAR(m->cVKE->Get(en.i, en.j), en.v, 1e-12 * d11 * t) << en.i << "," << en.j;

        // Rigid motions (translations and a small rotation) strain nothing.
        const double modes[3][6] = {{1, 0, 1, 0, 1, 0}, {0, 1, 0, 1, 0, 1}, {0, 0, 0, a, -b, 0}};
        for (const auto& u : modes)
            for (Int32 i = 1; i <= 6; ++i) {
                double f = 0.0;
                for (Int32 j = 1; j <= 6; ++j)
                    f += m->cVKE->Get(i, j) * u[j - 1];
                EXPECT_NEAR(f, 0.0, 1e-12 * d11 * t * a);
            }
    }
}

// With the checks off, a clockwise triangle takes the stiffness of the same
// triangle numbered counter-clockwise, and one without area takes none.
TEST(PlaneStiffness, ChecksOffUseTheAbsoluteArea)
{
    RecordingUi ui;
    DefaultUnits();
    for (Kind k : {Kind::Stress, Kind::Strain}) {
        SCOPED_TRACE(Name(k));
        const auto ccw = Make(k);
        ccw->CalculSysteme();
        ASSERT_TRUE(ccw->bCalcul);

        const auto cw = Make(k);
        // PrefVerifData = 0 turns the data checks off. Connectivity 1-2-3 runs the example
        // clockwise, since its cross product is −100.
        cw->PrefVerifData = 0;
        Fill(*cw->cCONECu, {{1, 2, 3}}, 3);
        cw->CalculSysteme();
        ASSERT_TRUE(cw->bCalcul);
        for (Int32 d = 1; d <= 2; ++d)
            EXPECT_NEAR(cw->FindDeplacementU(3, d), ccw->FindDeplacementU(3, d), 1e-15);
        // The x displacement of node 3 must stay positive under the +1000 x load, so the clockwise
        // numbering does not flip the sign.
        EXPECT_GT(cw->FindDeplacementU(3, 1), 0.0);

        // A collinear triangle on a fully blocked extra node adds nothing.
        const auto flat = Make(k);
        flat->PrefVerifData = 0;
        // Node 4 at (0,5) lies on the segment from node 1 to node 2, so triangle 1-4-2 has no
        // area.
        Fill(*flat->cCORGu, {{0, 0}, {0, 10}, {10, 5}, {0, 5}}, 2);
        flat->NNTu = 4;
        Fill(*flat->cCONECu, {{1, 3, 2}, {1, 4, 2}}, 3);
        flat->NELTu = 2;
        Fill(*flat->cREACu, {{1, 1, 1}, {2, 1, 1}, {4, 1, 1}}, 3);
        flat->NREACu = 3;
        // Self-weight is turned on in both models, so the flat triangle must add no weight either.
        // FindFext(4, 2) checks this.
        flat->Pesanteur = 1.0;
        ccw->Pesanteur = 1.0;
        ccw->CalculSysteme();
        flat->CalculSysteme();
        ASSERT_TRUE(flat->bCalcul);
        for (Int32 d = 1; d <= 2; ++d)
            EXPECT_EQ(flat->FindDeplacementU(3, d), ccw->FindDeplacementU(3, d));
        double r[21] = {};
        flat->ContElem(2, r);
        EXPECT_EQ(r[0], 0.0);
        EXPECT_EQ(r[7], 0.0);
        EXPECT_EQ(flat->FindFext(4, 2), 0.0);
    }
    // Only messages are required to be absent; the beeps from the calculations are allowed.
    EXPECT_TRUE(ui.Messages().empty());
}

} // namespace
