// Making a frame model and reading one from a document.
#include "elements/beam/BeamCommon.h"

#include "core/DocStream.h"

#include <memory>

namespace beam {

namespace {

cArrayRef UserTable(const std::vector<std::vector<double>>& rows, Int32 cols, Int32 quoi)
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

matriceRef Matrix(Int32 rows, Int32 cols)
{
    auto a = std::make_shared<matrice>();
    a->imatrice(rows, cols);
    return a;
}

} // namespace

cArrayRef NewDistributedLoads(const BeamLayout& L) { return UserTable({}, L.ndln + 1, 5); }

void MakeModel(ElemFin& m, const BeamLayout& L, const Example& ex)
{
    m.NNTu = static_cast<Int32>(ex.nodes.size());
    m.NELTu = static_cast<Int32>(ex.elements.size());
    m.NFEXTu = static_cast<Int32>(ex.loads.size());
    m.NFREPu = 0;
    m.NREACu = static_cast<Int32>(ex.supports.size());

    m.Young = 1.0;
    m.section = 1.0;
    m.Densite = 7.8;
    m.fibreexty = 1.0;
    m.fibreextz = 0.0;
    m.trans = 0.0;
    m.poisson = 0.2;
    m.Pesanteur = 0.0;
    m.inertiex = 0.0;
    m.inertiey = 0.0;
    m.inertiez = 1.0;

    const Int32 elementColumns = L.ndim == 2 ? 8 : 13;
    m.cCORGu = UserTable(ex.nodes, L.ndim + 1, 1);
    m.cCORG = std::make_shared<cArray>();
    m.cCONECu = UserTable(ex.elements, elementColumns, 2);
    // The specific gravity of the example is the model's own.
    for (Int32 e = 1; e <= m.NELTu; ++e)
        m.cCONECu->Put(e, L.colSpecG, m.Densite);
    m.cCONEC = std::make_shared<cArray>();
    m.cFEXTu = UserTable(ex.loads, L.ndln + 1, 3);
    m.cFEXT = std::make_shared<cArray>();
    m.cFREPu = NewDistributedLoads(L);
    m.cREACu = UserTable(ex.supports, L.ndln + 1, 4);
    m.cREAC = std::make_shared<cArray>();

    m.cResult = std::make_shared<cArray>();
    m.cResult->iArray(m.NNTu, L.ndln);

    m.cIVK = Matrix(10, 1);
    m.cVKE = Matrix(10, 10);
    m.cBT = Matrix(10, 10);
    m.cB = Matrix(10, 10);
    m.cVKG = Matrix(10, 10);
    m.cVKR = Matrix(2, 8);
    m.cUNO = Matrix(8, 1);
    m.cVEE = Matrix(L.Order(), 1);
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

} // namespace beam
