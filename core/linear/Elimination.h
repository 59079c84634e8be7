#pragma once
// The Gaussian solver (Elimination.cpp) on the rows of an augmented system
// [K | F] of n equations, wherever they are stored: a dense matrice holds
// every column of every row; a profile holds each row only over the columns
// the elimination can reach (Reach).
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace elimination {

using Index = std::ptrdiff_t;
using Spans = std::vector<std::pair<Index, Index>>;

struct SystemRows {
    Index n = 0;
    // row[r][c] is column c (0 .. n-1) of row r, for the columns its storage
    // holds; *load[r] is its load (column n + 1).
    std::vector<double*> row;
    std::vector<double*> load;
    // Per row, the columns [first, last) of K that may hold anything but +0.0.
    Spans written;
    // Per row, the first and last column its storage holds (empty: every
    // row all).
    Spans stored;
    // Makes every row hold every column, row pointers updated, when the
    // elimination has to read and write them all (a -0.0 or a value that is
    // not finite); empty when the rows already do.
    std::function<void()> widen;
};

// For a system whose row r holds non-zeros of K only in columns
// pattern[r].first .. pattern[r].second (0-based, inclusive), the columns
// [lo, hi] of each row that the elimination, row exchanges included, can
// read or write as long as the matrix holds no -0.0 and no value that is
// not finite.
Spans Reach(Spans pattern);

// Bytes of the elimination's own work space for a system stored over reach
// (as Reach gives it).
std::size_t WorkBytes(const Spans& reach);

// The elimination and the back substitution, x in row order; false, x
// untouched, when a pivot was refused.
bool Solve(SystemRows& rows, double* x);
// The forward elimination alone; true when every pivot was accepted.
bool Triangulate(SystemRows& rows);

} // namespace elimination
