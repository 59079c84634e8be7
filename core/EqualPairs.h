#pragma once
// The pairs of rows with equal keys, found by sorting instead of comparing
// every pair: of the pairs i < j (rows from 1) that a scan by i, then by j,
// would meet, the first and the last.
#include "core/Types.h"

#include <algorithm>
#include <cstddef>
#include <vector>

struct EqualPairs {
    Int32 firstI = 0, firstJ = 0;  // 0 when no two rows are equal
    Int32 lastI = 0, lastJ = 0;
};

// Rows with apart[row - 1] set equal no other row (a key that is not a number).
template <class Key>
EqualPairs FindEqualPairs(const std::vector<Key>& keys, const std::vector<bool>& apart = {})
{
    std::vector<Int32> order;
    order.reserve(keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k)
        if (apart.empty() || !apart[k])
            order.push_back(static_cast<Int32>(k + 1));
    // The rows of one key in increasing order.
    std::sort(order.begin(), order.end(), [&](Int32 a, Int32 b) {
        const Key& ka = keys[static_cast<std::size_t>(a - 1)];
        const Key& kb = keys[static_cast<std::size_t>(b - 1)];
        return ka < kb || (!(kb < ka) && a < b);
    });
    EqualPairs p;
    const auto same = [&](Int32 a, Int32 b) {
        return keys[static_cast<std::size_t>(a - 1)] == keys[static_cast<std::size_t>(b - 1)];
    };
    for (std::size_t g = 0; g < order.size();) {
        std::size_t end = g + 1;
        while (end < order.size() && same(order[g], order[end]))
            ++end;
        // Rows m1 < m2 < ... < mk: the scan meets (m1, m2) first and (m(k-1), mk) last.
        if (end - g >= 2) {
            if (p.firstI == 0 || order[g] < p.firstI) {
                p.firstI = order[g];
                p.firstJ = order[g + 1];
            }
            if (order[end - 2] > p.lastI) {
                p.lastI = order[end - 2];
                p.lastJ = order[end - 1];
            }
        }
        g = end;
    }
    return p;
}
