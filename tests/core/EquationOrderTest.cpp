#include "core/EquationOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Triangles on a grid of nx x ny cells, two unknowns a node, the nodes at
// x = 0 held.
struct Mesh {
    Int32 nodes = 0;
    std::vector<Int32> elements;  // three nodes each
    std::vector<char> blocked;
};

enum class Numbering { Along, Across, Shuffled };

Mesh Grid(int nx, int ny, Numbering how)
{
    Mesh m;
    m.nodes = (nx + 1) * (ny + 1);
    std::vector<Int32> number(static_cast<std::size_t>(m.nodes));
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i)
            number[static_cast<std::size_t>(i + (nx + 1) * j)] = how == Numbering::Across ? 1 + j + (ny + 1) * i
                                                                                          : 1 + i + (nx + 1) * j;
    if (how == Numbering::Shuffled)
        std::shuffle(number.begin(), number.end(), std::mt19937(5));
    const auto at = [&](int i, int j) { return number[static_cast<std::size_t>(i + (nx + 1) * j)]; };
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            m.elements.insert(m.elements.end(),
                              {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i, j + 1)});
    m.blocked.assign(static_cast<std::size_t>(2 * m.nodes), 0);
    for (int j = 0; j <= ny; ++j)
        m.blocked[static_cast<std::size_t>(2 * (at(0, j) - 1))] = m.blocked[static_cast<std::size_t>(2 * at(0, j) - 1)] = 1;
    return m;
}

EquationOrder Order(const Mesh& m, Int32 nnel = 3) { return OrderEquations(m.nodes, 2, nnel, m.elements, m.blocked); }

// Every equation has a place of its own, a node's free unknowns side by side in their order.
void ExpectNodesTogether(const EquationOrder& o, const std::vector<char>& blocked, Int32 ndln)
{
    std::vector<Int32> sorted = o.place;
    std::sort(sorted.begin(), sorted.end());
    std::vector<Int32> all(o.place.size());
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(sorted, all);
    std::size_t e = 0;
    for (std::size_t k = 0; k < blocked.size(); k += static_cast<std::size_t>(ndln)) {
        std::size_t first = e;
        for (Int32 d = 0; d < ndln; ++d)
            if (!blocked[k + static_cast<std::size_t>(d)]) {
                EXPECT_EQ(o.place[e], o.place[first] + static_cast<Int32>(e - first)) << "node " << k / 2 + 1;
                ++e;
            }
    }
    EXPECT_EQ(e, o.place.size());
}

// The user's numbering against the profile: a strip numbered along its
// length, or a mesh numbered at random, is stored about as small as when
// numbered well.
TEST(EquationOrder, RenumbersForASmallerProfile)
{
    struct Case {
        const char* name;
        Mesh mesh, numberedWell;
    };
    const Case cases[] = {{"strip", Grid(120, 6, Numbering::Along), Grid(120, 6, Numbering::Across)},
                          {"shuffled", Grid(20, 20, Numbering::Shuffled), Grid(20, 20, Numbering::Along)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EquationOrder o = Order(c.mesh);
        const EquationOrder well = Order(c.numberedWell);
        EXPECT_LT(o.cells, o.userCells / 3);
        EXPECT_LE(o.cells, well.userCells * 11 / 10);
        std::uint64_t cells = 0;
        for (const auto& [lo, hi] : o.reach)
            cells += static_cast<std::uint64_t>(hi - lo + 1);
        EXPECT_EQ(cells, o.cells);
        ExpectNodesTogether(o, c.mesh.blocked, 2);
    }
}

// A chain numbered from one end is no larger in any other order.
TEST(EquationOrder, KeepsTheUserOrderWhenNoLarger)
{
    Mesh chain;
    chain.nodes = 200;
    for (Int32 n = 1; n < chain.nodes; ++n)
        chain.elements.insert(chain.elements.end(), {n, n + 1});
    chain.blocked.assign(400, 0);
    chain.blocked[0] = chain.blocked[1] = 1;
    const EquationOrder o = Order(chain, 2);
    std::vector<Int32> identity(o.place.size());
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(o.place, identity);
    EXPECT_EQ(o.cells, o.userCells);
}

// Parts that share no element, a node without one, a node wholly held and
// node numbers that name no node.
TEST(EquationOrder, GivesEveryFreeUnknownOnePlace)
{
    Mesh a = Grid(6, 3, Numbering::Shuffled);
    const Mesh b = Grid(5, 4, Numbering::Along);
    for (Int32 n : b.elements)
        a.elements.push_back(n + a.nodes);
    a.blocked.insert(a.blocked.end(), b.blocked.begin(), b.blocked.end());
    a.nodes += b.nodes;
    a.nodes += 2;                       // one alone, one held
    a.blocked.insert(a.blocked.end(), {0, 0, 1, 1});
    a.elements.insert(a.elements.end(), {0, a.nodes + 1, -3});
    const EquationOrder o = Order(a);
    ExpectNodesTogether(o, a.blocked, 2);
    EXPECT_LE(o.cells, o.userCells);
}

} // namespace
