// Random stable trusses: the reactions balance the loads and the weights,
// and the direction in which a bar is entered changes nothing.
#include "TrussTestSupport.h"

#include "support/RecordingUi.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <set>

using namespace trusstest;

namespace {

using Vec = std::vector<double>;

// Euclidean distance between two points with the same number of coordinates.
double Dist(const Vec& a, const Vec& b)
{
    double s = 0;
    for (std::size_t k = 0; k < a.size(); ++k)
        s += (a[k] - b[k]) * (a[k] - b[k]);
    return std::sqrt(s);
}

Vec Sub(const Vec& a, const Vec& b)
{
    Vec d(a.size());
    for (std::size_t k = 0; k < a.size(); ++k)
        d[k] = a[k] - b[k];
    return d;
}

// Cross product of two 3-vectors.
Vec Cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Norm(const Vec& a) { return std::sqrt(std::inner_product(a.begin(), a.end(), a.begin(), 0.0)); }

// A node well away from the line (2-D) or plane (3-D) of the nodes it hangs on.
bool WellPlaced(const Truss& t, const Vec& p, const std::vector<int>& on)
{
    std::vector<Vec> arms;
    for (int a : on) {
        arms.push_back(Sub(p, t.nodes[a]));
        // Arms shorter than 1 are refused, so the new bars are never tiny.
        if (Norm(arms.back()) < 1.0)
            return false;
    }
    for (auto& v : arms) {
        const double n = Norm(v);
        for (auto& x : v)
            x /= n;
    }
    if (t.dim == 2)
        return std::abs(arms[0][0] * arms[1][1] - arms[0][1] * arms[1][0]) > 0.3;
    const Vec c = Cross(arms[0], arms[1]);
    // In 3-D the triple product of the three unit arms must exceed 0.2, so they are not close to a
    // plane.
    return std::abs(std::inner_product(c.begin(), c.end(), arms[2].begin(), 0.0)) > 0.2;
}

// Grows a rigid truss node by node, each new node hung on dim existing ones,
// then adds a few redundant bars. Units: newtons and metres.
Truss RandomTruss(std::mt19937& g, int dim)
{
    // Newtons and metres: coordinates 0 to 10 m, sections 1e-4 to 1e-2 m2, moduli 7e10 to 2.1e11,
    // and loads within 2000 N either way.
    std::uniform_real_distribution<double> coord(0, 10), area(1e-4, 1e-2), modulus(7e10, 2.1e11), specG(1, 8),
        force(-2000, 2000);
    // A bar row in cCONECu order: 1-based node numbers, modulus, section, SpecG.
    auto bar = [&](int a, int b) -> Vec { return {double(a + 1), double(b + 1), modulus(g), area(g), specG(g)}; };
    auto point = [&] {
        Vec p;
        for (int k = 0; k < dim; ++k)
            p.push_back(coord(g));
        return p;
    };

    Truss t;
    t.dim = dim;
    // joined keeps each pair with the smaller node first, so the extra bars never repeat an
    // existing one.
    std::set<std::pair<int, int>> joined;
    auto join = [&](int a, int b) {
        t.bars.push_back(bar(a, b));
        joined.insert({std::min(a, b), std::max(a, b)});
    };

    // A rigid base, fully supported.
    t.nodes.push_back(point());
    // The second base node lies more than 2 from the first.
    while (t.nodes.size() < 2) {
        const Vec p = point();
        if (Dist(p, t.nodes[0]) > 2)
            t.nodes.push_back(p);
    }
    if (dim == 3)
        while (t.nodes.size() < 3) {
            const Vec p = point();
            Vec a = Sub(t.nodes[1], t.nodes[0]), b = Sub(p, t.nodes[0]);
            // The third lies more than 2 from node 1, at an angle to bar 1-2 whose sine exceeds
            // 0.5, so the base triangle is not flat.
            if (Norm(b) > 2 && Norm(Cross(a, b)) > 0.5 * Norm(a) * Norm(b))
                t.nodes.push_back(p);
        }
    // Joins every pair of base nodes: one bar in 2-D, three in 3-D.
    for (int a = 0; a < dim; ++a)
        for (int b = a + 1; b < dim; ++b)
            join(a, b);
    // Each base node gets a row blocking all its dofs.
    for (int a = 0; a < dim; ++a) {
        Vec s(dim + 1, 1.0);
        s[0] = a + 1;
        t.supports.push_back(s);
    }
    // In 2-D node 2 rolls along the axis of bar 1-2 when it may.
    if (dim == 2 && std::uniform_int_distribution<int>(0, 1)(g)) {
        const Vec d = Sub(t.nodes[1], t.nodes[0]);
        // Frees the x flag when the bar is more horizontal and the y flag otherwise, so node 2 may
        // slide mostly along the bar, where the bar itself holds it.
        t.supports[1][std::abs(d[0]) > std::abs(d[1]) ? 1 : 2] = 0.0;
    }

    // Between dim + 1 and 9 nodes in all.
    const int n = std::uniform_int_distribution<int>(dim + 1, 9)(g);
    while (static_cast<int>(t.nodes.size()) < n) {
        std::vector<int> on(t.nodes.size());
        std::iota(on.begin(), on.end(), 0);
        std::shuffle(on.begin(), on.end(), g);
        // The new node hangs on dim distinct existing nodes chosen at random.
        on.resize(dim);
        const Vec p = point();
        if (!WellPlaced(t, p, on))
            continue;
        const int k = static_cast<int>(t.nodes.size());
        t.nodes.push_back(p);
        for (int a : on)
            join(a, k);
    }
    // Up to three extra bars; an attempt is dropped if it picks one node twice, an already joined
    // pair, or two nodes within 1 of each other.
    const int extra = std::uniform_int_distribution<int>(0, 3)(g);
    for (int i = 0; i < extra; ++i) {
        std::uniform_int_distribution<int> pick(0, n - 1);
        const int a = pick(g), b = pick(g);
        if (a != b && !joined.count({std::min(a, b), std::max(a, b)}) && Dist(t.nodes[a], t.nodes[b]) > 1)
            join(a, b);
    }
    for (int k = 0; k < n; ++k)
        if (k == n - 1 || std::uniform_int_distribution<int>(0, 2)(g) == 0) {
            Vec l{double(k + 1)};
            for (int d = 0; d < dim; ++d)
                l.push_back(force(g));
            t.loads.push_back(l);
        }
    return t;
}

// Every load on the structure, self-weight included, per node and dof.
std::vector<Vec> Applied(const Truss& t, bool gravity)
{
    std::vector<Vec> f(t.nodes.size(), Vec(t.dim, 0.0));
    for (const auto& l : t.loads)
        for (int d = 0; d < t.dim; ++d)
            f[static_cast<std::size_t>(l[0]) - 1][d] += l[1 + d];
    if (gravity)
        for (const auto& b : t.bars) {
            // The same weight the model uses: SpecG x length x section x 9810, halved onto the y
            // dof of each end, as the self-weight tests check.
            const double W = b[4] * Dist(t.nodes[static_cast<std::size_t>(b[0]) - 1], t.nodes[static_cast<std::size_t>(b[1]) - 1]) * b[3] * 9810;
            f[static_cast<std::size_t>(b[0]) - 1][1] -= W / 2;
            f[static_cast<std::size_t>(b[1]) - 1][1] -= W / 2;
        }
    return f;
}

// Resultant force and moment (about the origin) of forces at points.
Vec Resultant(const std::vector<Vec>& at, const std::vector<Vec>& f, int dim, Vec* scale)
{
    Vec sum(dim == 2 ? 3 : 6, 0.0);
    for (std::size_t i = 0; i < f.size(); ++i) {
        const Vec& p = at[i];
        Vec m;
        if (dim == 2)
            m = {p[0] * f[i][1] - p[1] * f[i][0]};
        else
            m = Cross(p, f[i]);
        for (int d = 0; d < dim; ++d) {
            sum[d] += f[i][d];
            (*scale)[d] += std::abs(f[i][d]);
        }
        for (std::size_t k = 0; k < m.size(); ++k) {
            sum[dim + k] += m[k];
            (*scale)[dim + k] += std::abs(m[k]);
        }
    }
    return sum;
}

// Copies of cResult after each of the three result requests.
struct Results {
    Rows u, s, R;
};

Results Analyse(const Truss& t, bool gravity)
{
    auto m = MakeModel(t);
    Calculate(*m, gravity);
    EXPECT_TRUE(m->bCalcul);
    Results r;
    // Each request overwrites cResult, so it is copied before the next one.
    m->Deplacements();
    r.u = Cells(*m->cResult);
    m->Contraintes();
    r.s = Cells(*m->cResult);
    m->Reactions();
    r.R = Cells(*m->cResult);
    return r;
}

} // namespace

TEST(TrussProperty, RandomStableTrussesBalanceAndIgnoreBarDirection)
{
    SetUnits("N", "m");
    RecordingUi ui;
    // A fixed seed, so every run draws the same trusses.
    std::mt19937 g(20240611);
    int trusses = 0;
    for (const int dim : {2, 3})
        for (const bool gravity : {false, true})
            for (int i = 0; i < 40; ++i) {
                const Truss t = RandomTruss(g, dim);
                SCOPED_TRACE("dim " + std::to_string(dim) + (gravity ? " weighted" : "") + ", truss " +
                             std::to_string(i) + ": " + ::testing::PrintToString(t.nodes) + " bars " +
                             ::testing::PrintToString(t.bars));
                ui.Clear();
                const Results r = Analyse(t, gravity);
                // A message means the model refused the truss; the assertion stops this run before
                // any results are read.
                ASSERT_EQ(ui.Messages(), std::vector<std::string>{});
                ++trusses;

                // Reactions and applied loads are in equilibrium.
                std::vector<Vec> at, f;
                // A reaction row is the node number, then one component per dof.
                for (const auto& row : r.R) {
                    at.push_back(t.nodes[static_cast<std::size_t>(row[0]) - 1]);
                    f.push_back(Vec(row.begin() + 1, row.end()));
                }
                const auto applied = Applied(t, gravity);
                for (std::size_t k = 0; k < applied.size(); ++k) {
                    at.push_back(t.nodes[k]);
                    f.push_back(applied[k]);
                }
                Vec scale(dim == 2 ? 3 : 6, 0.0);
                const Vec sum = Resultant(at, f, dim, &scale);
                for (std::size_t k = 0; k < sum.size(); ++k)
                    EXPECT_LE(std::abs(sum[k]), 1e-9 * scale[k]) << "component " << k;

                // The displacements agree with the reference solution.
                const Reference ref = Solve(t, gravity ? 9810.0 : 0.0);
                double umax = 0;
                for (double v : ref.u)
                    umax = std::max(umax, std::abs(v));
                for (std::size_t k = 0; k < r.u.size(); ++k)
                    for (int d = 0; d < dim; ++d)
                        EXPECT_NEAR(r.u[k][d], ref.u[k * dim + d], 1e-9 * umax);

                // Entering some bars the other way round changes no result.
                Truss swapped = t;
                std::bernoulli_distribution coin(0.5);
                for (auto& b : swapped.bars)
                    if (coin(g))
                        std::swap(b[0], b[1]);
                std::swap(swapped.bars.front()[0], swapped.bars.front()[1]);
                const Results s = Analyse(swapped, gravity);
                // Exact equality: the direction in which a bar is entered must not change a single
                // bit of any result.
                EXPECT_EQ(s.u, r.u);
                EXPECT_EQ(s.s, r.s);
                EXPECT_EQ(s.R, r.R);
            }
    // 2 dimensions x 2 load cases x 40 trusses.
    EXPECT_EQ(trusses, 160);
}
