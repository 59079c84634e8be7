// Element stiffness and corner moments against matrices built here
// independently: the 12-term polynomial fitted to the nodal values at the
// element's true corners, its curvatures integrated by Gauss quadrature, in
// long double. Also the self-weight loads and the sizes of the system.
#include "PlateTestSupport.h"

using namespace platetest;

namespace {

using LD = long double;

// w = Σ α_t · X^p · Y^q with X, Y measured from node 1.
constexpr int kTerms[12][2] = {{0, 0}, {1, 0}, {0, 1}, {2, 0}, {1, 1}, {0, 2},
                               {3, 0}, {2, 1}, {1, 2}, {0, 3}, {3, 1}, {1, 3}};

LD Derivative(int t, LD X, LD Y, int dx, int dy)
{
    int p = kTerms[t][0], q = kTerms[t][1];
    LD c = 1;
    for (int i = 0; i < dx; ++i)
        c *= p--;
    for (int i = 0; i < dy; ++i)
        c *= q--;
    if (c == 0 || p < 0 || q < 0)
        return 0;
    return c * std::pow(X, p) * std::pow(Y, q);
}

using Mat12 = std::array<std::array<LD, 12>, 12>;

Mat12 Inverse(Mat12 a)
{
    Mat12 inv{};
    for (int i = 0; i < 12; ++i)
        inv[i][i] = 1;
    for (int c = 0; c < 12; ++c) {
        int p = c;
        for (int r = c + 1; r < 12; ++r)
            if (std::abs(a[r][c]) > std::abs(a[p][c]))
                p = r;
        std::swap(a[c], a[p]);
        std::swap(inv[c], inv[p]);
        const LD d = a[c][c];
        for (int j = 0; j < 12; ++j) {
            a[c][j] /= d;
            inv[c][j] /= d;
        }
        for (int r = 0; r < 12; ++r) {
            if (r == c || a[r][c] == 0)
                continue;
            const LD f = a[r][c];
            for (int j = 0; j < 12; ++j) {
                a[r][j] -= f * a[c][j];
                inv[r][j] -= f * inv[c][j];
            }
        }
    }
    return inv;
}

// The polynomial's coefficients from the nodal values (θx, θy, w node by
// node, θx = −∂w/∂y, θy = +∂w/∂x) at corners X[k], Y[k] relative to node 1.
Mat12 Fit(const LD X[4], const LD Y[4])
{
    Mat12 c{};
    for (int k = 0; k < 4; ++k)
        for (int t = 0; t < 12; ++t) {
            c[3 * k][t] = -Derivative(t, X[k], Y[k], 0, 1);
            c[3 * k + 1][t] = Derivative(t, X[k], Y[k], 1, 0);
            c[3 * k + 2][t] = Derivative(t, X[k], Y[k], 0, 0);
        }
    return Inverse(c);
}

struct Material {
    LD E, t, nu;
    LD D() const { return E * t * t * t / (12 * (1 - nu * nu)); }
};

// Curvatures (−w,xx, −w,yy, −2·w,xy) per unit nodal value at (X, Y).
std::array<std::array<LD, 12>, 3> Curvatures(const Mat12& fit, LD X, LD Y)
{
    std::array<std::array<LD, 12>, 3> b{};
    for (int j = 0; j < 12; ++j)
        for (int t = 0; t < 12; ++t) {
            b[0][j] -= Derivative(t, X, Y, 2, 0) * fit[t][j];
            b[1][j] -= Derivative(t, X, Y, 0, 2) * fit[t][j];
            b[2][j] -= 2 * Derivative(t, X, Y, 1, 1) * fit[t][j];
        }
    return b;
}

Mat12 ReferenceStiffness(const LD X[4], const LD Y[4], const Material& m)
{
    const Mat12 fit = Fit(X, Y);
    const LD D = m.D();
    const LD dm[3][3] = {{D, m.nu * D, 0}, {m.nu * D, D, 0}, {0, 0, (1 - m.nu) * D / 2}};
    const LD x0 = std::min<LD>(0, X[3]), x1 = std::max<LD>(0, X[3]);
    const LD y0 = std::min<LD>(0, Y[3]), y1 = std::max<LD>(0, Y[3]);
    const LD g[3] = {-std::sqrt(LD(0.6)), 0, std::sqrt(LD(0.6))};
    const LD gw[3] = {LD(5) / 9, LD(8) / 9, LD(5) / 9};
    Mat12 k{};
    for (int p = 0; p < 3; ++p)
        for (int q = 0; q < 3; ++q) {
            const LD xg = (x0 + x1) / 2 + g[p] * (x1 - x0) / 2;
            const LD yg = (y0 + y1) / 2 + g[q] * (y1 - y0) / 2;
            const LD w = gw[p] * gw[q] * (x1 - x0) * (y1 - y0) / 4;
            const auto b = Curvatures(fit, xg, yg);
            for (int i = 0; i < 12; ++i)
                for (int j = 0; j < 12; ++j)
                    for (int r = 0; r < 3; ++r)
                        for (int s = 0; s < 3; ++s)
                            k[i][j] += w * b[r][i] * dm[r][s] * b[s][j];
        }
    return k;
}

// Rows Mx, My, −Mxy at each corner (Mx = −D·(w,xx + ν·w,yy), ...).
Mat12 ReferenceCornerMoments(const LD X[4], const LD Y[4], const Material& m)
{
    const Mat12 fit = Fit(X, Y);
    const LD D = m.D();
    Mat12 h{};
    for (int k = 0; k < 4; ++k) {
        const auto b = Curvatures(fit, X[k], Y[k]);
        for (int j = 0; j < 12; ++j) {
            h[3 * k][j] = D * (b[0][j] + m.nu * b[1][j]);
            h[3 * k + 1][j] = D * (b[1][j] + m.nu * b[0][j]);
            h[3 * k + 2][j] = -D * (1 - m.nu) * b[2][j] / 2;
        }
    }
    return h;
}

// Entry by entry within 1e-12 relative; an entry the formulas make zero
// must come out as zero at the rounding level of the matrix.
void ExpectSameMatrix(matrice& got, const Mat12& ref, const std::string& what)
{
    LD scale = 0;
    for (const auto& row : ref)
        for (LD v : row)
            scale = std::max(scale, std::abs(v));
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) {
            const double r = static_cast<double>(ref[i][j]);
            const double tol = std::abs(r) > 1e-9 * scale ? 1e-12 * std::abs(r) : 1e-15 * static_cast<double>(scale);
            EXPECT_NEAR(got.Get(i + 1, j + 1), r, tol) << what << " entry (" << i + 1 << ", " << j + 1 << ")";
        }
}

struct ElementCase {
    const char* name;
    double x1, y1, a, b;  // corner of origin and sides of the true rectangle
    Numbering numbering;
    Material material;
};

const ElementCase kElements[] = {
    {"Example", 0, 0, 50, 100, Numbering::Normal, {200000, 5, 0.2}},
    {"UnitSquare", 0, 0, 1, 1, Numbering::Normal, {1, 1, 0.3}},
    {"NoPoisson", 10, -7, 2, 3, Numbering::Normal, {70000, 0.8, 0}},
    {"FlatMirrorX", 3, 4, 3.7, 0.45, Numbering::MirrorX, {210000, 0.1, -0.25}},
    {"LongMirrorY", -5, 2, 20, 1000, Numbering::MirrorY, {30000, 200, 0.45}},
    {"MirrorXY", 100, 200, 7, 5, Numbering::MirrorXY, {1e6, 0.02, 0.3}},
};

class PlateElement : public ::testing::TestWithParam<ElementCase> {
protected:
    void SetUp() override { DefaultUnits(); }

    // One element on the case's rectangle, numbered as the case says.
    std::shared_ptr<FlexPlaque> Model(LD X[4], LD Y[4])
    {
        const ElementCase& c = GetParam();
        auto m = Make();
        m->Young = c.material.E;
        m->section = c.material.t;
        m->poisson = c.material.nu;
        Grid g{{c.x1, c.x1 + c.a}, {c.y1, c.y1 + c.b}};
        SetGrid(*m, g, c.numbering, {{4, 0, 0, 1}}, {{1, 1, 1, 1}});
        for (int k = 0; k < 4; ++k) {
            const Int32 n = ToInt32(m->cCONECu->Get(1, k + 1));
            X[k] = LD(m->cCORGu->Get(n, 1)) - LD(m->cCORGu->Get(ToInt32(m->cCONECu->Get(1, 1)), 1));
            Y[k] = LD(m->cCORGu->Get(n, 2)) - LD(m->cCORGu->Get(ToInt32(m->cCONECu->Get(1, 1)), 2));
        }
        return m;
    }
    RecordingUi ui;
};

TEST_P(PlateElement, StiffnessEqualsIntegratedPolynomial)
{
    LD X[4], Y[4];
    auto m = Model(X, Y);
    ASSERT_TRUE(m->DimMatCalcul());
    // Whatever the matrix held before, every entry is written again.
    for (Int32 i = 1; i <= 12; ++i)
        for (Int32 j = 1; j <= 12; ++j)
            m->cVKE->Put(i, j, 1e30);
    m->CalculKe(1);
    ExpectSameMatrix(*m->cVKE, ReferenceStiffness(X, Y, GetParam().material), GetParam().name);
    EXPECT_TRUE(ui.log.empty());
}

TEST_P(PlateElement, CornerMomentsEqualPolynomialCurvatures)
{
    const ElementCase& c = GetParam();
    auto m = Make();
    m->Young = c.material.E;
    m->section = c.material.t;
    m->poisson = c.material.nu;
    const LD X[4] = {0, 0, c.a, c.a}, Y[4] = {0, c.b, 0, c.b};
    matrice he;
    he.imatrice(12, 12);
    for (Int32 i = 1; i <= 12; ++i)
        for (Int32 j = 1; j <= 12; ++j)
            he.Put(i, j, -1e30);
    m->ConstHe(he, c.a, c.b);
    ExpectSameMatrix(he, ReferenceCornerMoments(X, Y, c.material), c.name);
}

INSTANTIATE_TEST_SUITE_P(Rectangles, PlateElement, ::testing::ValuesIn(kElements),
                         [](const auto& info) { return std::string(info.param.name); });

class PlateLoads : public ::testing::Test {
protected:
    void SetUp() override { DefaultUnits(); }
    RecordingUi ui;
};

// A quarter of each rectangle's weight goes to each of its nodes along −z,
// on the nodes' first load rows or on rows appended in order.
TEST_F(PlateLoads, SelfWeightSharesOnTheDeflection)
{
    auto m = Make();
    m->Pesanteur = 1.0;
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(m->DimMatCalcul());
        const double share = 7.8 * 5000 * 5 * 9810 / 1e9 / 4;  // 0.4782375
        EXPECT_EQ(m->NFEXT, 4);
        const auto f = Table(*m->cFEXT);
        ASSERT_EQ(f.size(), 4u);
        const double expected[4][4] = {{4, 0, 0, 50 - share}, {2, 0, 0, 50 - share}, {1, 0, 0, -share}, {3, 0, 0, -share}};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(f[r][c], expected[r][c], 1e-14 * 50) << "row " << r + 1 << " column " << c + 1;
    }
    EXPECT_EQ(m->cFEXTu->NbLignes, 2);
    EXPECT_EQ(m->NFEXTu, 2);

    m->Pesanteur = 0.0;
    ASSERT_TRUE(m->DimMatCalcul());
    EXPECT_EQ(Table(*m->cFEXT), Table(*m->cFEXTu));
    EXPECT_EQ(m->NFEXT, 2);

    // Shares of neighbouring rectangles add up; metres and newtons weigh ρ·a·b·t·9810.
    DefaultUnits("N", "m");
    m->Pesanteur = 1.0;
    m->section = 0.2;
    m->Densite = 2.5;
    SetGrid(*m, Grid{{0, 1, 3}, {0, 2}}, Numbering::MirrorX, {{2, 0, 0, 10}}, {{1, 1, 1, 1}});
    ASSERT_TRUE(m->DimMatCalcul());
    const double w1 = 2.5 * 1 * 2 * 0.2 * 9810 / 4, w2 = 2.5 * 2 * 2 * 0.2 * 9810 / 4;
    const std::vector<std::pair<int, double>> fz = {{2, 10 - w1 - w2}, {5, -w1 - w2}, {1, -w1}, {4, -w1}, {3, -w2},
                                                    {6, -w2}};
    ASSERT_EQ(m->NFEXT, 6);
    // Rows 1..6 in the order the nodes are first met: element 1 is 2-5-1-4 here.
    for (int r = 1; r <= 6; ++r) {
        EXPECT_EQ(m->cFEXT->Get(r, 1), fz[r - 1].first);
        EXPECT_NEAR(m->cFEXT->Get(r, 4), fz[r - 1].second, 1e-12 * 5000);
        EXPECT_EQ(m->cFEXT->Get(r, 2), 0.0);
        EXPECT_EQ(m->cFEXT->Get(r, 3), 0.0);
    }
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(PlateLoads, SystemSizedFromBlockedUnknowns)
{
    auto m = Make();
    ASSERT_TRUE(m->DimMatCalcul());
    const std::pair<matrice*, std::array<Int32, 2>> sizes[] = {{m->cIVK.get(), {12, 1}}, {m->cVKE.get(), {12, 12}},
                                                               {m->cVKG.get(), {6, 7}},  {m->cVKR.get(), {6, 6}},
                                                               {m->cUNO.get(), {6, 1}}};
    for (const auto& [mat, rc] : sizes) {
        EXPECT_EQ(mat->NbLignes, rc[0]);
        EXPECT_EQ(mat->NbColonnes, rc[1]);
    }
}

} // namespace
