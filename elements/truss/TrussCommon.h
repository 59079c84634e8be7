#pragma once
// What the 2-D and 3-D bar models do alike: example tables, table titles,
// calculation tables with self-weight, checks, the axial stiffness, the bar
// end values and the result tables. Each function works on the model it is
// given and differs between the two models only through NDIM and NDLN.
#include "core/ElemFin.h"
#include "core/TableBuild.h"

#include <cmath>

namespace truss {

// Counts, material defaults, user and calculation tables, result table and
// matrices of a new model (NDIM, NNEL and NDLN already set). Each example
// element names its two nodes; it takes the model's material and section.
void MakeModel(ElemFin& m, ExampleTables ex);

// Titles, widths and formats of the node, element, point-load and support
// tables for the current units and digits.
void TitleUserTables(ElemFin& m);

// A bar has a usable length when it is finite and above zero; any other bar
// gets no stiffness and no rotation, so it yields zeros, never NaN.
inline bool IsBarLength(double L) { return L > 0.0 && std::isfinite(L); }

void ConstDonnees(ElemFin& m);
bool VerifDDL(ElemFin& m);
bool VerifCarac(ElemFin& m);

// cVKE := the axial stiffness E A / L of bar e in local axes.
void ConstKe(ElemFin& m, Int32 e, double L);

// End values of a bar in r[]: `slotsPerNode` entries per node, 3 (2-D) or 6
// (3-D), of which the first NDLN are used and the rest 0.0.
// cVEE := the global displacements of nodes n1 and n2 in the last solution.
void GatherEnds(ElemFin& m, Int32 n1, Int32 n2);
// cVEE := the end values held in r.
void LoadEnds(ElemFin& m, const double* r, Int32 slotsPerNode);
// r := A cVEE, end by end.
void WriteEnds(ElemFin& m, matrice& A, double* r, Int32 slotsPerNode);

// Result tables: displacements of `rows` nodes, stresses of `rows` elements
// in a column `width` pixels wide, reactions of every calculation support row.
void Deplacements(ElemFin& m, Int32 rows);
void Contraintes(ElemFin& m, Int32 rows, Int32 width);
void Reactions(ElemFin& m);

// Stress and von Mises value of bar e into r; the length slot follows the
// two nodes.
void ContElem(ElemFin& m, Int32 e, double* r, Int32 slotsPerNode);

} // namespace truss
