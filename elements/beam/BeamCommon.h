#pragma once
// What the plane and the space frame share: the column layout of their user
// tables, the refinement of loaded beams into ten sub-elements, loads and
// supports in calculation numbering, the checks, the nodal result tables and
// the guarded reads of the last solution.
#include "core/ElemFin.h"
#include "core/TableBuild.h"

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

// Everything iElemFin makes after the type code, title and sizes: counts,
// material defaults, tables, result table and matrices. A row shorter than
// its table leaves the rest at 0.0.
void MakeModel(ElemFin& m, const BeamLayout& L, const ExampleTables& ex);
// Rewinds, reads the document, gives a document older than version 200 the
// distributed-load table of a new model, then titles the tables.
bool GetFrom(ElemFin& m, const BeamLayout& L, DocStream& s);
// The distributed-load table of a new model, without rows.
cArrayRef NewDistributedLoads(const BeamLayout& L);

// ---- Presentation ----

// Titles of the node table (with its hidden mapping column) and of the
// distributed-load table, which also becomes editable, of kind 5.
void TitleNodes(ElemFin& m, const BeamLayout& L, const ColumnFormats& f);
void TitleDistributedLoads(ElemFin& m, const BeamLayout& L, const ColumnFormats& f);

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
Int32 MappedNode(const ElemFin& m, const BeamLayout& L, Int32 userNode);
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
// ValidElement and MappingOf that zero the L.Slots() entries of r when they
// find nothing.
bool ValidOrZeroed(ElemFin& m, const BeamLayout& L, Int32 e, double* r);
Mapping MappingOrZeroed(ElemFin& m, const BeamLayout& L, Int32 userElem, double* r);

// Direction of an element from node 1 to node 2 as the stiffness uses it.
struct Geometry {
    double x1[3] = {}, x2[3] = {};
    double d[3] = {};
    double L = 0.0;
};
Geometry GeometryOf(ElemFin& m, const BeamLayout& L, Int32 e);
// r := cB x the element's global displacements (cB already set for e), then
// the length and the end coordinates.
void WriteLocalEnds(ElemFin& m, const BeamLayout& L, const Geometry& g, Int32 e, double* r);
// Whether e and the length DpltElem left in r can give end forces; when not,
// the forces in r are zeroed.
bool ForcesReady(ElemFin& m, const BeamLayout& L, Int32 e, double* r);
// r[0..n-1] := cVKE x r[0..n-1] through cVEE (cVKE holds the local stiffness).
void LocalForces(ElemFin& m, const BeamLayout& L, double* r);
// a / b, or 0 when b is 0: results read after an edit never divide by zero.
double Quotient(double a, double b);

// ---- User-element results ----

void DpltElemU(ElemFin& m, const BeamLayout& L, Int32 e, double* r);
void EffortElemU(ElemFin& m, const BeamLayout& L, Int32 e, double* r);

// ---- Nodal result tables ----

void Deplacements(ElemFin& m, const BeamLayout& L);
void Reactions(ElemFin& m, const BeamLayout& L);
double FindDeplacementU(const ElemFin& m, const BeamLayout& L, Int32 node, Int32 d);

} // namespace beam
