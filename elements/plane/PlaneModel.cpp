// Set-up, tables, checks and stiffness of the plane elasticity models.
#include "elements/plane/PlaneModel.h"

#include "core/DocStream.h"
#include "core/Module1.h"
#include "core/TableBuild.h"
#include "elements/plane/PlaneHeads.h"
#include "elements/plane/Triangle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <utility>

namespace {

constexpr Int32 kNnel = 3, kNdln = 2;

} // namespace

using triangle::Corners;
using triangle::kOrder;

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
    NewMaterial(*this, 200000.0, 1.0);
    ExampleTables ex;
    ex.nodes = {{0.0, 0.0}, {0.0, 10.0}, {10.0, 5.0}};
    ex.elements = {{1.0, 3.0, 2.0}};
    ex.loads = {{3.0, 1000.0, 0.0}};
    ex.supports = {{1.0, 1.0, 1.0}, {2.0, 1.0, 1.0}};
    NewModelTables(*this, ex, NDIM, kNnel);

    // Placeholders until DimMatCalcul sizes them; cD keeps its size.
    NewCalculationMatrices(*this);
    cBT = NewMatrix(10, 10);
    cB = NewMatrix(10, 10);
    cD = NewMatrix(3, 3);

    InitEntete();
}

void PlaneModel::InitEntete()
{
    TitrePb = title_;
    const ColumnFormats f = CurrentFormats();
    const std::string& L = Module1::PrefUniteLg;
    const std::string& F = Module1::PrefUniteF;

    WriteHeads(*cCORGu, {{"Nodes", f.head, 80}, {"x [" + L + "]", f.value, 80}, {"y [" + L + "]", f.value, 80}});
    WriteHeads(*cCONECu, {{"Elements", f.head, 80},
                          {"Node 1", f.number, 80},
                          {"Node 2", f.number, 80},
                          {"Node 3", f.number, 80}});
    WriteHeads(*cFEXTu, {{"Pt Load", f.head, 80},
                         {"Node", f.number, 80},
                         {"Fx [" + F + "]", f.value, 80},
                         {"Fy [" + F + "]", f.value, 80}});
    WriteHeads(*cREACu,
               {{"Reactions", f.head, 80}, {"Node", f.number, 80}, {"Rx", f.number, 40}, {"Ry", f.number, 40}});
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
    CopyUserTables();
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

void PlaneModel::ConstD() { WriteD(Coefficients()); }

void PlaneModel::WriteD(const Law& law)
{
    EnsureSize(*cD, 3, 3);
    matrice& D = *cD;
    const triangle::Elasticity d(law);
    for (Int32 i = 0; i < 3; ++i)
        for (Int32 j = 0; j < 3; ++j)
            D.At(i + 1, j + 1) = d.d[i][j];
}

void PlaneModel::ConstB(double x1, double y1, double x2, double y2, double x3, double y3)
{
    EnsureSize(*cB, kNnel, kOrder);
    EnsureSize(*cBT, kOrder, kNnel);
    const double c[6] = {x1, y1, x2, y2, x3, y3};
    double b[3][kOrder];
    triangle::StrainDisplacement(c, b);
    matrice& B = *cB;
    matrice& BT = *cBT;
    for (Int32 i = 0; i < kNnel; ++i)
        for (Int32 j = 0; j < kOrder; ++j) {
            B.At(i + 1, j + 1) = b[i][j];
            BT.At(j + 1, i + 1) = b[i][j];
        }
}

// K from cD and cB, which are left as the element's.
void PlaneModel::CalculKe(Int32 e)
{
    EnsureSize(*cVKE, kOrder, kOrder);
    double c[6];
    Corners(*cCONEC, *cCORG, e, c);
    ConstD();
    ConstB(c[0], c[1], c[2], c[3], c[4], c[5]);
    double B[3][kOrder], D[3][3], k[kOrder * kOrder];
    triangle::Read(*cB, B);
    triangle::Read(*cD, D);
    triangle::Stiffness(B, D, Det(c[0], c[1], c[2], c[3], c[4], c[5]), section, k);
    matrice& K = *cVKE;
    for (Int32 i = 0; i < kOrder; ++i)
        for (Int32 j = 0; j < kOrder; ++j)
            K.At(i + 1, j + 1) = k[i * kOrder + j];
}

void PlaneModel::StiffnessOf(Int32 e, double* k) const
{
    double c[6], B[3][kOrder];
    Corners(*cCONEC, *cCORG, e, c);
    triangle::StrainDisplacement(c, B);
    triangle::Stiffness(B, triangle::Elasticity(Coefficients()).d, Det(c[0], c[1], c[2], c[3], c[4], c[5]), section, k);
}
