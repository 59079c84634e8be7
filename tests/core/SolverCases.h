#pragma once
// Augmented systems [K | F] (n x (n + 1)) for the solver's tests and benchmark.
#include "core/matrice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace cases {

// splitmix64: the same numbers on every platform.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : s_(seed) {}
    std::uint64_t Next()
    {
        std::uint64_t z = (s_ += 0x9e3779b97f4a7c15u);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }
    double Uniform(double lo, double hi) { return lo + (hi - lo) * (double(Next() >> 11) * 0x1.0p-53); }
    int Int(int lo, int hi) { return lo + int(Next() % std::uint64_t(hi - lo + 1)); }

private:
    std::uint64_t s_;
};

inline void Sized(matrice& A, int n)
{
    A.imatrice(n, n + 1);
}

// Stiffness of a plane frame: m x m nodes on a square grid (spacing 1000,
// numbered row by row from the bottom), beams between horizontal and
// vertical neighbours, bottom row fixed, three unknowns (u, v, rotation) per
// free node: n = 3 m (m - 1). Loads: a push along x at the top, weight on
// every node. jitter > 0 moves the free nodes at random, so that the members
// are no longer along the axes.
inline void FrameGrid(matrice& A, int m, double jitter = 0.0, std::uint64_t seed = 1)
{
    const int n = 3 * m * (m - 1);
    Sized(A, n);
    Rng rng(seed);
    const double L0 = 1000.0, E = 210000.0, S = 5000.0, I = 4.0e7;
    auto x = [&](int node) { return L0 * (node % m); };
    auto y = [&](int node) { return L0 * (node / m); };
    double* dx = new double[std::size_t(m) * m]();
    double* dy = new double[std::size_t(m) * m]();
    for (int node = m; node < m * m; ++node) {
        dx[node] = jitter * rng.Uniform(-1, 1);
        dy[node] = jitter * rng.Uniform(-1, 1);
    }
    auto eq = [&](int node, int d) { return node < m ? 0 : 3 * (node - m) + d + 1; };  // 0: fixed
    auto beam = [&](int a, int b) {
        const double ex = x(b) + dx[b] - x(a) - dx[a], ey = y(b) + dy[b] - y(a) - dy[a];
        const double L = std::sqrt(ex * ex + ey * ey), c = ex / L, s = ey / L;
        const double ea = E * S / L, k12 = 12 * E * I / (L * L * L), k6 = 6 * E * I / (L * L), k4 = 4 * E * I / L,
                     k2 = 2 * E * I / L;
        const double kl[6][6] = {{ea, 0, 0, -ea, 0, 0},      {0, k12, k6, 0, -k12, k6}, {0, k6, k4, 0, -k6, k2},
                                 {-ea, 0, 0, ea, 0, 0},      {0, -k12, -k6, 0, k12, -k6}, {0, k6, k2, 0, -k6, k4}};
        const double t[6][6] = {{c, s, 0, 0, 0, 0},  {-s, c, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0},
                                {0, 0, 0, c, s, 0},  {0, 0, 0, -s, c, 0}, {0, 0, 0, 0, 0, 1}};
        int dof[6];
        for (int d = 0; d < 3; ++d) {
            dof[d] = eq(a, d);
            dof[3 + d] = eq(b, d);
        }
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) {
                if (dof[i] == 0 || dof[j] == 0)
                    continue;
                double v = 0.0;  // (T^T kl T)(i, j)
                for (int p = 0; p < 6; ++p)
                    for (int q = 0; q < 6; ++q)
                        v += t[p][i] * kl[p][q] * t[q][j];
                A.At(dof[i], dof[j]) += v;
            }
    };
    for (int r = 0; r < m; ++r)
        for (int c = 0; c < m; ++c) {
            const int node = r * m + c;
            if (c + 1 < m && r > 0)
                beam(node, node + 1);
            if (r + 1 < m)
                beam(node, node + m);
        }
    for (int node = m; node < m * m; ++node) {
        A.At(eq(node, 1), n + 1) += -2500.0;
        if (node >= m * (m - 1))
            A.At(eq(node, 0), n + 1) += 10000.0;
    }
    delete[] dx;
    delete[] dy;
}

// Stiffness of a plane truss strip of `bays` square bays of side 1000 (every
// bar EA 2.1e8): nodes (i, 0) and (i, 1) for i = 0 .. bays, chords, posts and
// a diagonal from (i, 0) to (i + 1, 1) in each bay, the two nodes at i = 0
// pinned; unknowns u and v of each free node, node after node from the
// pinned end or, reversed, from the free end. A load pulls the tip down.
// With hinge = h, bay h keeps only its top chord and a diagonal from
// (h, 1) down to (h + 1, 0): the bays right of it turn about node (h, 1).
inline void TrussStrip(matrice& A, int bays, int hinge = -1, bool reversed = false)
{
    const int n = 4 * bays;
    Sized(A, n);
    const auto eq = [&](int i, int j, int d) {  // 0: pinned
        return i == 0 ? 0 : 4 * (reversed ? bays - i : i - 1) + 2 * j + d + 1;
    };
    const auto bar = [&](int i0, int j0, int i1, int j1) {
        const double dx = 1000.0 * (i1 - i0), dy = 1000.0 * (j1 - j0), L = std::sqrt(dx * dx + dy * dy);
        const double c[2] = {dx / L, dy / L}, k = 2.1e8 / L;
        const int a[2] = {eq(i0, j0, 0), eq(i0, j0, 1)}, b[2] = {eq(i1, j1, 0), eq(i1, j1, 1)};
        for (int p = 0; p < 2; ++p)
            for (int q = 0; q < 2; ++q) {
                const double v = k * c[p] * c[q];
                const int ends[2][2] = {{a[p], a[q]}, {b[p], b[q]}}, across[2][2] = {{a[p], b[q]}, {b[p], a[q]}};
                for (const auto& e : ends)
                    if (e[0] > 0 && e[1] > 0)
                        A.At(e[0], e[1]) += v;
                for (const auto& e : across)
                    if (e[0] > 0 && e[1] > 0)
                        A.At(e[0], e[1]) -= v;
            }
    };
    for (int i = 0; i <= bays; ++i) {
        bar(i, 0, i, 1);
        if (i == bays)
            break;
        bar(i, 1, i + 1, 1);
        if (i == hinge) {
            bar(i, 1, i + 1, 0);
            continue;
        }
        bar(i, 0, i + 1, 0);
        bar(i, 0, i + 1, 1);
    }
    A.At(eq(bays, 1, 1), n + 1) = -1000.0;
}

// A := full, written cell by cell through Put into a fresh matrix as the
// assembly writes a system: +0.0 cells are left unwritten, so that the
// solver reads only the written columns of each row.
inline void Assembled(matrice& A, const matrice& full)
{
    A.imatrice(full.NbLignes, full.NbColonnes);
    for (Int32 i = 1; i <= full.NbLignes; ++i)
        for (Int32 j = 1; j <= full.NbColonnes; ++j)
            if (const double v = full.At(i, j); !(v == 0.0 && !std::signbit(v)))
                A.Put(i, j, v);
}

// Random entries in [-1, 1].
inline void Dense(matrice& A, int n, std::uint64_t seed)
{
    Sized(A, n);
    Rng rng(seed);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n + 1; ++j)
            A.At(i, j) = rng.Uniform(-1, 1);
}

// Random band of half-width w, diagonal no larger than its neighbours: the
// solver meets small pivots and, in another order, fill right of the band.
inline void Banded(matrice& A, int n, int w, std::uint64_t seed)
{
    Sized(A, n);
    Rng rng(seed);
    for (int i = 1; i <= n; ++i) {
        for (int j = std::max(1, i - w); j <= std::min(n, i + w); ++j)
            A.At(i, j) = rng.Uniform(-1, 1);
        A.At(i, n + 1) = rng.Uniform(-10, 10);
    }
}

// Small integers: many exact zeros and exact multipliers.
inline void Tied(matrice& A, int n, std::uint64_t seed)
{
    Sized(A, n);
    Rng rng(seed);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n + 1; ++j)
            A.At(i, j) = rng.Int(-2, 2);
}

// Dense, with the last row of K a combination of two others (plus a trace of
// noise when noise > 0): the last pivot is a rounding residue.
inline void NearSingular(matrice& A, int n, std::uint64_t seed, double noise = 0.0)
{
    Dense(A, n, seed);
    if (n < 3)
        return;
    Rng rng(seed ^ 0x5555);
    const double a = rng.Uniform(0.3, 0.7), b = rng.Uniform(0.2, 0.9);
    for (int j = 1; j <= n; ++j)
        A.At(n, j) = a * A.At(1, j) - b * A.At(2, j) + noise * rng.Uniform(-1, 1);
}

} // namespace cases
