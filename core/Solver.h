#pragma once
// The solver with what the user sees of it (core/Solver.cpp).
#include "core/linear/Elimination.h"

#include <functional>

namespace elimination {

// The solver's Resolution on these rows, x in row order: the wait cursor
// while it runs; on a refused pivot the beep and "Few pivots are too small
// to solve the system.", x untouched. True when solved.
bool Resolve(SystemRows& rows, double* x);

// What the user sees of a solve of n equations: the wait cursor while
// solve() runs; when it answers false, the beep and the message. Answers
// what solve() answered.
bool Shown(Index n, const std::function<bool()>& solve);

} // namespace elimination
