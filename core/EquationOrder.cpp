/*
 * Picks the storage order of a calculation's free equations. OrderEquations numbers the equations
 * in the user's node order, builds a graph linking the active nodes (those with a free dof) that
 * share an element, and numbers those nodes again in reverse Cuthill-McKee order through Search
 * and Rcm. LayoutFor turns each node order into storage places and per-row column spans, and
 * whichever layout stores fewer cells wins. OrderingBytes estimates the memory this takes before
 * any of it is allocated.
 */
#include "core/EquationOrder.h"

#include <algorithm>
#include <utility>

namespace {

std::size_t At(Int32 i) { return static_cast<std::size_t>(i); }

// Nodes with a free degree of freedom and their neighbours among them, in
// compressed rows: the neighbours of v are adj[begin[v] .. begin[v + 1]).
struct Graph {
    std::vector<char> active;
    std::vector<std::size_t> begin;
    std::vector<Int32> adj;

    Int32 Nodes() const { return static_cast<Int32>(active.size()); }
    Int32 Degree(Int32 v) const { return static_cast<Int32>(begin[At(v) + 1] - begin[At(v)]); }
    const Int32* First(Int32 v) const { return adj.data() + begin[At(v)]; }
    const Int32* End(Int32 v) const { return adj.data() + begin[At(v) + 1]; }
};

// Builds the graph in two passes over the elements: one counts each node's neighbour slots and one
// fills them. Repeats that come from nodes sharing several elements are removed afterwards.
Graph NodeGraph(Int32 nodes, Int32 nnel, const std::vector<Int32>& elementNodes, std::vector<char> active)
{
    Graph g;
    g.active = std::move(active);
    const std::size_t elements = nnel > 0 ? elementNodes.size() / At(nnel) : 0;
    std::vector<Int32> members;
    // An element's nodes that take part, each once.
    const auto membersOf = [&](std::size_t e) {
        members.clear();
        for (Int32 i = 0; i < nnel; ++i) {
            const Int32 n = elementNodes[e * At(nnel) + At(i)];
            if (n >= 1 && n <= nodes && g.active[At(n - 1)] &&
                std::find(members.begin(), members.end(), n - 1) == members.end())
                members.push_back(n - 1);
        }
    };
    // Each member of an element gets members.size() - 1 slots, counted at v + 1, so the prefix
    // sums below leave count[v] as the start of v's list.
    std::vector<std::size_t> count(At(nodes) + 1, 0);
    for (std::size_t e = 0; e < elements; ++e) {
        membersOf(e);
        for (Int32 v : members)
            count[At(v) + 1] += members.size() - 1;
    }
    for (std::size_t v = 1; v < count.size(); ++v)
        count[v] += count[v - 1];
    std::vector<Int32> adj(count.back());
    // These are the write cursors, one per node, starting at each list's first slot.
    std::vector<std::size_t> fill(count.begin(), count.end() - 1);
    for (std::size_t e = 0; e < elements; ++e) {
        membersOf(e);
        for (Int32 v : members)
            for (Int32 u : members)
                if (u != v)
                    adj[fill[At(v)]++] = u;
    }
    // Each list sorted and without repeats, packed.
    g.begin.assign(At(nodes) + 1, 0);
    // Packing works in place because out never passes count[v]: earlier lists only shrink.
    std::size_t out = 0;
    for (Int32 v = 0; v < nodes; ++v) {
        const auto first = adj.begin() + static_cast<std::ptrdiff_t>(count[At(v)]);
        const auto last = adj.begin() + static_cast<std::ptrdiff_t>(count[At(v) + 1]);
        std::sort(first, last);
        const auto end = std::unique(first, last);
        g.begin[At(v)] = out;
        for (auto it = first; it != end; ++it)
            adj[out++] = *it;
    }
    g.begin[At(nodes)] = out;
    adj.resize(out);
    g.adj = std::move(adj);
    return g;
}

// Holds a reference to the graph, so the graph must outlive the Search; the marks are reused
// across searches.
class Search {
public:
    explicit Search(const Graph& g) : g_(g), mark_(At(g.Nodes()), 0) {}

    // Breadth-first levels from r; the depth of the last level and its nodes.
    std::pair<Int32, std::vector<Int32>> Levels(Int32 r)
    {
        // A new stamp per search marks every node unvisited without clearing mark_.
        ++stamp_;
        std::vector<Int32> level{r}, next;
        mark_[At(r)] = stamp_;
        Int32 depth = 0;
        for (;;) {
            next.clear();
            for (Int32 v : level)
                for (const Int32* u = g_.First(v); u != g_.End(v); ++u)
                    if (mark_[At(*u)] != stamp_) {
                        mark_[At(*u)] = stamp_;
                        next.push_back(*u);
                    }
            // The last nonempty level is returned, so a single isolated node gives depth 0 and
            // {r}.
            if (next.empty())
                return {depth, level};
            ++depth;
            level.swap(next);
        }
    }

    // A node of greatest eccentricity, nearly: from a node of least degree
    // in the last level, as long as the levels grow deeper.
    Int32 PseudoPeripheral(Int32 r)
    {
        auto [depth, last] = Levels(r);
        for (;;) {
            // Least degree first, and the smaller index on ties, so the choice is deterministic.
            const Int32 x = *std::min_element(last.begin(), last.end(), [&](Int32 a, Int32 b) {
                return std::pair(g_.Degree(a), a) < std::pair(g_.Degree(b), b);
            });
            auto [d, l] = Levels(x);
            // Stops as soon as the new root gives no deeper level structure; that ends the loop
            // because depth strictly grows each turn.
            if (d <= depth)
                return r;
            r = x;
            depth = d;
            last = std::move(l);
        }
    }

private:
    const Graph& g_;
    std::vector<Int32> mark_;
    Int32 stamp_ = 0;
};

std::vector<Int32> Rcm(const Graph& g)
{
    const Int32 n = g.Nodes();
    Search search(g);
    std::vector<char> numbered(At(n), 0);
    std::vector<Int32> order, next;
    // Each unnumbered active node starts a new connected component. Inactive nodes are never
    // neighbours, so no search reaches them.
    for (Int32 s = 0; s < n; ++s) {
        if (!g.active[At(s)] || numbered[At(s)])
            continue;
        const Int32 start = search.PseudoPeripheral(s);
        numbered[At(start)] = 1;
        order.push_back(start);
        // order grows inside the loop, so this breadth-first walk reads its own queue and stops
        // when the component is exhausted.
        for (std::size_t i = order.size() - 1; i < order.size(); ++i) {
            const Int32 v = order[i];
            next.clear();
            for (const Int32* u = g.First(v); u != g.End(v); ++u)
                if (!numbered[At(*u)]) {
                    numbered[At(*u)] = 1;
                    next.push_back(*u);
                }
            std::sort(next.begin(), next.end(),
                      [&](Int32 a, Int32 b) { return std::pair(g.Degree(a), a) < std::pair(g.Degree(b), b); });
            order.insert(order.end(), next.begin(), next.end());
        }
    }
    // The whole sequence is reversed, components included.
    std::reverse(order.begin(), order.end());
    return order;
}

// The places of the nodes' free degrees of freedom in the node order given,
// and the columns each row then holds.
struct Layout {
    std::vector<Int32> place;
    elimination::Spans reach;
    std::uint64_t cells = 0;
};

// Assigns consecutive storage positions to the free dofs of each node, in the node order given.
Layout LayoutFor(const Graph& g, const std::vector<Int32>& order, Int32 ndln, const std::vector<char>& blocked,
                 const std::vector<Int32>& firstEquation)
{
    const Int32 nodes = g.Nodes();
    const auto isFree = [&](Int32 v, Int32 d) { return !blocked[At(v) * At(ndln) + At(d)]; };
    std::vector<Int32> start(At(nodes), 0), count(At(nodes), 0);
    Int32 next = 0;
    for (Int32 v : order) {
        start[At(v)] = next;
        for (Int32 d = 0; d < ndln; ++d)
            count[At(v)] += isFree(v, d) ? 1 : 0;
        next += count[At(v)];
    }
    Layout l;
    l.place.resize(At(next));
    elimination::Spans pattern(At(next));
    for (Int32 v : order) {
        // Spans cover the node's own dofs and all its neighbours' dofs. For example, with v at
        // start 4 with two free dofs and a neighbour at start 0 with one, rows 4 and 5 both get
        // {0, 5}.
        elimination::Index first = start[At(v)], last = start[At(v)] + count[At(v)] - 1;
        for (const Int32* u = g.First(v); u != g.End(v); ++u) {
            first = std::min<elimination::Index>(first, start[At(*u)]);
            last = std::max<elimination::Index>(last, start[At(*u)] + count[At(*u)] - 1);
        }
        Int32 k = 0;
        for (Int32 d = 0; d < ndln; ++d)
            if (isFree(v, d)) {
                // Maps the user's equation number to its storage row; the user's number comes from
                // firstEquation plus the rank of the dof among the node's free ones.
                l.place[At(firstEquation[At(v)] + k)] = start[At(v)] + k;
                pattern[At(start[At(v)] + k)] = {first, last};
                ++k;
            }
    }
    // The cell count is taken over the spans as elimination::Reach returns them, not over the raw
    // pattern.
    l.reach = elimination::Reach(std::move(pattern));
    for (const auto& [lo, hi] : l.reach)
        l.cells += static_cast<std::uint64_t>(hi - lo + 1);
    return l;
}

} // namespace

EquationOrder OrderEquations(Int32 nodes, Int32 ndln, Int32 nnel, const std::vector<Int32>& elementNodes,
                             const std::vector<char>& blocked)
{
    std::vector<char> active(At(nodes), 0);
    std::vector<Int32> firstEquation(At(nodes), 0), user;
    Int32 equations = 0;
    // This is the user numbering: the free dofs are counted node by node in index order. Nodes
    // with no free dof get no equations and no place in the graph.
    for (Int32 v = 0; v < nodes; ++v) {
        firstEquation[At(v)] = equations;
        for (Int32 d = 0; d < ndln; ++d)
            if (!blocked[At(v) * At(ndln) + At(d)]) {
                active[At(v)] = 1;
                ++equations;
            }
        if (active[At(v)])
            user.push_back(v);
    }
    const Graph g = NodeGraph(nodes, nnel, elementNodes, std::move(active));
    Layout kept = LayoutFor(g, user, ndln, blocked, firstEquation);
    Layout renumbered = LayoutFor(g, Rcm(g), ndln, blocked, firstEquation);
    EquationOrder o;
    o.userCells = kept.cells;
    // The renumbering is kept only when it is strictly smaller, so on a tie the user's order
    // stays.
    Layout& best = renumbered.cells < kept.cells ? renumbered : kept;
    o.cells = best.cells;
    o.place = std::move(best.place);
    o.reach = std::move(best.reach);
    return o;
}

std::uint64_t OrderingBytes(Int32 nodes, Int32 ndln, Int32 nnel, Int32 elements)
{
    // Negative sizes count as zero, and the arithmetic is done in 64 bits so that large models do
    // not overflow Int32.
    const auto n = static_cast<std::uint64_t>(nodes < 0 ? 0 : nodes);
    const auto dofs = n * static_cast<std::uint64_t>(ndln < 0 ? 0 : ndln);
    const auto pairs = static_cast<std::uint64_t>(elements < 0 ? 0 : elements) *
                       static_cast<std::uint64_t>(nnel < 0 ? 0 : nnel) * static_cast<std::uint64_t>(nnel);
    // Per node: flags, first equations, the graph's rows, marks, orders,
    // starts and counts; per pair of an element's nodes a neighbour, twice
    // while the graph is built; per equation two layouts (place, pattern
    // turned reach, the reach's two work columns), the element list aside.
    return n * 64 + pairs * 2 * sizeof(Int32) + dofs * 2 * (sizeof(Int32) + 4 * sizeof(elimination::Index));
}
