#pragma once
// When the elimination refuses a pivot or a solution: the solver's rule
// (Elimination.cpp), and that of the plain loop it is held to.
//
// Step k's pivot is what is left of unknown k's stiffness once unknowns
// 0 .. k-1 are eliminated. A mechanism leaves only round-off there, and how
// much depends on the numbering: measured against the pivot's own diagonal,
// that of a part turning about one node reaches 2e-8 where a valid slender
// truss leaves 1.5e-9. So a pivot whose magnitude is at most kSmallPivot
// of its diagonal is judged against the motion it stands for: w, w[k] = 1,
// moving unknowns 0 .. k while every row eliminated before stays in balance
// (the sum over j of U(i, j) w[j] is zero for i < k) and the later unknowns
// are held. The pivot is the force that motion needs; over the motion's
// size, the sum of |A(i, i)| w[i]^2 (A before elimination), it is a
// Rayleigh quotient of the stiffness scaled to a unit diagonal: at least
// that matrix's smallest eigenvalue for a valid structure, whatever the
// numbering, the units and the lever arms, and round-off for a mechanism.
// docs/calculation.md gives both sides of the line (bench/PivotRatios.cpp).
//
// The bound holds because the pivot is unknown k's own: the equation
// ordering moves rows and columns alike and no rows are exchanged, so
// A(k, k) is unknown k's diagonal and a change of unit only scales each
// unknown, which leaves the ratio as it is.
//
// kPivotFloor alone is no ratio: it reads a pivot in the units given, so a
// valid structure soft enough in them to leave a pivot under it is refused
// in the numberings that leave one. bench/PivotRatios --floor: a braced 2-D
// truss of 40 equations given E = 1e-17 N/mm² is refused in two numberings
// of four, by a pivot of 9.57e-19 N/mm at 0.14 of its diagonal; the standing
// steel frames of the element tests, their forces times a factor, are
// refused in millimetres from a factor between 1e-19 and 1e-23. No unit the
// program offers comes near: those frames' least pivot, 1.56 N/mm, is
// 1.59e-4 ton/mm in the worst of its units, 14.20 decades over the floor.
#include "core/linear/Elimination.h"

#include <functional>

namespace elimination {

constexpr double kPivotFloor = 1e-18;      // below it, any pivot is refused
constexpr double kSmallPivot = 1e-4;       // of its diagonal, under which a pivot is judged by its motion
constexpr double kMechanismRatio = 1e-14;  // pivot over its motion's size, at or under which it is refused

// The rows eliminated before step k, as the rule reads them: rest(i, w) is
// the sum over j = i+1 .. k of U(i, j) * w[j], from +0.0 in increasing j
// (a zero term may be left out: w is finite); pivot(i) is U(i, i).
struct EliminatedRows {
    std::function<double(Index i, const double* w)> rest;
    std::function<double(Index i)> pivot;
};

// The size of the motion of step k's pivot: the sum of diagonal[i] *
// w[i]^2 from i = k down, w[i] = -rest(i, w) / pivot(i) written into w;
// the summing stops once the size is at least `enough` (a motion that
// overflows is infinite). diagonal[i] is |A(i, i)| before elimination.
double MotionSize(Index k, const double* diagonal, double* w, const EliminatedRows& rows, double enough);

// Whether step k's pivot is accepted: finite, and its magnitude at least
// kPivotFloor and above kSmallPivot of its diagonal or above
// kMechanismRatio of the size of its motion; its sign is not read. w holds
// k + 1 doubles of work space.
bool PivotAccepted(double pivot, Index k, const double* diagonal, double* w, const EliminatedRows& rows);

// Whether the solution x of a system whose diagonal and loads were
// diagonal[i] (as |A(i, i)|) and force[i] before elimination stands for a
// structure that holds: the sum of force[i] x[i], the energy of x, over the
// sum of diagonal[i] x[i]^2, its size, is a Rayleigh quotient of the
// stiffness scaled to a unit diagonal as well, at least its smallest
// eigenvalue, whatever the numbering and the units; at or under
// kMechanismRatio x is refused. Both sums run in increasing i over x,
// force and diagonal each divided by a power of two near its largest
// magnitude, so that a sum the plain form would overflow or underflow is
// judged all the same. A solution of zeros, or one that is not finite
// (refused by the calculation), passes.
bool SolutionAccepted(Index n, const double* diagonal, const double* force, const double* x);

} // namespace elimination
