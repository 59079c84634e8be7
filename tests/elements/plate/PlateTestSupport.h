#pragma once
// Grids of rectangles, numberings, calculation and result helpers shared by
// the plate model tests.
#include "core/Module1.h"
#include "elements/ElementTestSupport.h"
#include "elements/plate/FlexPlaque.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace platetest {

using elemtest::DefaultUnits;
using elemtest::Fill;

inline std::shared_ptr<FlexPlaque> Make()
{
    auto m = std::make_shared<FlexPlaque>();
    m->iElemFin();
    return m;
}

// How an element's corners are given to it. Normal is the element node
// order (1 origin, 2 at (0, b), 3 at (a, 0), 4 at (a, b)); the others are
// its mirror images along x, along y and along both.
enum class Numbering { Normal, MirrorX, MirrorY, MirrorXY };

inline const char* Name(Numbering n)
{
    switch (n) {
    case Numbering::Normal: return "Normal";
    case Numbering::MirrorX: return "MirrorX";
    case Numbering::MirrorY: return "MirrorY";
    default: return "MirrorXY";
    }
}

// The element check accepts node 2 above node 1 only.
inline bool CheckAccepts(Numbering n) { return n == Numbering::Normal || n == Numbering::MirrorX; }

// Corners bottom-left, top-left, bottom-right, top-right in element order.
inline std::array<int, 4> Corners(int bl, int tl, int br, int tr, Numbering n)
{
    switch (n) {
    case Numbering::Normal: return {bl, tl, br, tr};
    case Numbering::MirrorX: return {br, tr, bl, tl};
    case Numbering::MirrorY: return {tl, bl, tr, br};
    default: return {tr, br, tl, bl};
    }
}

// A grid of rectangles on the lines xs x ys. Node (i, j) is number
// j·(nx + 1) + i + 1; element (i, j) is number j·nx + i + 1.
struct Grid {
    std::vector<double> xs, ys;
    int nx() const { return static_cast<int>(xs.size()) - 1; }
    int ny() const { return static_cast<int>(ys.size()) - 1; }
    int Node(int i, int j) const { return j * (nx() + 1) + i + 1; }
    int Nodes() const { return (nx() + 1) * (ny() + 1); }
    int Elements() const { return nx() * ny(); }
};

inline std::vector<double> Even(double from, double to, int n)
{
    std::vector<double> v;
    for (int i = 0; i <= n; ++i)
        v.push_back(from + (to - from) * i / n);
    return v;
}

// Loads and supports by node number: {node, Rx, Ry, Fz} and {node, θx, θy, w}.
using Row = std::vector<double>;

// Puts a grid into the user tables; numbering(e) chooses each element's numbering.
template <class NumberingOf>
void SetGrid(FlexPlaque& m, const Grid& g, NumberingOf numbering, const std::vector<Row>& loads,
             const std::vector<Row>& supports)
{
    std::vector<Row> nodes, elems;
    for (int j = 0; j <= g.ny(); ++j)
        for (int i = 0; i <= g.nx(); ++i)
            nodes.push_back({g.xs[i], g.ys[j], 0.0});
    for (int j = 0; j < g.ny(); ++j) {
        for (int i = 0; i < g.nx(); ++i) {
            const int e = j * g.nx() + i + 1;
            const auto c = Corners(g.Node(i, j), g.Node(i, j + 1), g.Node(i + 1, j), g.Node(i + 1, j + 1), numbering(e));
            elems.push_back({double(c[0]), double(c[1]), double(c[2]), double(c[3])});
        }
    }
    Fill(*m.cCORGu, nodes, 3);
    Fill(*m.cCONECu, elems, 4);
    Fill(*m.cFEXTu, loads, 4);
    Fill(*m.cREACu, supports, 4);
    m.NNTu = static_cast<Int32>(nodes.size());
    m.NELTu = static_cast<Int32>(elems.size());
    m.NFEXTu = static_cast<Int32>(loads.size());
    m.NREACu = static_cast<Int32>(supports.size());
}

inline void SetGrid(FlexPlaque& m, const Grid& g, Numbering n, const std::vector<Row>& loads,
                    const std::vector<Row>& supports)
{
    SetGrid(m, g, [n](int) { return n; }, loads, supports);
}

// Runs a calculation, with the data checks unless told otherwise; true when solved.
inline bool Compute(FlexPlaque& m, bool checks = true)
{
    m.PrefVerifData = checks ? 1 : 0;
    m.CalculSysteme();
    return m.bCalcul;
}

// The result table as rows of values.
inline std::vector<std::vector<double>> Table(cArray& t)
{
    std::vector<std::vector<double>> out;
    for (Int32 i = 1; i <= t.NbLignes; ++i) {
        std::vector<double> row;
        for (Int32 j = 1; j <= t.NbColonnes; ++j)
            row.push_back(t.Get(i, j));
        out.push_back(row);
    }
    return out;
}

inline std::vector<std::vector<double>> Displacements(FlexPlaque& m)
{
    m.Deplacements();
    return Table(*m.cResult);
}

inline std::vector<std::vector<double>> Stresses(FlexPlaque& m)
{
    m.Contraintes();
    return Table(*m.cResult);
}

inline std::vector<std::vector<double>> ReactionTable(FlexPlaque& m)
{
    m.Reactions();
    return Table(*m.cResult);
}

inline double MaxAbs(const std::vector<std::vector<double>>& t)
{
    double s = 0.0;
    for (const auto& r : t)
        for (double v : r)
            s = std::max(s, std::abs(v));
    return s;
}

// Two tables agree cell by cell within tol times their largest value.
inline void ExpectSameTable(const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b,
                            double tol, const std::string& what)
{
    ASSERT_EQ(a.size(), b.size()) << what;
    const double scale = std::max(MaxAbs(a), MaxAbs(b));
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].size(), b[i].size()) << what;
        for (std::size_t j = 0; j < a[i].size(); ++j)
            EXPECT_NEAR(a[i][j], b[i][j], tol * scale) << what << " row " << i + 1 << " column " << j + 1;
    }
}

inline double Rigidity(double E, double t, double nu) { return E * t * t * t / (12.0 * (1.0 - nu * nu)); }

} // namespace platetest
