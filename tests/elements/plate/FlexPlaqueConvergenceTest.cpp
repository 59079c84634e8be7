// Square plates against thin-plate theory (ν = 0.3): the centre deflection
// of simply supported and clamped plates under a uniform and a central load
// converges, about fourfold per halving of the mesh, to the classical
// coefficients. One quarter of the plate is computed, with its two symmetry
// lines held: n x n elements on the quarter stand for 2n x 2n on the plate.
#include "PlateTestSupport.h"

using namespace platetest;

namespace {

enum class Edges { Simple, Clamped };
enum class Load { Uniform, Central };

constexpr double kPi = 3.14159265358979323846;
constexpr double kNu = 0.3;

// Navier series of the simply supported square plate of side a, D = 1:
// w/(q·a⁴) = 16/π⁶ Σ (−1)^((m+n)/2 − 1) / (m·n·(m² + n²)²) and
// w/(P·a²) = 4/π⁴ Σ 1 / (m² + n²)², over odd m and n.
double NavierCentre(Load load)
{
    double s = 0.0;
    const int last = load == Load::Uniform ? 401 : 4001;
    for (int m = 1; m <= last; m += 2)
        for (int n = 1; n <= last; n += 2) {
            const double mn = double(m) * m + double(n) * n;
            if (load == Load::Uniform)
                s += (((m + n) / 2 - 1) % 2 ? -1.0 : 1.0) / (double(m) * n * mn * mn);
            else
                s += 1.0 / (mn * mn);
        }
    const double pi4 = kPi * kPi * kPi * kPi;
    return load == Load::Uniform ? 16.0 * s / (pi4 * kPi * kPi) : 4.0 * s / pi4;
}

struct ConvergenceCase {
    const char* name;
    Edges edges;
    Load load;
    double classical;  // w·D/(q·a⁴) or w·D/(P·a²)
};

const ConvergenceCase kCases[] = {
    {"SimpleUniform", Edges::Simple, Load::Uniform, 0.00406},
    {"SimpleCentral", Edges::Simple, Load::Central, 0.01160},
    {"ClampedUniform", Edges::Clamped, Load::Uniform, 0.00126},
    {"ClampedCentral", Edges::Clamped, Load::Central, 0.00560},
};

// Centre deflection coefficient with n x n elements on the quarter [0, 1]²
// of the plate [0, 2]², D = 1, unit load.
double CentreCoefficient(const ConvergenceCase& c, int n)
{
    const double a = 2.0, h = 1.0 / n;
    auto m = Make();
    m->Young = 12.0 * (1.0 - kNu * kNu);
    m->section = 1.0;
    m->poisson = kNu;
    const Grid g{Even(0, 1, n), Even(0, 1, n)};
    std::vector<Row> loads, supports;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const double node = g.Node(i, j);
            // θx = −∂w/∂y and θy = ∂w/∂x: along the edge x = 0 the slope
            // ∂w/∂y vanishes with w, along y = 0 the slope ∂w/∂x; clamped
            // edges also hold the other slope; the symmetry line x = 1 holds
            // ∂w/∂x, the line y = 1 holds ∂w/∂y.
            const bool clamped = c.edges == Edges::Clamped;
            const bool w = i == 0 || j == 0;
            const bool tx = i == 0 || (j == 0 && clamped) || j == n;
            const bool ty = j == 0 || (i == 0 && clamped) || i == n;
            if (w || tx || ty)
                supports.push_back({node, tx ? 1.0 : 0.0, ty ? 1.0 : 0.0, w ? 1.0 : 0.0});
            if (c.load == Load::Uniform && !w) {
                const double sx = i == n ? 0.5 : 1.0, sy = j == n ? 0.5 : 1.0;
                loads.push_back({node, 0, 0, sx * sy * h * h});
            }
        }
    if (c.load == Load::Central)
        loads.push_back({double(g.Node(n, n)), 0, 0, 0.25});
    SetGrid(*m, g, Numbering::Normal, loads, supports);
    EXPECT_TRUE(Compute(*m));
    const double w = m->FindDeplacement(g.Node(n, n), 3);
    return c.load == Load::Uniform ? w / (a * a * a * a) : w / (a * a);
}

class PlateConvergence : public ::testing::TestWithParam<ConvergenceCase> {
protected:
    void SetUp() override { DefaultUnits(); }
    RecordingUi ui;
};

TEST_P(PlateConvergence, CentreDeflectionApproachesThinPlateTheory)
{
    const ConvergenceCase& c = GetParam();
    const double w8 = CentreCoefficient(c, 4), w16 = CentreCoefficient(c, 8), w32 = CentreCoefficient(c, 16);
    // Within 1 % of the classical coefficient with 32 x 32 elements.
    EXPECT_NEAR(w32, c.classical, 0.01 * c.classical) << "8: " << w8 << " 16: " << w16 << " 32: " << w32;
    // The change falls about fourfold from one halving to the next (a little
    // less under a point load, whose moments grow like log r near it).
    const double ratio = (w8 - w16) / (w16 - w32);
    EXPECT_GT(ratio, 2.8) << ratio;
    EXPECT_LT(ratio, 4.6) << ratio;
    // Against the series, the error itself falls fourfold.
    if (c.edges == Edges::Simple) {
        const double exact = NavierCentre(c.load);
        EXPECT_NEAR(exact, c.classical, 0.5e-5);
        const double e16 = w16 - exact, e32 = w32 - exact;
        EXPECT_GT(e16 / e32, 2.8) << e16 << " " << e32;
        EXPECT_LT(e16 / e32, 4.6) << e16 << " " << e32;
    }
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(SquarePlates, PlateConvergence, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
