#pragma once
// Building blocks the element models share: the tables and placeholder
// matrices of a new model, the column formats of the current digits, and
// the guarded sizes of tables and work matrices.
#include "core/ElemFin.h"

#include <memory>
#include <string>
#include <vector>

// Rows of a table, one inner vector per row.
using TableRows = std::vector<std::vector<double>>;

// An editable table of kind quoi; a row shorter than cols leaves the rest
// at 0.0, cells beyond cols are dropped.
cArrayRef UserTable(Int32 quoi, Int32 cols, const TableRows& rows);
// Replaces the cells of table t by rows, keeping its kind, flag, titles and
// columns (more where a row is wider).
void FillTable(cArray& t, const TableRows& rows);
// Rows of the five user tables of a model.
struct UserTables {
    TableRows nodes = {}, elements = {}, loads = {}, supports = {}, distributed = {};
};
// The user tables of m filled from rows (FillTable) and their counts set.
void SetUserTables(ElemFin& m, const UserTables& rows);
// A new model of kind M (iElemFin) with these user tables.
template <class M>
std::shared_ptr<M> ModelFromRows(const UserTables& rows)
{
    auto m = std::make_shared<M>();
    m->iElemFin();
    SetUserTables(*m, rows);
    return m;
}
// A plane rectangle of nx x ny square cells of side `cell`, two
// counter-clockwise triangles each, its nodes numbered row by row from the
// bottom left, every node of the bottom row fixed in x and y; no loads.
// Node (i, j), column i and row j from 0, is number 1 + i + (nx + 1) j.
UserTables TriangleMesh(Int32 nx, Int32 ny, double cell);

// An n x m matrix of zeros.
matriceRef NewMatrix(Int32 n, Int32 m);
// Resizes a work matrix only when it is not already n x m.
void EnsureSize(matrice& a, Int32 n, Int32 m);

// Rows of a table that a count may address: the count, but never below 0
// nor beyond the rows the table holds.
Int32 UsableRows(Int32 count, const cArray& t);

// The example structure of a new model.
struct ExampleTables {
    TableRows nodes, elements, loads, supports;
};
// Counts from the example, the user tables (kinds 1..4; loads and supports
// NDLN + 1 columns), an empty distributed-load table the user cannot edit,
// empty calculation tables and a result table NNTu x NDLN. NDLN must be set.
void NewModelTables(ElemFin& m, const ExampleTables& ex, Int32 nodeCols, Int32 elemCols);
// Material of a new model: the given modulus and section, specific gravity
// 7.8, Poisson's ratio 0.2, no self-weight, everything else zero.
void NewMaterial(ElemFin& m, double young, double section);
// Placeholders of cIVK, cVKE, cVKG, cVKR and cUNO until DimMatCalcul sizes them.
void NewCalculationMatrices(ElemFin& m);

// Column formats of the current digits (E whole, D decimal).
struct ColumnFormats {
    std::string head;   // (E, 0)
    std::string number; // (E + 4, 0)
    std::string value;  // (E, D)
    std::string moment; // (E + 4, D)
};
ColumnFormats CurrentFormats();
