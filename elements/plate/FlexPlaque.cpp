// Plate model: set-up with its example, document reading, table titles,
// calculation tables with the self-weight, and the sizing of the system.
#include "elements/plate/FlexPlaque.h"

#include "core/DocStream.h"
#include "core/Module1.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

void Fill(cArray& t, std::initializer_list<std::initializer_list<double>> rows)
{
    Int32 i = 0;
    for (const auto& row : rows) {
        ++i;
        Int32 j = 0;
        for (double v : row)
            t.Put(i, ++j, v);
    }
}

cArrayRef NewTable(Int32 rows, Int32 cols, Int32 quoi, bool editable)
{
    auto t = std::make_shared<cArray>();
    t->iArray(rows, cols);
    t->quoi = quoi;
    t->bEditable = editable;
    return t;
}

matriceRef NewMatrix(Int32 rows, Int32 cols)
{
    auto m = std::make_shared<matrice>();
    m->imatrice(rows, cols);
    return m;
}

} // namespace

void FlexPlaque::iElemFin()
{
    iElemFin0();
    TypePb = 41;
    TitrePb = "Board flexion";
    NDIM = 3;
    NNEL = 4;
    NDLN = 3;
    NNTu = 4;
    NELTu = 1;
    NFEXTu = 2;
    NFREPu = 0;
    NREACu = 2;
    Young = 200000.0;
    section = 5.0;
    Densite = 7.8;
    fibreexty = 0.0;
    fibreextz = 0.0;
    trans = 0.0;
    poisson = 0.2;
    Pesanteur = 0.0;
    inertiex = 0.0;
    inertiey = 0.0;
    inertiez = 0.0;

    // A rectangle 50 along x by 100 along y, clamped along y = 0, with two
    // upward forces at the corners of the opposite edge.
    cCORGu = NewTable(NNTu, NDIM, 1, true);
    Fill(*cCORGu, {{0, 0, 0}, {0, 100, 0}, {50, 0, 0}, {50, 100, 0}});
    cCORG = std::make_shared<cArray>();
    cCONECu = NewTable(NELTu, NNEL, 2, true);
    Fill(*cCONECu, {{1, 2, 3, 4}});
    cCONEC = std::make_shared<cArray>();
    cFEXTu = NewTable(NFEXTu, NDLN + 1, 3, true);
    Fill(*cFEXTu, {{4, 0, 0, 50}, {2, 0, 0, 50}});
    cFEXT = std::make_shared<cArray>();
    cFREPu = NewTable(0, 3, 0, false);
    cREACu = NewTable(NREACu, NDLN + 1, 4, true);
    Fill(*cREACu, {{1, 1, 1, 1}, {3, 1, 1, 1}});
    cREAC = std::make_shared<cArray>();
    cResult = NewTable(NNTu, NDLN, 0, false);

    cIVK = NewMatrix(10, 1);
    cVKE = NewMatrix(10, 10);
    cVKG = NewMatrix(10, 10);
    cVKR = NewMatrix(2, 8);
    cUNO = NewMatrix(8, 1);
    InitEntete();
}


void FlexPlaque::InitEntete()
{
    using Module1::MadeFormatCol;
    TitrePb = "Board flexion";
    const Int32 n = Module1::prefNbDigitEntier;
    const Int32 p = Module1::prefNbDigitDeci;
    const std::string whole = MadeFormatCol(n, 0);
    const std::string number = MadeFormatCol(n + 4, 0);
    const std::string value = MadeFormatCol(n, p);
    const std::string& L = Module1::PrefUniteLg;
    const std::string& F = Module1::PrefUniteF;

    cArray& nodes = *cCORGu;
    SetColumn(nodes, 0, "Nodes", whole, 80);
    SetColumn(nodes, 1, "x [" + L + "]", value, 80);
    SetColumn(nodes, 2, "y [" + L + "]", value, 80);
    SetColumn(nodes, 3, "z [" + L + "]", value, 80);

    cArray& elements = *cCONECu;
    SetColumn(elements, 0, "Elements", whole, 80);
    for (Int32 k = 1; k <= 4; ++k)
        SetColumn(elements, k, "Node " + std::to_string(k), number, 80);

    // The moments carry the force unit alone, like the force.
    cArray& loads = *cFEXTu;
    SetColumn(loads, 0, "Pt Load", whole, 80);
    SetColumn(loads, 1, "Node", number, 80);
    SetColumn(loads, 2, "Rx [" + F + "]", value, 80);
    SetColumn(loads, 3, "Ry [" + F + "]", value, 80);
    SetColumn(loads, 4, "Fz [" + F + "]", value, 80);

    cArray& supports = *cREACu;
    SetColumn(supports, 0, "Reactions", whole, 80);
    SetColumn(supports, 1, "Node", number, 80);
    SetColumn(supports, 2, "RMx", number, 40);
    SetColumn(supports, 3, "RMy", number, 40);
    SetColumn(supports, 4, "Rz", number, 40);
}

void FlexPlaque::ConstDonnees()
{
    NNT = NNTu;
    cCORG->Copie(*cCORGu);
    NELT = NELTu;
    cCONEC->Copie(*cCONECu);
    NREAC = NREACu;
    cREAC->Copie(*cREACu);
    NFEXT = NFEXTu;
    cFEXT->Copie(*cFEXTu);
    if (Pesanteur == 0.0)
        return;

    // A quarter of each rectangle's weight on each of its nodes, along −z.
    cArray& conec = *cCONECu;
    cArray& xy = *cCORGu;
    for (Int32 e = 1; e <= NELTu; ++e) {
        Int32 node[4];
        for (Int32 k = 0; k < 4; ++k)
            node[k] = ToInt32(conec.Get(e, k + 1));
        const ElementFrame f = Frame(xy.Get(node[0], 1), xy.Get(node[0], 2), xy.Get(node[3], 1), xy.Get(node[3], 2));
        const double w = Weight(Densite, f.a * f.b * section);
        for (Int32 n : node)
            AddWeightFz(n, w / 4.0);
    }
}

void FlexPlaque::AddWeightFz(Int32 node, double share)
{
    cArray& f = *cFEXT;
    for (Int32 r = 1; r <= NFEXT; ++r) {
        if (ToInt32(f.Get(r, 1)) == node) {
            f.Put(r, 4, f.Get(r, 4) - share);
            return;
        }
    }
    ++NFEXT;
    // Row NFEXT is the end of the table whenever the count matches its rows.
    const Int32 row = std::clamp<Int32>(NFEXT, 1, f.NbLignes + 1);
    f.AddLigne(row);
    f.Put(row, 1, static_cast<double>(node));
    f.Put(row, 4, -share);
}

bool FlexPlaque::DimMatCalcul()
{
    ConstDonnees();
    try {
        cVKE->imatrice(NNEL * NDLN, NNEL * NDLN);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return SizeSystem();
}

FlexPlaque::ElementFrame FlexPlaque::Frame(double x1, double y1, double x4, double y4)
{
    ElementFrame f;
    f.a = std::abs(x4 - x1);
    f.b = std::abs(y4 - y1);
    f.sx = x4 < x1 ? -1.0 : 1.0;
    f.sy = y4 < y1 ? -1.0 : 1.0;
    return f;
}

double FlexPlaque::Rigidity() const
{
    const double t = section;
    return Young * t * t * t / (12.0 * (1.0 - poisson * poisson));
}

bool FlexPlaque::MaterialValid() const
{
    // Written so that a value that is not a number fails.
    return Young > 0.0 && section > 0.0 && std::abs(poisson) < 1.0 && std::isfinite(Young) && std::isfinite(section);
}
