// Set-up, tables, checks and stiffness of the plane elasticity models.
#include "elements/plane/PlaneModel.h"

#include "core/DocStream.h"
#include "core/Module1.h"
#include "elements/plane/PlaneHeads.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <set>
#include <stdexcept>
#include <utility>

using Module1::MadeFormatCol;

namespace {

constexpr Int32 kNnel = 3, kNdln = 2, kOrder = kNnel * kNdln;

cArrayRef UserTable(Int32 quoi, Int32 cols, std::initializer_list<std::initializer_list<double>> rows)
{
    auto t = std::make_shared<cArray>();
    t->iArray(static_cast<Int32>(rows.size()), cols);
    t->quoi = quoi;
    t->bEditable = true;
    Int32 i = 0;
    for (const auto& row : rows) {
        ++i;
        Int32 j = 0;
        for (double v : row)
            t->Put(i, ++j, v);
    }
    return t;
}

matriceRef Matrix(Int32 rows, Int32 cols)
{
    auto m = std::make_shared<matrice>();
    m->imatrice(rows, cols);
    m->Zero();
    return m;
}

// Corners of element e of a connectivity and node table pair.
void Corners(cArray& conec, cArray& corg, Int32 e, double c[6])
{
    for (Int32 k = 1; k <= kNnel; ++k) {
        const Int32 n = ToInt32(conec.Get(e, k));
        c[2 * (k - 1)] = corg.Get(n, 1);
        c[2 * (k - 1) + 1] = corg.Get(n, 2);
    }
}

} // namespace

PlaneModel::PlaneModel(Int32 typeCode, std::string title, double poissonLimit)
    : cD(std::make_shared<matrice>()), typeCode_(typeCode), title_(std::move(title)), poissonLimit_(poissonLimit)
{
}

bool PlaneModel::Degenerate(double det) { return !std::isfinite(det) || det == 0.0; }

// ---- New model: one triangle fixed along its left edge, pulled at its tip ----

void PlaneModel::iElemFin()
{
    iElemFin0();
    TypePb = typeCode_;
    TitrePb = title_;
    NDIM = 2;
    NNEL = kNnel;
    NDLN = kNdln;
    NNTu = 3;
    NELTu = 1;
    NFEXTu = 1;
    NFREPu = 0;
    NREACu = 2;

    Young = 200000.0;
    section = 1.0;
    Densite = 7.8;
    fibreexty = fibreextz = trans = 0.0;
    poisson = 0.2;
    Pesanteur = 0.0;
    inertiex = inertiey = inertiez = 0.0;

    cCORGu = UserTable(1, 2, {{0.0, 0.0}, {0.0, 10.0}, {10.0, 5.0}});
    cCORG = std::make_shared<cArray>();
    cCONECu = UserTable(2, 3, {{1.0, 3.0, 2.0}});
    cCONEC = std::make_shared<cArray>();
    cFEXTu = UserTable(3, 3, {{3.0, 1000.0, 0.0}});
    cFEXT = std::make_shared<cArray>();
    cFREPu = std::make_shared<cArray>();
    cFREPu->iArray(0, 3);
    cREACu = UserTable(4, 3, {{1.0, 1.0, 1.0}, {2.0, 1.0, 1.0}});
    cREAC = std::make_shared<cArray>();
    cResult = std::make_shared<cArray>();
    cResult->iArray(3, 2);

    // Placeholders until DimMatCalcul sizes them; cD keeps its size.
    cIVK = Matrix(10, 1);
    cVKE = Matrix(10, 10);
    cBT = Matrix(10, 10);
    cB = Matrix(10, 10);
    cD = Matrix(3, 3);
    cVKG = Matrix(10, 10);
    cVKR = Matrix(2, 8);
    cUNO = Matrix(8, 1);

    InitEntete();
}


void PlaneModel::InitEntete()
{
    TitrePb = title_;
    const Int32 ent = Module1::ClampDigitEntier(Module1::prefNbDigitEntier);
    const std::string& L = Module1::PrefUniteLg;
    const std::string& F = Module1::PrefUniteF;
    const std::string count = MadeFormatCol(ent, 0);
    const std::string number = MadeFormatCol(ent + 4, 0);
    const std::string value = MadeFormatCol(ent, Module1::prefNbDigitDeci);

    WriteHeads(*cCORGu, {{"Nodes", count, 80}, {"x [" + L + "]", value, 80}, {"y [" + L + "]", value, 80}});
    WriteHeads(*cCONECu,
               {{"Elements", count, 80}, {"Node 1", number, 80}, {"Node 2", number, 80}, {"Node 3", number, 80}});
    WriteHeads(*cFEXTu, {{"Pt Load", count, 80},
                         {"Node", number, 80},
                         {"Fx [" + F + "]", value, 80},
                         {"Fy [" + F + "]", value, 80}});
    WriteHeads(*cREACu, {{"Reactions", count, 80}, {"Node", number, 80}, {"Rx", number, 40}, {"Ry", number, 40}});
}

// ---- Checks ----

bool PlaneModel::VerifElem()
{
    if (!ElemFin::VerifElem())
        return false;
    // The base refuses clockwise triangles; one without area is refused too.
    for (Int32 e = 1; e <= NELTu; ++e) {
        double c[6];
        Corners(*cCONECu, *cCORGu, e, c);
        const double det = Det(c[0], c[1], c[2], c[3], c[4], c[5]);
        if (Degenerate(det) || det < 0.0) {
            Module1::MessageErreur1("The element is not enumerate properly", e);
            return false;
        }
    }
    return true;
}

// Values that make the constitutive matrix infinite or not a number, or the
// stiffness zero or negative.
bool PlaneModel::VerifCarac()
{
    const bool ok = std::isfinite(Young) && Young > 0.0 && std::isfinite(section) && section > 0.0 &&
                    poisson > -1.0 && poisson < poissonLimit_;
    if (!ok)
        Module1::MessageErreur("One of elem characteristic is incorrect.");
    return ok;
}

// Blocked degrees of freedom of the user supports, by the rule that will
// number them once the calculation tables are built (node in 1..NNTu, flag
// exactly 1, each counted once).
bool PlaneModel::VerifDDL()
{
    const std::int64_t nb = CountBlockedUser(1, kNdln);
    if (2 * std::int64_t(NELTu) + 1 + nb < 2 * std::int64_t(NNTu)) {
        Module1::MessageErreur("The structure is deformable.");
        return false;
    }
    return true;
}

// ---- Calculation tables, matrices and stiffness ----

void PlaneModel::ConstDonnees()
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
    for (Int32 e = 1; e <= NELTu; ++e) {
        double c[6];
        Corners(*cCONECu, *cCORGu, e, c);
        const double det = Det(c[0], c[1], c[2], c[3], c[4], c[5]);
        // The absolute area: a triangle numbered clockwise still weighs downwards.
        const double area = Degenerate(det) ? 0.0 : std::fabs(det) / 2.0;
        const double w = Weight(Densite, area * section) / 3.0;
        for (Int32 k = 1; k <= kNnel; ++k)
            addPoids(ToInt32(cCONECu->Get(e, k)), w);
    }
}

bool PlaneModel::DimMatCalcul()
{
    ConstDonnees();
    try {
        cVKE->imatrice(kOrder, kOrder);
        cBT->imatrice(kOrder, kNnel);
        cB->imatrice(kNnel, kOrder);
        cD->imatrice(3, 3);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return SizeSystem();
}

void PlaneModel::WriteD(double d11, double d12, double d33)
{
    if (cD->NbLignes != 3 || cD->NbColonnes != 3)
        cD->imatrice(3, 3);
    matrice& D = *cD;
    D.Put(1, 1, d11);
    D.Put(1, 2, d12);
    D.Put(1, 3, 0.0);
    D.Put(2, 1, d12);
    D.Put(2, 2, d11);
    D.Put(2, 3, 0.0);
    D.Put(3, 1, 0.0);
    D.Put(3, 2, 0.0);
    D.Put(3, 3, d33);
}

void PlaneModel::ConstB(double x1, double y1, double x2, double y2, double x3, double y3)
{
    if (cB->NbLignes != kNnel || cB->NbColonnes != kOrder)
        cB->imatrice(kNnel, kOrder);
    if (cBT->NbLignes != kOrder || cBT->NbColonnes != kNnel)
        cBT->imatrice(kOrder, kNnel);
    matrice& B = *cB;
    B.Zero();
    const double det = Det(x1, y1, x2, y2, x3, y3);
    if (!Degenerate(det)) {
        B.Put(1, 1, y2 - y3);
        B.Put(1, 3, y3 - y1);
        B.Put(1, 5, y1 - y2);
        B.Put(2, 2, x3 - x2);
        B.Put(2, 4, x1 - x3);
        B.Put(2, 6, x2 - x1);
        B.Put(3, 1, x3 - x2);
        B.Put(3, 2, y2 - y3);
        B.Put(3, 3, x1 - x3);
        B.Put(3, 4, y3 - y1);
        B.Put(3, 5, x2 - x1);
        B.Put(3, 6, y1 - y2);
        B.MultipliK(1.0 / det);
    }
    cBT->CopieTranspose(B);
}

// K = (|det| t / 2) Bt D B: the absolute area, so that a triangle numbered
// clockwise (let through with the checks off) never brings a negative stiffness.
void PlaneModel::CalculKe(Int32 e)
{
    if (cVKE->NbLignes != kOrder || cVKE->NbColonnes != kOrder)
        cVKE->imatrice(kOrder, kOrder);
    double c[6];
    Corners(*cCONEC, *cCORG, e, c);
    ConstD();
    ConstB(c[0], c[1], c[2], c[3], c[4], c[5]);
    const double det = Det(c[0], c[1], c[2], c[3], c[4], c[5]);
    if (Degenerate(det)) {
        cVKE->Zero();
        return;
    }
    matrice W;
    W.imatrice(kNnel, kOrder);
    W.Multiplication(*cD, *cB);
    cVKE->Multiplication(*cBT, W);
    cVKE->MultipliK(std::fabs(det) * section / 2.0);
}
