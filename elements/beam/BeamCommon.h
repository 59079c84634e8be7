#pragma once
// What the plane and the space frame share: the column layout of their user
// tables, the refinement of loaded beams into ten sub-elements, loads and
// supports in calculation numbering, the checks, the nodal result tables and
// the guarded reads of the last solution.
#include "core/ElemFin.h"

#include <string>
#include <vector>

class DocStream;

namespace beam {

struct BeamLayout {
    Int32 ndim;        // coordinates per node
    Int32 ndln;        // degrees of freedom per node
    Int32 colNodeMap;  // cCORGu: calculation node of the user node
    Int32 colSection;  // cCONECu: section area
    Int32 colSpecG;    // cCONECu: specific gravity
    Int32 colElemMap;  // cCONECu: +k single element k, -f sub-elements f..f+9
    Int32 lastCarac;   // cCONECu: columns 3..lastCarac may not be zero
    bool wholeFlags;   // support flags are kept as whole numbers

    Int32 Order() const { return 2 * ndln; }               // element degrees of freedom
    Int32 LengthSlot() const { return 2 * ndln; }          // r[] entry of the length
    Int32 Slots() const { return 2 * ndln + 1 + 2 * ndim; } // entries DpltElem writes
};

inline constexpr BeamLayout kPlane{2, 3, 3, 4, 7, 8, 6, true};
inline constexpr BeamLayout kSpace{3, 6, 4, 5, 11, 12, 10, false};

inline constexpr Int32 kSubElements = 10;

// ---- A new model ----

// The example structure, one inner vector per row; a row shorter than its
// table leaves the rest at 0.0.
struct Example {
    std::vector<std::vector<double>> nodes, elements, loads, supports;
};
// Everything iElemFin makes after the type code, title and sizes: counts,
// material defaults, tables, result table and matrices.
void MakeModel(ElemFin& m, const BeamLayout& L, const Example& ex);
// Rewinds, reads the document, gives a document older than version 200 the
// distributed-load table of a new model, then titles the tables.
bool GetFrom(ElemFin& m, const BeamLayout& L, DocStream& s);
// The distributed-load table of a new model, without rows.
cArrayRef NewDistributedLoads(const BeamLayout& L);

// ---- Presentation ----

// Format strings of the four pairs the beam tables use.
struct Formats {
    std::string head;   // (E, 0)
    std::string number; // (E + 4, 0)
    std::string value;  // (E, D)
    std::string moment; // (E + 4, D)
};
Formats CurrentFormats();

// Rows of a user table that a count may address: never beyond the table.
Int32 Rows(Int32 count, const cArray& t);

// ---- Calculation tables (run inside DimMatCalcul) ----

void ClearMappings(ElemFin& m, const BeamLayout& L);
void ResetCalculationTables(ElemFin& m, const BeamLayout& L);
void MarkLoadedBeams(ElemFin& m, const BeamLayout& L);
// Distributed-load intensities of the row k names (all zero for k == 0).
void LoadOf(ElemFin& m, const BeamLayout& L, Int32 k, double q[3]);
Int32 CalculationNode(ElemFin& m, const BeamLayout& L, Int32 userNode);
void ConstElem(ElemFin& m, const BeamLayout& L, Int32 e);
void ConstElemDecomp(ElemFin& m, const BeamLayout& L, Int32 e, const double q[3], bool weight);
void AddFext(ElemFin& m, const BeamLayout& L, Int32 node, const double* load);
void AddReac(ElemFin& m, const BeamLayout& L, Int32 node, const double* flags);
void ConstFext(ElemFin& m, const BeamLayout& L);
void ConstReac(ElemFin& m, const BeamLayout& L);
// The whole build: refinement of every loaded beam, then loads and supports.
void ConstDonnees(ElemFin& m, const BeamLayout& L);
// Mappings, calculation tables, work matrices, then the system; false when
// memory runs out.
bool DimMatCalcul(ElemFin& m, const BeamLayout& L);

// ---- Checks ----

bool VerifDDL(ElemFin& m, const BeamLayout& L);
bool VerifCarac(ElemFin& m, const BeamLayout& L);

// ---- Reads of the last solution, silent and zero where it holds nothing ----

// Calculation node of a user node; 0 when the last calculation gave it none.
Int32 MappedNode(ElemFin& m, const BeamLayout& L, Int32 userNode);
// Displacement of dof d of calculation node n; 0.0 when blocked or unknown.
double Solved(const ElemFin& m, const BeamLayout& L, Int32 n, Int32 d);
// Calculation element e exists with both its nodes.
bool ValidElement(ElemFin& m, Int32 e);
// First sub-element of a user element's mapping, or its single element:
// 0 when the mapping names nothing the last calculation built.
struct Mapping {
    Int32 first = 0;
    bool refined = false;
};
Mapping MappingOf(ElemFin& m, const BeamLayout& L, Int32 userElem);
void Zero(double* r, Int32 from, Int32 to);

// Direction of an element from node 1 to node 2 as the stiffness uses it.
struct Geometry {
    double x1[3] = {}, x2[3] = {};
    double d[3] = {};
    double L = 0.0;
};
Geometry GeometryOf(ElemFin& m, const BeamLayout& L, Int32 e);
// The element's global displacements, node 1 then node 2.
void GlobalDisplacements(ElemFin& m, const BeamLayout& L, Int32 e, double* D);
// r := Q (local displacements), then the length and the end coordinates.
void WriteEnds(const BeamLayout& L, const Geometry& g, const double* Q, double* r);
// r[0..n-1] := cVKE x r[0..n-1] through cVEE (cVKE holds the local stiffness).
void LocalForces(ElemFin& m, const BeamLayout& L, double* r);
// Sizes a work matrix when it is not already n x m.
void EnsureSize(matrice& a, Int32 n, Int32 m);
// a / b, or 0 when b is 0: results read after an edit never divide by zero.
double Quotient(double a, double b);

// ---- User-element results ----

void DpltElemU(ElemFin& m, const BeamLayout& L, Int32 e, double* r);
void EffortElemU(ElemFin& m, const BeamLayout& L, Int32 e, double* r);

// ---- Nodal result tables ----

void Deplacements(ElemFin& m, const BeamLayout& L);
void Reactions(ElemFin& m, const BeamLayout& L);
double FindDeplacementU(ElemFin& m, const BeamLayout& L, Int32 node, Int32 d);

} // namespace beam
