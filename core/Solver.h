#pragma once
// The solver with what the user sees of it (core/Solver.cpp).
#include "core/linear/Elimination.h"

class matrice;

namespace elimination {

// The solver's Resolution on these rows, x in row order: the wait cursor
// while it runs; on a refused pivot the beep and "Few pivots are too small
// to solve the system.", x untouched. True when solved.
bool Resolve(SystemRows& rows, double* x);

// The upper triangle of a dense augmented system solved plainly
// (core/linear/PlainElimination.h), with the checks, cursor, beep and
// message of the calculation's solver: its reference.
bool PlainResolution(matrice& A, matrice& X);

} // namespace elimination
