// The solver's inner loops. Each is written once, as a template on the
// number of lanes L of its vectors, and compiled in one version per width
// (QND_KERNELS below): plain (the SSE2 of every x86-64, L = 2), AVX2
// (x86-64-v3, L = 4) and AVX-512 (x86-64-v4, L = 8). The width is chosen
// once (KernelWidth.h) and its table serves every call. The file is
// compiled with -ffp-contract=off, as the solver: every operation is
// rounded as written, so each element receives the same operations, to the
// bit, whatever the width.
#include "core/linear/SolverKernels.h"

#include "core/linear/KernelWidth.h"

#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace elimination::kernels {

namespace {

#define QND_INLINE inline __attribute__((always_inline))

// f[i] := a[i] / pivot for i in [0, len).
QND_INLINE void DivideOf(double* __restrict f, const double* __restrict a, double pivot, Index len)
{
    for (Index i = 0; i < len; ++i)
        f[i] = a[i] / pivot;
}

typedef double Vec2 __attribute__((vector_size(16), aligned(8), may_alias));
typedef double Vec4 __attribute__((vector_size(32), aligned(8), may_alias));
typedef double Vec8 __attribute__((vector_size(64), aligned(8), may_alias));
template <int L>
struct Lanes;
template <>
struct Lanes<2> {
    using Vec = Vec2;
};
template <>
struct Lanes<4> {
    using Vec = Vec4;
};
template <>
struct Lanes<8> {
    using Vec = Vec8;
};
template <int L>
using Vec = typename Lanes<L>::Vec;

// R rows x V vectors of L columns from column c: for each step t in order,
// a(r, c..) := a(r, c..) - f(r, t) * u(t, c..), f(r, t) at f[r][t * fs].
template <int R, int V, int L>
QND_INLINE void Tile(double* const* rows, const double* const* f, Index fs,
                                                 const double* const* u, Index steps, Index c)
{
    Vec<L> acc[R][V];
    for (int r = 0; r < R; ++r)
        for (int v = 0; v < V; ++v)
            acc[r][v] = *reinterpret_cast<const Vec<L>*>(rows[r] + c + v * L);
    for (Index t = 0; t < steps; ++t) {
        Vec<L> x[V];
        for (int v = 0; v < V; ++v)
            x[v] = *reinterpret_cast<const Vec<L>*>(u[t] + c + v * L);
        for (int r = 0; r < R; ++r) {
            const double m = f[r][t * fs];
            for (int v = 0; v < V; ++v)
                acc[r][v] = acc[r][v] - m * x[v];
        }
    }
    for (int r = 0; r < R; ++r)
        for (int v = 0; v < V; ++v)
            *reinterpret_cast<Vec<L>*>(rows[r] + c + v * L) = acc[r][v];
}

// Tiles of two vectors of L columns, then of one, then single columns.
template <int R, int L>
QND_INLINE void Strip(double* const* rows, const double* const* f, Index fs,
                                                  const double* const* u, Index steps, Index c0, Index c1)
{
    Index c = c0;
    for (; c + 2 * L <= c1; c += 2 * L)
        Tile<R, 2, L>(rows, f, fs, u, steps, c);
    for (; c + L <= c1; c += L)
        Tile<R, 1, L>(rows, f, fs, u, steps, c);
    for (; c < c1; ++c)
        for (int r = 0; r < R; ++r) {
            double x = rows[r][c];
            for (Index t = 0; t < steps; ++t)
                x = x - f[r][t * fs] * u[t][c];
            rows[r][c] = x;
        }
}

// The delayed part of a panel: for every listed row i and every column in
// [c0, c1) it holds (from[i] <= c < to[i]), the steps 0 .. steps-1 in order,
// with the multipliers of the row (fRows[i][t * fs]) and the pivot rows
// u[t]. Columns go in chunks so that the chunk of the pivot rows stays in
// cache while the rows stream past it; in a chunk, the columns all the rows
// of a tile hold go by tiles, the others row by row.
template <int L>
QND_INLINE void UpdateRowsOf(double* const* rows, const double* const* fRows, Index fs, Index count,
                             const double* const* u, Index steps, Index c0, Index c1, const Index* from,
                             const Index* to)
{
    constexpr Index kChunk = 256;
    constexpr int R = kTileRows;
    const auto first = [&](Index i) { return from != nullptr ? std::max(from[i], c0) : c0; };
    const auto end = [&](Index i) { return to != nullptr ? std::min(to[i], c1) : c1; };
    for (Index cc = c0; cc < c1; cc += kChunk) {
        const Index ce = std::min(cc + kChunk, c1);
        // In a narrow update (a narrow band right of a panel) the next
        // tile's rows, last written by another thread or never since the
        // system was assembled, are asked for while this one is computed:
        // their first two lines.
        const bool ask = ce - cc <= 4 * L;
        for (Index i = 0; i < count; i += R) {
            const Index rowsOf = std::min<Index>(R, count - i);
            if (ask)
                for (Index r = i + R; r < std::min(i + 2 * R, count); ++r) {
                    __builtin_prefetch(rows[r] + std::max(first(r), cc), 1);
                    if (ce - cc > 8)
                        __builtin_prefetch(rows[r] + std::max(first(r), cc) + 8, 1);
                }
            Index cs = cc, cz = ce;
            for (Index r = i; r < i + rowsOf; ++r) {
                cs = std::max(cs, first(r));
                cz = std::min(cz, end(r));
            }
            cs = std::min(cs, ce);
            cz = std::max(cz, cs);
            for (Index r = i; r < i + rowsOf; ++r) {
                const Index a = std::max(cc, first(r)), b = std::min(ce, end(r));
                if (a < std::min(cs, b))
                    Strip<1, L>(rows + r, fRows + r, fs, u, steps, a, std::min(cs, b));
                if (std::max(cz, a) < b)
                    Strip<1, L>(rows + r, fRows + r, fs, u, steps, std::max(cz, a), b);
            }
            if (cs < cz) {
                if (rowsOf == R)
                    Strip<R, L>(rows + i, fRows + i, fs, u, steps, cs, cz);
                else
                    for (Index r = i; r < i + rowsOf; ++r)
                        Strip<1, L>(rows + r, fRows + r, fs, u, steps, cs, cz);
            }
        }
    }
}

// y[j] := y[j] - f * u[j] for j in [0, len).
template <int L>
QND_INLINE void SubtractMultipleOf(double* __restrict y, const double* __restrict u, double f, Index len)
{
    Index j = 0;
    for (; j + L <= len; j += L)
        *reinterpret_cast<Vec<L>*>(y + j) =
            *reinterpret_cast<const Vec<L>*>(y + j) - f * *reinterpret_cast<const Vec<L>*>(u + j);
    for (; j < len; ++j)
        y[j] = y[j] - f * u[j];
}

// Asks for next[from .. nextLen-1], a cache line (8 cells) at a time.
QND_INLINE void FetchRest(const double* next, Index from, Index nextLen)
{
    for (Index p = from; p < nextLen; p += 8)
        __builtin_prefetch(next + p);
}

// Every term in, eight at a time between two lines asked for.
QND_INLINE double SumOf(const double* row, const double* x, Index len, const double* next, Index nextLen, double*)
{
    double s = 0.0;
    Index j = 0;
    for (; j + 8 <= len; j += 8) {
        if (j < nextLen)
            __builtin_prefetch(next + j);
        for (Index t = j; t < j + 8; ++t)
            s = s + row[t] * x[t];
    }
    FetchRest(next, j, nextLen);
    for (; j < len; ++j)
        s = s + row[j] * x[j];
    return s;
}

typedef unsigned long long Bits8 __attribute__((vector_size(64)));

// One pass over columns c0 .. c1-1 of a row. The row holds +0.0 elsewhere,
// which changes neither the extent nor what is special.
QND_INLINE RowScan ScanRowOf(const double* row, Index c0, Index c1)
{
    constexpr unsigned long long kSign = 0x8000000000000000u, kExp = 0x7ff0000000000000u;
    Bits8 special = {};
    Bits8 index = {0, 1, 2, 3, 4, 5, 6, 7};
    index += static_cast<unsigned long long>(c0);
    Bits8 lastNz = ~Bits8{};  // all ones, -1, while a lane met no non-zero
    Index c = c0;
    for (; c + 8 <= c1; c += 8, index += 8) {
        Bits8 b;
        std::memcpy(&b, row + c, sizeof b);
        const Bits8 magnitude = b & ~kSign;
        // Tests for zero are done with bit operations: (x | -x) has its top bit
        // set exactly when x is not zero (a vector compare would be lowered
        // lane by lane on some targets).
        const Bits8 negZero = b ^ kSign, maxExp = (b & kExp) ^ kExp;  // zero for -0.0, for inf / NaN
        special |= ~((negZero | (0 - negZero)) & (maxExp | (0 - maxExp)));
        const Bits8 nz = 0 - ((magnitude | (0 - magnitude)) >> 63);  // all ones where non-zero (NaN included)
        lastNz = (index & nz) | (lastNz & ~nz);
    }
    bool odd = false;
    Index last = -1;
    for (int k = 0; k < 8; ++k) {
        odd = odd || (special[k] >> 63) != 0;
        last = std::max(last, static_cast<Index>(lastNz[k]));
    }
    for (; c < c1; ++c) {
        const double v = row[c];
        odd = odd || Special(v);
        if (v != 0.0)
            last = c;
    }
    return {last, odd};
}

// The kernels of one width.
struct Table {
    void (*divide)(double* __restrict, const double* __restrict, double, Index);
    void (*subtractMultiple)(double* __restrict, const double* __restrict, double, Index);
    void (*updateRows)(double* const*, const double* const*, Index, Index, const double* const*, Index, Index, Index,
                       const Index*, const Index*);
    double (*sumOfProducts)(const double*, const double*, Index, const double*, Index, double*);
    RowScan (*scanRow)(const double*, Index, Index);
};

// Every kernel at L lanes, compiled for the target given, and their table.
#define QND_KERNELS(Target, L, Sum)                                                                                  \
    Target void Divide(double* __restrict f, const double* __restrict a, double pivot, Index len)                   \
    {                                                                                                                \
        DivideOf(f, a, pivot, len);                                                                                  \
    }                                                                                                                \
    Target void SubtractMultiple(double* __restrict y, const double* __restrict u, double f, Index len)             \
    {                                                                                                                \
        SubtractMultipleOf<L>(y, u, f, len);                                                                         \
    }                                                                                                                \
    Target void UpdateRows(double* const* rows, const double* const* fRows, Index fs, Index count,                  \
                           const double* const* u, Index steps, Index c0, Index c1, const Index* from,               \
                           const Index* to)                                                                          \
    {                                                                                                                \
        UpdateRowsOf<L>(rows, fRows, fs, count, u, steps, c0, c1, from, to);                                         \
    }                                                                                                                \
    Target double SumOfProducts(const double* row, const double* x, Index len, const double* next, Index nextLen,  \
                                double* products)                                                                    \
    {                                                                                                                \
        return Sum(row, x, len, next, nextLen, products);                                                           \
    }                                                                                                                \
    Target RowScan ScanRow(const double* row, Index c0, Index c1) { return ScanRowOf(row, c0, c1); }                \
    constexpr Table kTable{Divide, SubtractMultiple, UpdateRows, SumOfProducts, ScanRow};

namespace plain {
QND_KERNELS(, 2, SumOf)
} // namespace plain

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QND_WIDE_KERNELS
#define QND_AVX512 __attribute__((target("arch=x86-64-v4")))

// Eight products at a time, those of non-zeros packed together (a NaN is not
// a zero), then the chain of additions over them alone.
QND_AVX512 double SumOfNonZeros(const double* row, const double* x, Index len, const double* next, Index nextLen,
                                double* products)
{
    Index k = 0, j = 0;
    for (; j + 8 <= len; j += 8) {
        if (j < nextLen)
            __builtin_prefetch(next + j);
        const __m512d r = _mm512_loadu_pd(row + j);
        const __mmask8 kept = _mm512_cmp_pd_mask(r, _mm512_setzero_pd(), _CMP_NEQ_UQ);
        _mm512_storeu_pd(products + k, _mm512_maskz_compress_pd(kept, _mm512_mul_pd(r, _mm512_loadu_pd(x + j))));
        k += std::popcount(static_cast<unsigned>(kept));
    }
    FetchRest(next, j, nextLen);
    for (; j < len; ++j)
        if (row[j] != 0.0)
            products[k++] = row[j] * x[j];
    double s = 0.0;
    for (Index t = 0; t < k; ++t)
        s = s + products[t];
    return s;
}

namespace avx2 {
QND_KERNELS(__attribute__((target("arch=x86-64-v3"))), 4, SumOf)
} // namespace avx2

namespace avx512 {
QND_KERNELS(QND_AVX512, 8, SumOfNonZeros)
} // namespace avx512
#endif

const Table& Chosen()
{
    static const Table& table = [] () -> const Table& {
        switch (KernelWidth()) {
#ifdef QND_WIDE_KERNELS
        case Width::Avx512: return avx512::kTable;
        case Width::Avx2: return avx2::kTable;
#endif
        default: return plain::kTable;
        }
    }();
    return table;
}

} // namespace

void Divide(double* __restrict f, const double* __restrict a, double pivot, Index len)
{
    Chosen().divide(f, a, pivot, len);
}

void SubtractMultiple(double* __restrict y, const double* __restrict u, double f, Index len)
{
    Chosen().subtractMultiple(y, u, f, len);
}

void UpdateRows(double* const* rows, const double* const* fRows, Index fs, Index count, const double* const* u,
                Index steps, Index c0, Index c1, const Index* from, const Index* to)
{
    Chosen().updateRows(rows, fRows, fs, count, u, steps, c0, c1, from, to);
}

double SumOfProducts(const double* row, const double* x, Index len, const double* next, Index nextLen,
                     double* products)
{
    return Chosen().sumOfProducts(row, x, len, next, nextLen, products);
}

RowScan ScanRow(const double* row, Index c0, Index c1)
{
    return Chosen().scanRow(row, c0, c1);
}

} // namespace elimination::kernels
