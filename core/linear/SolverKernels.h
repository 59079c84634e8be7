// The solver's inner loops on rows and panel columns (Elimination.cpp):
// each operation on an element is rounded as written, so that the results
// are the same to the bit whatever vector width they run in
// (core/linear/KernelWidth.h).
#pragma once

#include "core/linear/Elimination.h"

#include <cstdint>
#include <cstring>

namespace elimination::kernels {

constexpr int kTileRows = 6;  // rows of a tile in UpdateRows

// f[i] := a[i] / pivot for i in [0, len).
void Divide(double* __restrict f, const double* __restrict a, double pivot, Index len);

// One step on a row: y[j] := y[j] - f * u[j] for j in [0, len).
void SubtractMultiple(double* __restrict y, const double* __restrict u, double f, Index len);

// The delayed part of a panel: for every listed row i and every column in
// [c0, c1) that it holds (from[i] <= c < to[i]; every one when from is
// null), the steps 0 .. steps-1 in order, with the multipliers of the row
// (fRows[i][t * fs]) and the pivot rows u[t].
void UpdateRows(double* const* rows, const double* const* fRows, Index fs, Index count, const double* const* u,
                Index steps, Index c0, Index c1, const Index* from = nullptr, const Index* to = nullptr);

// s := +0.0, then s := s + row[j] * x[j] for j in [0, len) in order, x all
// finite. A term whose row[j] is a zero adds a zero, which leaves s as it is
// (s is never -0.0): where the machine can gather the others at once, they
// alone are summed. Meanwhile next[0 .. nextLen-1], read after, is fetched.
// products holds len + 8 doubles.
double SumOfProducts(const double* row, const double* x, Index len, const double* next, Index nextLen,
                     double* products);

// A -0.0 or a value that is not finite.
inline bool Special(double v)
{
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b == 0x8000000000000000u || (b & 0x7ff0000000000000u) == 0x7ff0000000000000u;
}

struct RowScan {
    Index last;    // the last non-zero, -1 when none
    bool special;  // a -0.0 or a value that is not finite
};

// Columns c0 .. c1-1 of a row in one pass.
RowScan ScanRow(const double* row, Index c0, Index c1);

} // namespace elimination::kernels
