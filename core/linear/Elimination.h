#pragma once
// The solver (Elimination.cpp) of a calculation's system [K | F] of n
// equations, K symmetric: its upper triangle eliminated row by row without
// row exchanges, each pivot its own unknown's. Row r holds columns r .. the
// last one its elimination can reach (Reach).
#include <cstddef>
#include <utility>
#include <vector>

namespace elimination {

using Index = std::ptrdiff_t;
using Spans = std::vector<std::pair<Index, Index>>;

struct SystemRows {
    Index n = 0;
    // row[r][c] is column c (r .. n-1) of row r, for the columns its storage
    // holds; *load[r] is its load (column n + 1).
    std::vector<double*> row;
    std::vector<double*> load;
    // Per row, the columns [first, last) of K that may hold anything but +0.0.
    Spans written;
    // Per row, the first and last column its storage holds (left empty by
    // a dense system, which the plain loop alone solves: every row from its
    // diagonal to n-1).
    Spans stored;
};

// For a symmetric system whose row r holds non-zeros only in columns
// pattern[r].first .. pattern[r].second (0-based, inclusive), the columns
// [r, hi] of each row of its upper triangle that its elimination can write:
// step k writes the rows up to its own last column, over those columns.
Spans Reach(Spans pattern);

// Bytes of the elimination's own work space for a system stored over reach
// (as Reach gives it).
std::size_t WorkBytes(const Spans& reach);

// The elimination and the back substitution, x in row order, every row's
// storage given (stored); false when a pivot or the solution was refused
// (PivotRule.h), or the system holds a value that is not finite (x then may
// be written). A -0.0 is read as +0.0.
bool Solve(SystemRows& rows, double* x);

} // namespace elimination
