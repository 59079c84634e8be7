// Making a frame model, reading one from a document, and the titles both
// frame models give alike.
#include "elements/beam/BeamCommon.h"

#include "core/DocStream.h"
#include "core/Module1.h"


namespace beam {

cArrayRef NewDistributedLoads(const BeamLayout& L) { return UserTable(5, L.ndln + 1, {}); }

void MakeModel(ElemFin& m, const BeamLayout& L, const ExampleTables& ex)
{
    NewMaterial(m, 1.0, 1.0);
    m.fibreexty = 1.0;
    m.inertiez = 1.0;

    const Int32 elementColumns = L.ndim == 2 ? 8 : 13;
    NewModelTables(m, ex, L.ndim + 1, elementColumns);
    // The specific gravity of the example is the model's own.
    for (Int32 e = 1; e <= m.NELTu; ++e)
        m.cCONECu->Put(e, L.colSpecG, m.Densite);
    m.cFREPu = NewDistributedLoads(L);

    NewCalculationMatrices(m);
    m.cBT = NewMatrix(10, 10);
    m.cB = NewMatrix(10, 10);
    m.cVEE = NewMatrix(L.Order(), 1);
}

bool GetFrom(ElemFin& m, const BeamLayout& L, DocStream& s)
{
    s.SetPosition(0);
    if (!m.GetFrom0(s))
        return false;
    // An old document has no distributed loads: give it an empty table the
    // user can fill, as a new model has.
    if (m.versionfile < 200)
        m.cFREPu = NewDistributedLoads(L);
    m.InitEntete();
    return true;
}

void TitleNodes(ElemFin& m, const BeamLayout& L, const ColumnFormats& f)
{
    const char* axis[3] = {"x [", "y [", "z ["};
    cArray& nodes = *m.cCORGu;
    SetColumn(nodes, 0, "Nodes", f.head, 80);
    for (Int32 i = 0; i < L.ndim; ++i)
        SetColumn(nodes, i + 1, axis[i] + Module1::PrefUniteLg + "]", f.value, 80);
    SetColumn(nodes, L.colNodeMap, "N\xC2\xAC\xE2\x88\x9E noeud cCORG", f.head, 0);
}

void TitleDistributedLoads(ElemFin& m, const BeamLayout& L, const ColumnFormats& f)
{
    const std::string unit = " [" + Module1::PrefUniteF + "/" + Module1::PrefUniteLg + "]";
    const char* axis[3] = {"Fx", "Fy", "Fz"};
    cArray& frep = *m.cFREPu;
    SetColumn(frep, 0, "Repart. L.", f.head, 80);
    SetColumn(frep, 1, "Elements", f.number, 80);
    for (Int32 i = 0; i < L.ndim; ++i)
        SetColumn(frep, i + 2, axis[i] + unit, f.value, 80);
    frep.bEditable = true;
    frep.quoi = 5;
}

} // namespace beam
