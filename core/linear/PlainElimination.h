#pragma once
// The elimination of a symmetric system written plainly, on the upper
// triangle of [A | b], without row exchanges: the rule every result of the
// solver (Elimination.cpp) equals to the bit. A -0.0 is first read as +0.0
// and a system that holds a value that is not finite is refused at step 0.
// Step k = 0 .. n-1:
//
//   pivot := A(k,k); the elimination stops at a pivot the rule
//            (PivotRule.h) refuses;
//   for i = k+1 .. n-1:  f := A(k,i) / pivot;
//                        A(i,j) := A(i,j) - f * A(k,j) for j = i .. n-1;
//                        b(i) := b(i) - f * b(k);
//
// then x(i) := (b(i) - s) / A(i,i) for i = n-1 .. 0, where s := 0 and
// s := s + A(i,j) * x(j) for j = i+1 .. n-1 in order, and x is judged by
// the rule (SolutionAccepted) against the diagonal and loads before
// elimination. Every operation is rounded as written (the file is compiled
// without fused multiply-add). Cells right of what a row stores are +0.0
// and stay so.
#include "core/linear/Elimination.h"

namespace elimination {

// The steps; answers the step whose pivot was refused, n when none was.
Index EliminatePlainly(SystemRows& rows);

// The back substitution after a whole elimination.
void SubstitutePlainly(const SystemRows& rows, double* x);

// All of it: false when a pivot or x was refused (x then may be written).
bool SolvePlainly(SystemRows& rows, double* x);

} // namespace elimination
