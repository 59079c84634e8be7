// A new truss, its table titles, its calculation tables with self-weight,
// its checks, the axial stiffness of a bar, its end values and the result
// tables.
#include "elements/truss/BarModel.h"

#include "core/Codes.h"
#include "core/Module1.h"
#include "elements/LineGeometry.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

const char* const kAxis[] = {"x", "y", "z"};
const char* const kForceAxis[] = {"Fx", "Fy", "Fz"};
const char* const kDisplAxis[] = {"dx", "dy", "dz"};
const char* const kReacAxis[] = {"Rx", "Ry", "Rz"};

// Axis names exist for three directions; a table never gets more columns
// titled than it has.
Int32 Named(Int32 n) { return std::clamp<Int32>(n, 0, 3); }

} // namespace

BarModel::BarModel(Kind kind) : kind_(std::move(kind)) {}

// ---- New model ---------------------------------------------------------------

void BarModel::iElemFin()
{
    iElemFin0();
    TypePb = kind_.typeCode;
    TitrePb = kind_.title;
    NDIM = kind_.ndim;
    NNEL = 2;
    NDLN = kind_.ndim;
    NewMaterial(*this, 200000, 12.0);
    // Every example bar takes the model's material and section.
    ExampleTables ex = kind_.example;
    for (auto& b : ex.elements)
        b = {b.at(0), b.at(1), Young, section, Densite};
    NewModelTables(*this, ex, NDIM, NNEL + 3);
    NewCalculationMatrices(*this);
    cBT = NewMatrix(10, 10);
    cB = NewMatrix(10, 10);
    cVEE = NewMatrix(NNEL * NDLN, 1);
    InitEntete();
}

void BarModel::InitEntete()
{
    TitrePb = kind_.title;
    const ColumnFormats f = CurrentFormats();
    const std::string L = Module1::PrefUniteLg;
    const std::string F = Module1::PrefUniteF;

    cArray& nodes = *cCORGu;
    SetColumn(nodes, 0, "Nodes", f.head, 80);
    for (Int32 j = 1; j <= Named(NDIM); ++j)
        SetColumn(nodes, j, std::string(kAxis[j - 1]) + " [" + L + "]", f.value, 80);

    cArray& bars = *cCONECu;
    SetColumn(bars, 0, "Elements", f.head, 80);
    SetColumn(bars, 1, "Node 1", f.number, 80);
    SetColumn(bars, 2, "Node 2", f.number, 80);
    SetColumn(bars, 3, "Young [" + F + "/" + L + "2]", f.number, 110);
    SetColumn(bars, 4, "Section [" + L + "2]", f.value, 100);
    SetColumn(bars, 5, "SpecG", f.value, 80);

    cArray& loads = *cFEXTu;
    SetColumn(loads, 0, "Pt Load", f.head, 80);
    SetColumn(loads, 1, "Node", f.number, 80);
    for (Int32 d = 1; d <= Named(NDLN); ++d)
        SetColumn(loads, d + 1, std::string(kForceAxis[d - 1]) + " [" + F + "]", f.value, 80);

    cArray& supports = *cREACu;
    SetColumn(supports, 0, "Reactions", f.head, 80);
    SetColumn(supports, 1, "Node", f.number, 80);
    for (Int32 d = 1; d <= Named(NDLN); ++d)
        SetColumn(supports, d + 1, kReacAxis[d - 1], f.number, 40);
}

// ---- Calculation tables and checks -------------------------------------------

// A bar of length L weighs W = Weight(SpecG, L A), half on each end node.
void BarModel::ConstDonnees()
{
    CopyUserTables();
    if (Pesanteur == 0.0)
        return;
    cArray& bars = *cCONECu;
    const Int32 nbars = UsableRows(NELTu, bars);
    for (Int32 e = 1; e <= nbars; ++e) {
        const Int32 p = ToInt32(bars.Get(e, 1));
        const Int32 q = ToInt32(bars.Get(e, 2));
        section = bars.Get(e, 4);
        Densite = bars.Get(e, 5);
        const double L = SegmentOf(*cCORGu, p, q, NDIM).L;
        const double W = Weight(Densite, L * section);
        addPoids(p, W / 2);
        addPoids(q, W / 2);
    }
}

bool BarModel::DimMatCalcul() { return DimMatCalculSquare(); }

// One axial force per bar and the blocked dofs must hold every node dof.
bool BarModel::VerifDDL()
{
    const std::int64_t blocked = CountBlockedUser(1, NDLN);
    if (static_cast<std::int64_t>(NELTu) + blocked < static_cast<std::int64_t>(NDLN) * NNTu) {
        Module1::MessageErreur("The structure is deformable.");
        return false;
    }
    return true;
}

bool BarModel::VerifCarac()
{
    // Rows beyond the table read 0.0 and fail at once, so the loop ends there.
    for (Int32 e = 1; e <= NELTu; ++e) {
        if (cCONECu->Get(e, 3) == 0.0 || cCONECu->Get(e, 4) == 0.0) {
            Module1::MessageErreur1("One of elem characteristic is incorrect.", e);
            return false;
        }
    }
    return true;
}

// ---- Stiffness -----------------------------------------------------------------

// K = cBT k cB, k the local axial stiffness.
void BarModel::CalculKe(Int32 e)
{
    const double L = Rotation(e);
    ConstKe(e, L);
    RotateKe();
}

void BarModel::ConstKe(Int32 e, double L)
{
    const Int32 n = NNEL * NDLN;
    EnsureSize(*cVKE, n, n);
    cVKE->Zero();
    const double E = cCONEC->Get(e, 3);
    const double A = cCONEC->Get(e, 4);
    const double k = IsBarLength(L) ? E * A / L : 0.0;
    const Int32 j = NDLN + 1;  // axial dof of node 2
    cVKE->Put(1, 1, k);
    cVKE->Put(j, j, k);
    cVKE->Put(1, j, -k);
    cVKE->Put(j, 1, -k);
}

// ---- End values ------------------------------------------------------------------

void BarModel::GatherEnds(Int32 e)
{
    EnsureSize(*cVEE, NNEL * NDLN, 1);
    for (Int32 a = 0; a < 2; ++a) {
        const Int32 n = ToInt32(cCONEC->Get(e, a + 1));
        for (Int32 d = 1; d <= NDLN; ++d)
            cVEE->Put(a * NDLN + d, 1, SolvedDisplacement(n, d));
    }
}

void BarModel::LoadEnds(const double* r)
{
    EnsureSize(*cVEE, NNEL * NDLN, 1);
    for (Int32 a = 0; a < 2; ++a)
        for (Int32 d = 1; d <= NDLN; ++d)
            cVEE->Put(a * NDLN + d, 1, r[a * kind_.slotsPerNode + d - 1]);
}

// Each row summed as matrice::Multiplication sums it (from 0.0, in column
// order), so the bits are those of the product, without a scratch matrix per
// call; operands it would refuse give zeros, as its untouched result would.
void BarModel::WriteEnds(const matrice& A, double* r)
{
    const Int32 n = NNEL * NDLN;
    const Int32 slots = kind_.slotsPerNode;
    const matrice& v = *cVEE;
    const bool conform = A.NbLignes == n && A.NbColonnes == v.NbLignes && v.NbColonnes == 1;
    for (Int32 a = 0; a < 2; ++a)
        for (Int32 k = 0; k < slots; ++k) {
            double u = 0.0;
            if (k < NDLN && conform) {
                const Int32 i = a * NDLN + k + 1;
                for (Int32 m = 1; m <= A.NbColonnes; ++m)
                    u += A.At(i, m) * v.At(m, 1);
            }
            r[a * slots + k] = u;
        }
}

// Local end displacements cB x (global end displacements), then the length.
void BarModel::DpltElem(Int32 e, double* r)
{
    GatherEnds(e);
    const double L = Rotation(e);
    WriteEnds(*cB, r);
    r[LengthSlot()] = L;
}

// Local end forces k x (the local end displacements DpltElem left in r), for
// the length it left there.
void BarModel::EffortElem(Int32 e, double* r)
{
    LoadEnds(r);
    ConstKe(e, r[LengthSlot()]);
    WriteEnds(*cVKE, r);
}

// sigma = -N1 / A, N1 the axial end force of node 1: positive in tension.
// Slots 0 sigma, 5 the length, 7 the von Mises value; 1, 3 and 6 zero.
void BarModel::ContElem(Int32 e, double* r)
{
    const Int32 lengthSlot = LengthSlot();
    if (e < 1 || e > NELT) {
        // An element added since the last calculation has no result yet.
        std::fill(r, r + std::max<Int32>(lengthSlot, ContSlot::VonMises) + 1, 0.0);
        return;
    }
    const double E = cCONEC->Get(e, 3);
    const double A = cCONEC->Get(e, 4);
    DpltElem(e, r);
    const double u1 = r[0];
    const double u2 = r[kind_.slotsPerNode];
    const double L = r[lengthSlot];
    EffortElem(e, r);

    double sigma = 0.0;
    if (A != 0.0)
        sigma = -r[0] / A;
    else if (IsBarLength(L))
        sigma = E * (u2 - u1) / L;  // no section to divide by: the strain gives it

    r[ContSlot::Axial] = sigma;
    r[ContSlot::Shear] = 0.0;
    r[ContSlot::Bending2D] = 0.0;  // the 3-D twisting slot as well
    r[ContSlot::Length] = L;
    r[ContSlot::Position] = 0.0;
    r[ContSlot::VonMises] = VonMises(std::abs(sigma), 0, 0, 0, 0, 0);
}

// ---- Result tables -----------------------------------------------------------------

double BarModel::FindDeplacementU(Int32 node, Int32 d) const { return SolvedDisplacement(node, d); }

void BarModel::Deplacements()
{
    const Int32 rows = kind_.resultsFollowUserTables ? UsableRows(NNTu, *cCORGu) : UsableRows(NNT, *cCORG);
    const ColumnFormats f = CurrentFormats();
    const std::string L = Module1::PrefUniteLg;
    cArray& t = *cResult;
    const Int32 cols = NDLN;
    t.iArray(rows, cols);
    t.quoi = TableKind::Displacements;
    SetColumn(t, 0, "Displts", f.head, 80);
    for (Int32 d = 1; d <= Named(cols); ++d)
        SetColumn(t, d, std::string(kDisplAxis[d - 1]) + " [" + L + "]", f.value, 80);
    for (Int32 n = 1; n <= rows; ++n)
        for (Int32 d = 1; d <= cols; ++d)
            t.Put(n, d, SolvedDisplacement(n, d));
}

void BarModel::Contraintes()
{
    const Int32 rows = kind_.resultsFollowUserTables ? UsableRows(NELTu, *cCONECu) : UsableRows(NELT, *cCONEC);
    const ColumnFormats f = CurrentFormats();
    cArray& t = *cResult;
    t.iArray(rows, 1);
    t.quoi = TableKind::Stresses;
    SetColumn(t, 0, "Stresses", f.head, 80);
    SetColumn(t, 1, "normal [" + Module1::PrefUniteF + "/" + Module1::PrefUniteLg + "2]", f.value, kind_.stressWidth);
    for (Int32 e = 1; e <= rows; ++e) {
        ContElem(e, TorCont.data());
        t.Put(e, 1, TorCont[ContSlot::Axial]);
    }
}

void BarModel::Reactions()
{
    const ColumnFormats f = CurrentFormats();
    const std::string F = Module1::PrefUniteF;
    cArray& t = *cResult;
    const Int32 rows = UsableRows(NREAC, *cREAC);
    const Int32 cols = NDLN + 1;
    t.iArray(rows, cols);
    t.quoi = TableKind::Reactions;
    SetColumn(t, 0, "Reactions", f.head, 80);
    SetColumn(t, 1, "Node", f.number, 80);
    for (Int32 d = 1; d <= Named(NDLN); ++d)
        SetColumn(t, d + 1, std::string(kReacAxis[d - 1]) + " [" + F + "]", f.value, 80);

    FillReactions(t, rows);
}
