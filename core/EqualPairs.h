#pragma once
// The pairs of rows with equal keys, found through a hash table instead of
// comparing every pair: of the pairs i < j (rows from 1) that a scan by i,
// then by j, would meet, the first and the last.
#include "core/Types.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <random>
#include <vector>

struct EqualPairs {
    Int32 firstI = 0, firstJ = 0;  // 0 when no two rows are equal
    Int32 lastI = 0, lastJ = 0;
};

namespace equal_pairs {

// Equal keys give equal hashes: -0.0 hashes as 0.0.
inline std::uint64_t Bits(double v)
{
    const double x = v == 0.0 ? 0.0 : v;
    std::uint64_t b = 0;
    std::memcpy(&b, &x, sizeof b);
    return b;
}
inline std::uint64_t Bits(Int32 v) { return static_cast<std::uint32_t>(v); }

inline std::uint64_t Mixed(std::uint64_t h)  // splitmix64's finaliser
{
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ull;
    h = (h ^ (h >> 27)) * 0x94d049bb133111ebull;
    return h ^ (h >> 31);
}

// Every hash starts from the process's own random value: the keys come from
// documents, and none can be made of keys that all fall on one slot.
inline std::uint64_t Seed()
{
    static const std::uint64_t seed = [] {
        std::uint64_t s = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        try {
            std::random_device device;
            s ^= std::uint64_t(device()) << 32 ^ device();
        } catch (const std::exception&) {
            // no source of randomness: the clock alone
        }
        return Mixed(s);
    }();
    return seed;
}

inline std::uint64_t Hash(Int32 k) { return Mixed(Seed() ^ Bits(k)); }

template <class T, std::size_t N>
std::uint64_t Hash(const std::array<T, N>& k)
{
    std::uint64_t h = Seed();
    for (const T& v : k)
        h = Mixed(h ^ Bits(v));
    return h;
}

} // namespace equal_pairs

// Rows with apart[row - 1] set equal no other row (a key that is not a number).
//
// The rows of one key, m1 < m2 < ... < mk, are met in increasing order: the
// scan meets their (m1, m2) first and their (m(k-1), mk) last. So of the
// pairs of a row and the next of its key, the first is the one whose row is
// least and the last the one whose row is greatest. The table holds each
// key's latest row.
template <class Key>
EqualPairs FindEqualPairs(const std::vector<Key>& keys, const std::vector<bool>& apart = {})
{
    std::size_t capacity = 16;  // a quarter of it at least left empty
    while (capacity < keys.size() + keys.size() / 3)
        capacity *= 2;
    std::vector<Int32> latest(capacity, 0);  // 0: empty
    EqualPairs p;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (!apart.empty() && apart[k])
            continue;
        std::size_t s = equal_pairs::Hash(keys[k]) & (capacity - 1);
        while (latest[s] != 0 && !(keys[static_cast<std::size_t>(latest[s] - 1)] == keys[k]))
            s = (s + 1) & (capacity - 1);
        const Int32 row = static_cast<Int32>(k + 1), q = latest[s];
        latest[s] = row;
        if (q == 0)
            continue;
        if (p.firstI == 0 || q < p.firstI) {
            p.firstI = q;
            p.firstJ = row;
        }
        if (q > p.lastI) {
            p.lastI = q;
            p.lastJ = row;
        }
    }
    return p;
}
