// Making a frame model, reading one from a document, and the titles both
// frame models give alike.
#include "elements/beam/FrameModel.h"

#include "core/Codes.h"
#include "core/DocStream.h"
#include "core/Module1.h"

#include <utility>

FrameModel::FrameModel(Kind kind) : kind_(std::move(kind)) {}

cArrayRef FrameModel::NewDistributedLoads() const { return UserTable(TableKind::DistributedLoads, kind_.ndln + 1, {}); }

void FrameModel::iElemFin()
{
    iElemFin0();
    TypePb = kind_.typeCode;
    TitrePb = kind_.title;
    NDIM = kind_.ndim;
    NNEL = 2;
    NDLN = kind_.ndln;
    NewMaterial(*this, 1.0, 1.0);
    fibreexty = 1.0;
    inertiez = 1.0;

    NewModelTables(*this, kind_.example, kind_.ndim + 1, kind_.elementColumns);
    // The specific gravity of the example is the model's own.
    for (Int32 e = 1; e <= NELTu; ++e)
        cCONECu->Put(e, kind_.colSpecG, Densite);
    cFREPu = NewDistributedLoads();

    NewCalculationMatrices(*this);
    cBT = NewMatrix(10, 10);
    cB = NewMatrix(10, 10);
    cVEE = NewMatrix(Order(), 1);
    InitEntete();
}

bool FrameModel::GetFrom(DocStream& s)
{
    s.SetPosition(0);
    if (!GetFrom0(s))
        return false;
    // An old document has no distributed loads: give it an empty table the
    // user can fill, as a new model has.
    if (versionfile < 200)
        cFREPu = NewDistributedLoads();
    InitEntete();
    return true;
}

void FrameModel::InitEntete()
{
    TitrePb = kind_.title;
    const ColumnFormats f = CurrentFormats();
    TitleNodes(f);
    TitleOwnTables(f);
    TitleDistributedLoads(f);
}

void FrameModel::TitleNodes(const ColumnFormats& f)
{
    const char* axis[3] = {"x [", "y [", "z ["};
    cArray& nodes = *cCORGu;
    SetColumn(nodes, 0, "Nodes", f.head, 80);
    for (Int32 i = 0; i < kind_.ndim; ++i)
        SetColumn(nodes, i + 1, axis[i] + Module1::PrefUniteLg + "]", f.value, 80);
    SetColumn(nodes, kind_.colNodeMap, "N\xC2\xAC\xE2\x88\x9E noeud cCORG", f.head, 0);
}

// The distributed-load table becomes editable, of kind 5.
void FrameModel::TitleDistributedLoads(const ColumnFormats& f)
{
    const std::string unit = " [" + Module1::PrefUniteF + "/" + Module1::PrefUniteLg + "]";
    const char* axis[3] = {"Fx", "Fy", "Fz"};
    cArray& frep = *cFREPu;
    SetColumn(frep, 0, "Repart. L.", f.head, 80);
    SetColumn(frep, 1, "Elements", f.number, 80);
    for (Int32 i = 0; i < kind_.ndim; ++i)
        SetColumn(frep, i + 2, axis[i] + unit, f.value, 80);
    frep.bEditable = true;
    frep.quoi = TableKind::DistributedLoads;
}
