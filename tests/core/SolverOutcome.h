#pragma once
// What a solve of [K | F] leaves, by the plain loop (the reference) or by
// the calculation's solver on its profile storage, for the solver's tests:
// the answer, the reduced system, X and the user interface's log.
#include "support/PlainResolution.h"
#include "support/RecordingUi.h"

#include "core/ProfileSystem.h"
#include "core/SolverStiffness.h"
#include "core/linear/Elimination.h"
#include "core/linear/Workers.h"
#include "core/matrice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace solvertest {

inline const std::string kWait = "cursor:wait";
inline const std::string kArrow = "cursor:arrow";
inline const std::string kMsg = "message:Few pivots are too small to solve the system.";
inline const std::vector<std::string> kSolved = {kWait, kArrow};
inline const std::vector<std::string> kRefused = {kWait, kArrow, "beep", kMsg};
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kSentinel = 7.25;  // X before the solve

inline matrice Make(int rows, int cols, const std::vector<double>& cells)
{
    matrice m;
    m.imatrice(rows, cols);
    for (std::size_t k = 0; k < cells.size(); ++k)
        m.Data()[k] = cells[k];
    return m;
}

inline std::vector<double> Cells(matrice& m)
{
    return {m.Data(), m.Data() + std::size_t(m.NbLignes) * std::size_t(m.NbColonnes)};
}

// Bit for bit, but a NaN matches any NaN: the sign and payload of a NaN are
// left open by the language, and gcc and clang make different ones from
// the same expression.
inline bool SameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (std::isnan(a[k]) && std::isnan(b[k]))
            continue;
        if (std::memcmp(&a[k], &b[k], sizeof(double)) != 0)
            return false;
    }
    return true;
}

inline bool AllFinite(const std::vector<double>& v)
{
    return std::all_of(v.begin(), v.end(), [](double d) { return std::isfinite(d); });
}

struct Outcome {
    bool solved = false;
    std::vector<double> a, x;      // a: the system as read back, every cell below the diagonal its mirror's
    std::vector<std::string> log;  // repeated cursor settings collapsed
};

inline std::vector<std::string> Collapsed(const std::vector<std::string>& log)
{
    std::vector<std::string> out;
    for (const auto& line : log)
        if (out.empty() || out.back() != line)
            out.push_back(line);
    return out;
}

// The upper triangle of A solved by the plain loop, each row over the
// columns of stored (empty: the whole row).
inline Outcome SolvePlainly(const matrice& input, elimination::Spans stored = {})
{
    matrice A = input;
    const int n = A.NbLignes;
    matrice X = Make(n, 1, std::vector<double>(std::size_t(n), kSentinel));
    RecordingUi ui;
    const bool solved = elimination::PlainResolution(A, X, std::move(stored));
    Outcome o{solved, {}, Cells(X), Collapsed(ui.log)};
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n + 1; ++j)
            o.a.push_back(j <= n && j < i ? A.At(j, i) : A.At(i, j));
    return o;
}

// Per row of A stored in the order place, its first and last column holding
// anything but +0.0.
inline elimination::Spans Pattern(const matrice& A, const std::vector<Int32>& place)
{
    const int n = A.NbLignes;
    elimination::Spans pattern(static_cast<std::size_t>(n), {n, -1});
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (A.At(i + 1, j + 1) != 0.0 || std::signbit(A.At(i + 1, j + 1))) {
                auto& [first, last] = pattern[static_cast<std::size_t>(place[std::size_t(i)])];
                first = std::min<elimination::Index>(first, place[std::size_t(j)]);
                last = std::max<elimination::Index>(last, place[std::size_t(j)]);
            }
    return pattern;
}

// A stored in a profile in the order place (its upper part there), its rows
// sized over reach (by default what the elimination of its non-zeros
// reaches), and solved.
inline Outcome SolveProfile(const matrice& A, const std::vector<Int32>& place, elimination::Spans reach = {})
{
    const int n = A.NbLignes;
    ProfileSystem P;
    P.Size(place, reach.empty() ? elimination::Reach(Pattern(A, place)) : reach);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n + 1; ++j)
            if (const double v = A.At(i, j); v != 0.0 || std::signbit(v))
                P.Put(i, j, v);
    matrice X = Make(n, 1, std::vector<double>(std::size_t(n), kSentinel));
    RecordingUi ui;
    const bool solved = P.Resolution(X);
    Outcome o{solved, {}, Cells(X), Collapsed(ui.log)};
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n + 1; ++j)
            o.a.push_back(P.Get(i, j));
    return o;
}

// The places of n equations: in their order (seed 0) or shuffled.
inline std::vector<Int32> Order(int n, std::uint64_t seed)
{
    std::vector<Int32> place(static_cast<std::size_t>(n));
    std::iota(place.begin(), place.end(), 0);
    cases::Rng rng(seed);
    for (int i = n - 1; i > 0 && seed != 0; --i)
        std::swap(place[static_cast<std::size_t>(i)], place[static_cast<std::size_t>(rng.Int(0, i))]);
    return place;
}

// The system A with equation e + 1 stored at place[e]: B(place[i], place[j]) = A(i, j).
inline matrice Permuted(const matrice& A, const std::vector<Int32>& place)
{
    const int n = A.NbLignes;
    matrice B;
    B.imatrice(n, n + 1);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            B.At(place[std::size_t(i)] + 1, place[std::size_t(j)] + 1) = A.At(i + 1, j + 1);
        B.At(place[std::size_t(i)] + 1, n + 1) = A.At(i + 1, n + 1);
    }
    return B;
}

// What the plain loop left in B (A in the order place), read back in the
// order of A's equations.
inline Outcome InEquationOrder(const Outcome& b, const std::vector<Int32>& place)
{
    const std::size_t n = place.size();
    Outcome o{b.solved, std::vector<double>(n * (n + 1)), std::vector<double>(n), b.log};
    for (std::size_t i = 0; i < n; ++i) {
        const auto p = static_cast<std::size_t>(place[i]);
        for (std::size_t j = 0; j < n; ++j)
            o.a[i * (n + 1) + j] = b.a[p * (n + 1) + static_cast<std::size_t>(place[j])];
        o.a[i * (n + 1) + n] = b.a[p * (n + 1) + n];
        o.x[i] = b.x[p];
    }
    return o;
}

// One thread; every batch, however small, spread over 2, 3, 8 and 16
// threads; 8 and 17 threads from the size where they pay. 16 threads, two
// pieces each, fill a round of the team (workers::Team::kMostPieces); 17
// fill one of the workers alone too, as they take the rows below a panel
// while the calling thread looks ahead.
inline const std::vector<workers::Threading> kThreadings = {
    {1, 0}, {2, 0}, {3, 0}, {8, 0}, {16, 0}, {8, workers::Threading{}.minWork}, {17, workers::Threading{}.minWork}};

inline std::string Named(const workers::Threading& t)
{
    return std::to_string(t.threads) + " threads from " + std::to_string(t.minWork);
}

// The fast path left what the plain loop left: its answer, its log, X and,
// when solved, the reduced system (a refused one is left as it is at the
// refusal: nothing reads it).
inline void ExpectSame(const Outcome& fast, const Outcome& reference)
{
    EXPECT_EQ(fast.solved, reference.solved);
    if (reference.solved) {
        EXPECT_TRUE(SameBits(fast.a, reference.a)) << "reduced matrix differs";
    }
    EXPECT_TRUE(SameBits(fast.x, reference.x)) << "solution differs";
    EXPECT_EQ(fast.log, reference.log);
}

} // namespace solvertest
