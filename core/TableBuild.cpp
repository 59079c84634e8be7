/*
 * Builds the tables and matrices of a finite element model: editable user tables from rows of
 * doubles, refills of existing tables, a new model's defaults, a sample triangle mesh, zeroed work
 * matrices and column formats. Row vectors count from 0 while cArray cells count from 1, hence
 * every i + 1 and j + 1.
 */
#include "core/TableBuild.h"

#include "core/Codes.h"
#include "core/Module1.h"

#include <algorithm>
#include <memory>

cArrayRef UserTable(Int32 quoi, Int32 cols, const TableRows& rows)
{
    auto t = std::make_shared<cArray>();
    t->iArray(static_cast<Int32>(rows.size()), cols);
    t->bEditable = true;
    t->quoi = quoi;
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows[i].size(); ++j)
            t->Put(static_cast<Int32>(i + 1), static_cast<Int32>(j + 1), rows[i][j]);
    return t;
}

void FillTable(cArray& t, const TableRows& rows)
{
    // Starting from the table's own width means narrow rows never shrink it: 3 columns and rows of
    // widths 2 and 4 give 4.
    Int32 cols = t.NbColonnes;
    for (const auto& r : rows)
        cols = std::max(cols, static_cast<Int32>(r.size()));
    t.iArray(static_cast<Int32>(rows.size()), cols);
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows[i].size(); ++j)
            t.Put(static_cast<Int32>(i + 1), static_cast<Int32>(j + 1), rows[i][j]);
}

void SetUserTables(ElemFin& m, const UserTables& rows)
{
    FillTable(*m.cCORGu, rows.nodes);
    FillTable(*m.cCONECu, rows.elements);
    FillTable(*m.cFEXTu, rows.loads);
    FillTable(*m.cREACu, rows.supports);
    FillTable(*m.cFREPu, rows.distributed);
    // The counts are the row counts just written, so they always match the refilled tables.
    m.NNTu = static_cast<Int32>(rows.nodes.size());
    m.NELTu = static_cast<Int32>(rows.elements.size());
    m.NFEXTu = static_cast<Int32>(rows.loads.size());
    m.NREACu = static_cast<Int32>(rows.supports.size());
    m.NFREPu = static_cast<Int32>(rows.distributed.size());
}

matriceRef NewMatrix(Int32 n, Int32 m)
{
    auto a = std::make_shared<matrice>();
    a->imatrice(n, m);
    return a;
}

void EnsureSize(matrice& a, Int32 n, Int32 m)
{
    // A matrix already of the right size is kept as it is, not rebuilt.
    if (a.NbLignes != n || a.NbColonnes != m)
        a.imatrice(n, m);
}

// A count of 7 on a 5-row table gives 5, a count of -2 gives 0, and a negative row count in the
// table counts as 0.
Int32 UsableRows(Int32 count, const cArray& t) { return std::clamp<Int32>(count, 0, std::max<Int32>(t.NbLignes, 0)); }

void NewModelTables(ElemFin& m, const ExampleTables& ex, Int32 nodeCols, Int32 elemCols)
{
    m.NNTu = static_cast<Int32>(ex.nodes.size());
    m.NELTu = static_cast<Int32>(ex.elements.size());
    m.NFEXTu = static_cast<Int32>(ex.loads.size());
    // An example has no distributed loads, so the count agrees with the empty 3-column table made
    // below.
    m.NFREPu = 0;
    m.NREACu = static_cast<Int32>(ex.supports.size());

    m.cCORGu = UserTable(TableKind::Nodes, nodeCols, ex.nodes);
    m.cCORG = std::make_shared<cArray>();
    m.cCONECu = UserTable(TableKind::Elements, elemCols, ex.elements);
    m.cCONEC = std::make_shared<cArray>();
    // Column 1 of the load and support tables holds the node number, which SubtractLoad matches
    // against, followed by NDLN further columns.
    m.cFEXTu = UserTable(TableKind::PointLoads, m.NDLN + 1, ex.loads);
    m.cFEXT = std::make_shared<cArray>();
    m.cFREPu = std::make_shared<cArray>();
    m.cFREPu->iArray(0, 3);
    m.cREACu = UserTable(TableKind::Supports, m.NDLN + 1, ex.supports);
    m.cREAC = std::make_shared<cArray>();

    m.cResult = std::make_shared<cArray>();
    // Sized by NNTu, which must already be set above.
    m.cResult->iArray(m.NNTu, m.NDLN);
}

void NewMaterial(ElemFin& m, double young, double section)
{
    m.Young = young;
    m.section = section;
    m.Densite = 7.8;
    m.fibreexty = 0.0;
    m.fibreextz = 0.0;
    m.trans = 0.0;
    m.poisson = 0.2;
    m.Pesanteur = 0.0;
    m.inertiex = 0.0;
    m.inertiey = 0.0;
    m.inertiez = 0.0;
}

UserTables TriangleMesh(Int32 nx, Int32 ny, double cell)
{
    UserTables t;
    // With nx = 2 each row holds 3 nodes, so node (1, 1) is 1 + 1 + 3 = 5.
    const auto node = [&](Int32 i, Int32 j) { return double(1 + i + (nx + 1) * j); };
    for (Int32 j = 0; j <= ny; ++j)
        for (Int32 i = 0; i <= nx; ++i)
            t.nodes.push_back({cell * i, cell * j});
    for (Int32 j = 0; j < ny; ++j)
        for (Int32 i = 0; i < nx; ++i) {
            // Each cell is cut along its diagonal from (i, j) to (i + 1, j + 1).
            t.elements.push_back({node(i, j), node(i + 1, j), node(i + 1, j + 1)});
            t.elements.push_back({node(i, j), node(i + 1, j + 1), node(i, j + 1)});
        }
    for (Int32 i = 0; i <= nx; ++i)
        t.supports.push_back({node(i, 0), 1, 1});
    return t;
}

void NewCalculationMatrices(ElemFin& m)
{
    m.cIVK = NewMatrix(10, 1);
    m.cVKE = NewMatrix(10, 10);
    m.cVKG = NewMatrix(10, 10);
    m.cVKR = NewMatrix(2, 8);
    m.cUNO = NewMatrix(8, 1);
}

// MadeFormatCol settles digits out of range itself; the whole digits are
// clamped first so that E + 4 cannot overflow.
ColumnFormats CurrentFormats()
{
    // With E = 8 and D = 2 the formats are (8, 0), (12, 0), (8, 2) and (12, 2).
    const Int32 E = Module1::ClampDigitEntier(Module1::prefNbDigitEntier);
    const Int32 D = Module1::prefNbDigitDeci;
    return {Module1::MadeFormatCol(E, 0), Module1::MadeFormatCol(E + 4, 0), Module1::MadeFormatCol(E, D),
            Module1::MadeFormatCol(E + 4, D)};
}
