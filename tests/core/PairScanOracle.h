#pragma once
// The element, node and row checks as they were first written, comparing
// every pair: the oracle that the hashing checks must equal exactly (the
// same pair, the same faulty row). Rows are given as plain numbers.
#include "core/Types.h"

#include <array>
#include <vector>

namespace oracle {

struct Verdict {
    Int32 faulty = 0, dupI = 0, dupJ = 0;
    bool operator==(const Verdict&) const = default;
};

inline bool Within(Int32 n, Int32 last) { return n >= 1 && n <= last; }

inline bool SameNodes(const Int32 a[3], const Int32 b[3], Int32 nnel)
{
    switch (nnel) {
    case 1:
        return b[0] == a[0];
    case 2:
        return (a[0] == b[0] && a[1] == b[1]) || (a[0] == b[1] && a[1] == b[0]);
    default: {
        const int perm[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
        for (const auto& p : perm)
            if (a[0] == b[p[0]] && a[1] == b[p[1]] && a[2] == b[p[2]])
                return true;
        return false;
    }
    }
}

// Elements of 1 to 3 nodes (rows padded with zeros) on nodes 1..nodes.
inline Verdict Elements(const std::vector<std::array<Int32, 3>>& t, Int32 nnel, Int32 nodes)
{
    const auto n = static_cast<Int32>(t.size());
    const auto num = [&](Int32 e, Int32 c) { return t[static_cast<std::size_t>(e - 1)][static_cast<std::size_t>(c - 1)]; };
    Verdict v;
    for (Int32 e = 1; e <= n; ++e)
        for (Int32 c = 1; c <= nnel; ++c) {
            bool bad = !Within(num(e, c), nodes);
            for (Int32 c2 = c + 1; c2 <= nnel && !bad; ++c2)
                bad = num(e, c2) == num(e, c);
            if (bad)
                v.faulty = e;
        }
    for (Int32 i = 1; i <= n - 1; ++i) {
        const Int32 a[3] = {num(i, 1), nnel >= 2 ? num(i, 2) : 0, nnel == 3 ? num(i, 3) : 0};
        if (nnel >= 2 && a[0] == a[1])
            v.faulty = i;
        if (nnel == 3 && (!Within(a[2], nodes) || a[0] == a[2] || a[1] == a[2]))
            v.faulty = i;
        if (v.dupI != 0 && v.faulty != 0)
            break;
        bool done = false;
        for (Int32 j = i + 1; j <= n && !done; ++j) {
            const Int32 b[3] = {num(j, 1), nnel >= 2 ? num(j, 2) : 0, nnel == 3 ? num(j, 3) : 0};
            if (!Within(b[0], nodes) || (nnel >= 2 && !Within(b[1], nodes)) || (nnel == 3 && !Within(b[2], nodes)))
                v.faulty = j;
            if (SameNodes(a, b, nnel)) {
                v.dupI = i;
                v.dupJ = j;
            }
            done = v.dupI != 0 && v.faulty != 0;
        }
        if (done)
            break;
    }
    return v;
}

// Rows naming one item each (loads, supports) among 1..last.
inline Verdict Rows(const std::vector<Int32>& t, Int32 last, bool rangeInPairPass)
{
    const auto n = static_cast<Int32>(t.size());
    const auto num = [&](Int32 r) { return t[static_cast<std::size_t>(r - 1)]; };
    Verdict v;
    for (Int32 r = 1; r <= n; ++r)
        if (!Within(num(r), last))
            v.faulty = r;
    for (Int32 i = 1; i <= n - 1; ++i) {
        if (rangeInPairPass && !Within(num(i), last))
            v.faulty = i;
        for (Int32 j = i + 1; j <= n; ++j) {
            if (num(i) == num(j)) {
                v.dupI = i;
                v.dupJ = j;
            }
            if (v.dupI != 0 || v.faulty != 0)
                return v;
        }
    }
    return v;
}

// The first node with a later one at the same coordinates, and that one.
inline Verdict Nodes(const std::vector<std::array<double, 2>>& xy)
{
    const auto n = static_cast<Int32>(xy.size());
    for (Int32 i = 1; i <= n - 1; ++i)
        for (Int32 j = i + 1; j <= n; ++j)
            if (xy[static_cast<std::size_t>(i - 1)][0] == xy[static_cast<std::size_t>(j - 1)][0] &&
                xy[static_cast<std::size_t>(i - 1)][1] == xy[static_cast<std::size_t>(j - 1)][1])
                return {0, i, j};
    return {};
}

} // namespace oracle
