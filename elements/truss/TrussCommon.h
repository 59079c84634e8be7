#pragma once
// What the 2-D and 3-D bar models do alike: example tables, table titles,
// calculation tables with self-weight, checks, the axial stiffness and the
// result tables. Each function works on the model it is given and differs
// between the two models only through NDIM and NDLN.
#include "core/ElemFin.h"

#include <cmath>
#include <string>
#include <vector>

namespace truss {

// The example structure of a new model, one inner vector per table row.
struct Example {
    std::vector<std::vector<double>> nodes, bars, loads, supports;
};

// Counts, material defaults, user and calculation tables, result table and
// matrices of a new model (NDIM, NNEL and NDLN already set).
void MakeModel(ElemFin& m, const Example& ex);

// Titles, widths and formats of the node, element, point-load and support
// tables for the current units and digits.
void TitleUserTables(ElemFin& m);

// A bar has a usable length when it is finite and above zero; any other bar
// gets no stiffness and no rotation, so it yields zeros, never NaN.
inline bool IsBarLength(double L) { return L > 0.0 && std::isfinite(L); }

// Blocked degrees of freedom of the user support table, by the model's one
// rule (node in 1..NNTu, flag exactly 1.0, each counted once).

void ConstDonnees(ElemFin& m);
bool DimMatCalcul(ElemFin& m);
bool VerifDDL(ElemFin& m);
bool VerifCarac(ElemFin& m);

// cVKE := the axial stiffness E A / L of bar e in local axes.
void ConstKe(ElemFin& m, Int32 e, double L);

// Equation number of dof d of a node in the last numbering; 0 when the node
// or the dof lies outside it (data edited since), without a beep.
Int32 Equation(ElemFin& m, Int32 node, Int32 d);
// Displacement of dof d of a node from the last solution; 0.0 when blocked
// or outside the numbering.
double Displacement(ElemFin& m, Int32 node, Int32 d);

// Makes sure a work matrix has the given size (its contents are overwritten
// by every caller anyway).
void Ensure(matrice& a, Int32 rows, Int32 cols);

// Result tables: displacements of `rows` nodes, stresses of `rows` elements
// in a column `width` pixels wide, reactions of every calculation support row.
void Deplacements(ElemFin& m, Int32 rows);
void Contraintes(ElemFin& m, Int32 rows, Int32 width);
void Reactions(ElemFin& m);

// Stress and von Mises value of bar e into r; `slotsPerNode` is 3 (2-D) or 6
// (3-D), the length slot follows the two nodes.
void ContElem(ElemFin& m, Int32 e, double* r, Int32 slotsPerNode);

// Rows of a table that a count may address: the count, but never below 0 nor
// beyond the rows the table holds.
Int32 Rows(Int32 count, const cArray& t);

} // namespace truss
