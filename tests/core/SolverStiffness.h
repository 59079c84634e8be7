#pragma once
// Stiffness matrices assembled from element blocks, for the solver's tests:
// the systems [K | F] a calculation meets. Each element's block is written
// in its own degrees of freedom, stated beside it; a structure holds the
// nodes, their supports and loads, and numbers its free unknowns node after
// node in an order of the nodes.
#include "core/matrice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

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

// A block of m x m, row-major.
struct Block {
    int m = 0;
    std::vector<double> k;
    explicit Block(int size) : m(size), k(std::size_t(size) * std::size_t(size), 0.0) {}
    double& operator()(int i, int j) { return k[std::size_t(i) * std::size_t(m) + std::size_t(j)]; }
    double operator()(int i, int j) const { return k[std::size_t(i) * std::size_t(m) + std::size_t(j)]; }
};

// A bar of axial stiffness EA between points a and b (dim 2 or 3): unknowns
// (u, v[, w]) at a, then at b; k = EA / L, c its direction cosines:
//   K = k [c c^T, -c c^T; -c c^T, c c^T].
inline Block Bar(double EA, const double* a, const double* b, int dim)
{
    double c[3] = {0, 0, 0}, L2 = 0.0;
    for (int d = 0; d < dim; ++d) {
        c[d] = b[d] - a[d];
        L2 += c[d] * c[d];
    }
    const double L = std::sqrt(L2), k = EA / L;
    for (int d = 0; d < dim; ++d)
        c[d] /= L;
    Block K(2 * dim);
    for (int p = 0; p < dim; ++p)
        for (int q = 0; q < dim; ++q) {
            const double v = k * c[p] * c[q];
            K(p, q) = K(dim + p, dim + q) = v;
            K(p, dim + q) = K(dim + p, q) = -v;
        }
    return K;
}

// A plane beam (Euler-Bernoulli) from a to b: unknowns (u, v, rotation) at a,
// then at b, in the global axes: K = T^T k T, k the beam's in its own axes
// (EA / L along it, 12 EI / L^3, 6 EI / L^2, 4 EI / L, 2 EI / L across), T
// the rotation by its direction (c, s).
inline Block Beam(double E, double A, double I, const double* a, const double* b)
{
    const double ex = b[0] - a[0], ey = b[1] - a[1];
    const double L = std::sqrt(ex * ex + ey * ey), c = ex / L, s = ey / L;
    const double ea = E * A / L, k12 = 12 * E * I / (L * L * L), k6 = 6 * E * I / (L * L), k4 = 4 * E * I / L,
                 k2 = 2 * E * I / L;
    const double kl[6][6] = {{ea, 0, 0, -ea, 0, 0},      {0, k12, k6, 0, -k12, k6},  {0, k6, k4, 0, -k6, k2},
                             {-ea, 0, 0, ea, 0, 0},      {0, -k12, -k6, 0, k12, -k6}, {0, k6, k2, 0, -k6, k4}};
    const double t[6][6] = {{c, s, 0, 0, 0, 0}, {-s, c, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0},
                            {0, 0, 0, c, s, 0}, {0, 0, 0, -s, c, 0}, {0, 0, 0, 0, 0, 1}};
    Block K(6);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            for (int p = 0; p < 6; ++p)
                for (int q = 0; q < 6; ++q)
                    K(i, j) += t[p][i] * kl[p][q] * t[q][j];
    return K;
}

// A plane-stress triangle of constant strain, thickness t: unknowns (u, v)
// at its three corners in turn. With 2 area = (x2 - x1)(y3 - y1) -
// (x3 - x1)(y2 - y1), b_i = y_j - y_k and c_i = x_k - x_j (i, j, k in turn),
//   B = [b1 0 b2 0 b3 0; 0 c1 0 c2 0 c3; c1 b1 c2 b2 c3 b3] / (2 area),
//   D = E / (1 - nu^2) [1 nu 0; nu 1 0; 0 0 (1 - nu) / 2],
//   K = t area B^T D B.
inline Block Triangle(double E, double nu, double t, const std::array<const double*, 3>& p)
{
    const double area2 = (p[1][0] - p[0][0]) * (p[2][1] - p[0][1]) - (p[2][0] - p[0][0]) * (p[1][1] - p[0][1]);
    double B[3][6] = {};
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        const double bi = (p[j][1] - p[k][1]) / area2, ci = (p[k][0] - p[j][0]) / area2;
        B[0][2 * i] = bi;
        B[1][2 * i + 1] = ci;
        B[2][2 * i] = ci;
        B[2][2 * i + 1] = bi;
    }
    const double e = E / (1 - nu * nu), D[3][3] = {{e, e * nu, 0}, {e * nu, e, 0}, {0, 0, e * (1 - nu) / 2}};
    Block K(6);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            for (int p3 = 0; p3 < 3; ++p3)
                for (int q = 0; q < 3; ++q)
                    K(i, j) += t * area2 / 2 * B[p3][i] * D[p3][q] * B[q][j];
    return K;
}

// A rectangular plate in bending, a x b, thickness t (the non-conforming
// rectangle of twelve terms): w = sum of a_i P_i, P = 1, x, y, x^2, xy,
// y^2, x^3, x^2 y, x y^2, y^3, x^3 y, x y^3; unknowns (w, dw/dy, -dw/dx) at
// the corners (0, 0), (a, 0), (a, b), (0, b) in turn, C the matrix from
// the a_i to them. With the curvatures k = -(w_xx, w_yy, 2 w_xy) = Bc a
// and D = E t^3 / (12 (1 - nu^2)) [1 nu 0; nu 1 0; 0 0 (1 - nu) / 2],
//   K = C^-T (integral over the rectangle of Bc^T D Bc) C^-1,
// integrated by 3 x 3 Gauss points (exact: each term has degree 4 or less
// in x and in y), in x = a xi, y = b eta.
inline Block PlateRectangle(double E, double nu, double t, double a, double b)
{
    // P and its derivatives in xi and eta, at (xi, eta).
    struct Terms {
        double p[12], dxi[12], deta[12], dxixi[12], detaeta[12], dxieta[12];
    };
    const auto terms = [](double x, double y) {
        Terms T{};
        const int ex[12] = {0, 1, 0, 2, 1, 0, 3, 2, 1, 0, 3, 1}, ey[12] = {0, 0, 1, 0, 1, 2, 0, 1, 2, 3, 1, 3};
        const auto pw = [](double v, int e) { return e <= 0 ? 1.0 : std::pow(v, e); };
        for (int i = 0; i < 12; ++i) {
            const int m = ex[i], n = ey[i];
            T.p[i] = pw(x, m) * pw(y, n);
            T.dxi[i] = m * pw(x, m - 1) * pw(y, n);
            T.deta[i] = n * pw(x, m) * pw(y, n - 1);
            T.dxixi[i] = m * (m - 1) * pw(x, m - 2) * pw(y, n);
            T.detaeta[i] = n * (n - 1) * pw(x, m) * pw(y, n - 2);
            T.dxieta[i] = m * n * pw(x, m - 1) * pw(y, n - 1);
        }
        return T;
    };
    // C, then C^-1 by Gauss-Jordan with partial pivoting.
    double C[12][24] = {};
    const double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int c = 0; c < 4; ++c) {
        const Terms T = terms(corners[c][0], corners[c][1]);
        for (int i = 0; i < 12; ++i) {
            C[3 * c][i] = T.p[i];
            C[3 * c + 1][i] = T.deta[i] / b;
            C[3 * c + 2][i] = -T.dxi[i] / a;
        }
    }
    for (int i = 0; i < 12; ++i)
        C[i][12 + i] = 1.0;
    for (int col = 0; col < 12; ++col) {
        int p = col;
        for (int r = col + 1; r < 12; ++r)
            if (std::fabs(C[r][col]) > std::fabs(C[p][col]))
                p = r;
        std::swap(C[p], C[col]);
        const double d = C[col][col];
        for (double& v : C[col])
            v /= d;
        for (int r = 0; r < 12; ++r)
            if (r != col && C[r][col] != 0.0) {
                const double f = C[r][col];
                for (int j = 0; j < 24; ++j)
                    C[r][j] -= f * C[col][j];
            }
    }
    const double Db = E * t * t * t / (12 * (1 - nu * nu));
    const double D[3][3] = {{Db, Db * nu, 0}, {Db * nu, Db, 0}, {0, 0, Db * (1 - nu) / 2}};
    const double g[3] = {0.5 - std::sqrt(0.15), 0.5, 0.5 + std::sqrt(0.15)}, gw[3] = {5.0 / 18, 8.0 / 18, 5.0 / 18};
    double Q[12][12] = {};
    for (int u = 0; u < 3; ++u)
        for (int v = 0; v < 3; ++v) {
            const Terms T = terms(g[u], g[v]);
            double Bc[3][12];
            for (int i = 0; i < 12; ++i) {
                Bc[0][i] = -T.dxixi[i] / (a * a);
                Bc[1][i] = -T.detaeta[i] / (b * b);
                Bc[2][i] = -2 * T.dxieta[i] / (a * b);
            }
            for (int i = 0; i < 12; ++i)
                for (int j = 0; j < 12; ++j)
                    for (int p = 0; p < 3; ++p)
                        for (int q = 0; q < 3; ++q)
                            Q[i][j] += gw[u] * gw[v] * a * b * Bc[p][i] * D[p][q] * Bc[q][j];
        }
    Block K(12);
    for (int i = 0; i < 12; ++i)
        for (int j = i; j < 12; ++j) {
            double v = 0.0;  // (C^-T Q C^-1)(i, j), written in both halves
            for (int p = 0; p < 12; ++p)
                for (int q = 0; q < 12; ++q)
                    v += C[p][12 + i] * Q[p][q] * C[q][12 + j];
            K(i, j) = K(j, i) = v;
        }
    return K;
}

// Nodes of ndln unknowns each, held or free, elements' blocks on them and
// loads. The free unknowns are numbered node after node in the order asked
// (by default the nodes' own), each node's in its own order.
class Structure {
public:
    explicit Structure(int ndln) : ndln_(ndln) {}

    int Node(std::array<double, 3> at)
    {
        at_.push_back(at);
        held_.resize(held_.size() + std::size_t(ndln_), false);
        load_.resize(load_.size() + std::size_t(ndln_), 0.0);
        return static_cast<int>(at_.size()) - 1;
    }
    int Nodes() const { return static_cast<int>(at_.size()); }
    int Ndln() const { return ndln_; }
    const double* At(int node) const { return at_[std::size_t(node)].data(); }
    void Hold(int node, int d) { held_[Dof(node, d)] = true; }
    void HoldAll(int node)
    {
        for (int d = 0; d < ndln_; ++d)
            Hold(node, d);
    }
    void Load(int node, int d, double f) { load_[Dof(node, d)] += f; }
    void ClearLoads() { std::fill(load_.begin(), load_.end(), 0.0); }

    // A block on the nodes given, `per` unknowns of the block per node: the
    // node's first ones.
    void Add(std::vector<int> nodes, int per, Block k)
    {
        std::vector<std::size_t> dofs;
        for (int n : nodes)
            for (int d = 0; d < per; ++d)
                dofs.push_back(Dof(n, d));
        elements_.push_back({std::move(dofs), std::move(k)});
    }
    void AddBar(double EA, int a, int b, int dim) { Add({a, b}, dim, Bar(EA, At(a), At(b), dim)); }
    void AddBeam(double E, double A, double I, int a, int b) { Add({a, b}, 3, Beam(E, A, I, At(a), At(b))); }

    // The equation (0-based) of each unknown, node * ndln + d, or -1 when
    // held, the nodes taken in `order` (empty: their own).
    std::vector<int> Equations(const std::vector<int>& order = {}) const
    {
        std::vector<int> nodes = order;
        if (nodes.empty()) {
            nodes.resize(at_.size());
            std::iota(nodes.begin(), nodes.end(), 0);
        }
        std::vector<int> eq(held_.size(), -1);
        int n = 0;
        for (int node : nodes)
            for (int d = 0; d < ndln_; ++d)
                if (!held_[Dof(node, d)])
                    eq[Dof(node, d)] = n++;
        return eq;
    }

    // [K | F] in that numbering.
    matrice System(const std::vector<int>& order = {}) const
    {
        matrice A;
        A.imatrice(Count(order), Count(order) + 1);
        Assemble(A, order);
        return A;
    }

    // The free unknowns.
    int Count(const std::vector<int>& order = {}) const
    {
        const std::vector<int> eq = Equations(order);
        return static_cast<int>(std::count_if(eq.begin(), eq.end(), [](int e) { return e >= 0; }));
    }

    // Per equation in that numbering, the first and last equation its row
    // couples to.
    std::vector<std::pair<std::ptrdiff_t, std::ptrdiff_t>> Pattern(const std::vector<int>& order = {}) const
    {
        const std::vector<int> eq = Equations(order);
        std::vector<std::pair<std::ptrdiff_t, std::ptrdiff_t>> pattern;
        for (int e : eq)
            if (e >= 0)
                pattern.push_back({e, e});
        for (const auto& element : elements_)
            for (std::size_t i : element.dofs)
                for (std::size_t j : element.dofs)
                    if (const int r = eq[i], c = eq[j]; r >= 0 && c >= 0) {
                        auto& [first, last] = pattern[std::size_t(r)];
                        first = std::min<std::ptrdiff_t>(first, c);
                        last = std::max<std::ptrdiff_t>(last, c);
                    }
        return pattern;
    }

    // [K | F] in that numbering added into a zero system (a matrice or the
    // calculation's profile storage) of as many equations.
    template <class System>
    void Assemble(System& m, const std::vector<int>& order = {}) const
    {
        const std::vector<int> eq = Equations(order);
        const int n = Count(order);
        for (const auto& [dofs, k] : elements_)
            for (std::size_t i = 0; i < dofs.size(); ++i)
                for (std::size_t j = 0; j < dofs.size(); ++j)
                    if (const int r = eq[dofs[i]], c = eq[dofs[j]]; r >= 0 && c >= 0)
                        m.Add(r + 1, c + 1, k(int(i), int(j)));
        for (std::size_t u = 0; u < eq.size(); ++u)
            if (eq[u] >= 0)
                m.Add(eq[u] + 1, n + 1, load_[u]);
    }

    // A motion given per unknown (node * ndln + d) read in that numbering:
    // the free unknowns' part.
    std::vector<double> Free(const std::vector<double>& perUnknown, const std::vector<int>& order = {}) const
    {
        const std::vector<int> eq = Equations(order);
        std::vector<double> w;
        for (std::size_t u = 0; u < eq.size(); ++u)
            if (eq[u] >= 0) {
                w.resize(std::max(w.size(), std::size_t(eq[u]) + 1));
                w[std::size_t(eq[u])] = perUnknown[u];
            }
        return w;
    }

private:
    std::size_t Dof(int node, int d) const { return std::size_t(node) * std::size_t(ndln_) + std::size_t(d); }

    struct Element {
        std::vector<std::size_t> dofs;
        Block k;
    };
    int ndln_;
    std::vector<std::array<double, 3>> at_;
    std::vector<bool> held_;
    std::vector<double> load_;
    std::vector<Element> elements_;
};

} // namespace cases
