#pragma once
// The Gaussian elimination with partial pivoting, written plainly, on an
// augmented system [A | b] whose rows hold every column: the rule every
// result of the solver (Elimination.cpp) equals to the bit. Step k = 0 .. n-1:
//
//   p     := the first row i >= k of largest |A(i,k)|; rows k and p trade
//            columns k .. n-1 and their loads b;
//   pivot := A(k,k); the elimination stops at a pivot the rule
//            (PivotRule.h) refuses;
//   for i = k+1 .. n-1:  f := A(i,k) / pivot;
//                        A(i,j) := A(i,j) - f * A(k,j) for j = k .. n-1;
//                        b(i) := b(i) - f * b(k);
//
// then x(i) := (b(i) - s) / A(i,i) for i = n-1 .. 0, where s := 0 and
// s := s + A(i,j) * x(j) for j = i+1 .. n-1 in order. Every operation is
// rounded as written (the file is compiled without fused multiply-add).
#include "core/linear/Elimination.h"

namespace elimination {

// The steps on rows that hold every column (stored empty); answers the step
// whose pivot was refused, n when none was. With floorOnly, only a pivot
// under kPivotFloor or not finite is refused.
Index EliminatePlainly(SystemRows& rows, bool floorOnly = false);

// The back substitution after a whole elimination.
void SubstitutePlainly(const SystemRows& rows, double* x);

} // namespace elimination
