#pragma once
// The upper triangle of a dense augmented system solved plainly
// (core/linear/PlainElimination.h), with the checks, cursor, beep and
// message of the calculation's solver: the reference of its tests and of
// its benchmark.
#include "core/linear/Elimination.h"

class matrice;

namespace elimination {

// The rows of a dense n x (n + 1) matrix: row r from column 0, its load in
// column n; each row stored over the columns of stored (empty: to n - 1).
SystemRows DenseRows(matrice& m, Spans stored = {});

// A solved into X (n x 1) as the calculation's solver shows it: a beep
// alone when the shapes do not fit; X untouched when refused.
bool PlainResolution(matrice& A, matrice& X, Spans stored = {});

} // namespace elimination
