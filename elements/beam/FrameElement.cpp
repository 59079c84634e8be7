// What the frame elements compute alike: the global stiffness K = cBT k cB,
// the end displacements and forces in local axes, the stiffness blocks of
// a beam, the peaks of a refined beam's stresses and the stress table.
#include "elements/beam/FrameModel.h"

#include "core/Codes.h"
#include "core/Module1.h"
#include "elements/LineGeometry.h"

#include <algorithm>
#include <cmath>

void FrameModel::CalculKe(Int32 e)
{
    // Rotation must come first: it sets cB and cBT, which RotateKe uses, and it returns the length
    // that ConstKe needs to fill cVKE in local axes.
    const double L = Rotation(e);
    ConstKe(e, L);
    RotateKe();
}

// CalculKe's cells without the model's matrices.
void FrameModel::StiffnessOf(Int32 e, double* k) const
{
    constexpr Int32 kMost = 12;
    const Int32 n = Order();
    double R[3][3];
    const double L = Axes(e, R);
    // LocalStiffness leaves alone any cell it does not set, so k is zeroed first. n is at most 12
    // (two nodes of six dofs), which fits kMost.
    std::fill_n(k, std::size_t(n) * std::size_t(n), 0.0);
    LocalStiffness(e, L, k);
    double b[kMost * kMost], bt[kMost * kMost];
    BlockRotation(R, 3, n, b, bt);
    Rotate(n, k, b, bt);
}

void FrameModel::DpltElem(Int32 e, double* r)
{
    // For an element the last calculation never built, r is zeroed and nothing else is done.
    if (!ValidOrZeroed(e, r))
        return;
    // The returned length is not used here. The call is needed because it sets cB for e, which
    // WriteLocalEnds reads.
    Rotation(e);
    WriteLocalEnds(SegmentOfElement(e), e, r);
}

// End forces = local stiffness x the end displacements DpltElem left in r.
void FrameModel::EffortElem(Int32 e, double* r)
{
    if (!ForcesReady(e, r))
        return;
    // The length that DpltElem stored at r[LengthSlot()] rebuilds cVKE. r[0..n-1] must still hold
    // the local end displacements, which LocalForces replaces with end forces.
    ConstKe(e, r[LengthSlot()]);
    LocalForces(r);
}

// DpltElem and EffortElem's cells without cB, cVKE and cVEE: the same sums.
void FrameModel::EndsApart(Int32 e, double* r) const
{
    constexpr Int32 kMost = 12;
    const Int32 n = Order();
    double R[3][3], b[kMost * kMost], bt[kMost * kMost], D[kMost];
    Axes(e, R);
    BlockRotation(R, 3, n, b, bt);
    GlobalEnds(e, D);
    // b times D gives the local end displacements, the same sum DpltElem makes with cB.
    ProductWith(b, D, r, n);
    WriteGeometry(SegmentOfElement(e), r);
    if (!ForcesReady(e, r))
        return;
    double k[kMost * kMost], d[kMost];
    std::fill_n(k, std::size_t(n) * std::size_t(n), 0.0);
    LocalStiffness(e, r[LengthSlot()], k);
    // The displacements are copied into d because ProductWith writes y while it reads x; passing r
    // as both would overwrite entries it still needs.
    std::copy_n(r, n, d);
    ProductWith(k, d, r, n);
}

void FrameModel::ContElem(Int32 e, double* r)
{
    if (!ValidOrZeroed(e, r))
        return;
    // The order is fixed: EffortElem reads the displacements and length that DpltElem writes, and
    // Stresses reads the end values of both.
    DpltElem(e, r);
    EffortElem(e, r);
    Stresses(e, r, 0.0, true);
}

void FrameModel::ElementStressesApart(Int32 e, double* r) const
{
    if (!ValidOrZeroed(e, r))
        return;
    EndsApart(e, r);
    Stresses(e, r, 0.0, true);
}

void FrameModel::ContElemX(Int32 e, double* r, double x)
{
    if (!ValidOrZeroed(e, r))
        return;
    DpltElem(e, r);
    EffortElem(e, r);
    // With scan false, Stresses gives the values at relative position x instead of the largest
    // over the eleven stations.
    Stresses(e, r, x, false);
}

// ---- Rotation and stiffness blocks ----

void FrameModel::ClearKe(Int32 n)
{
    EnsureSize(*cVKE, n, n);
    std::fill_n(cVKE->Data(), std::size_t(n) * std::size_t(n), 0.0);
}

void FrameModel::PutBar(double* K, Int32 n, Int32 i, Int32 j, double k)
{
    // K is stored by rows and indexed from 1, so at(r, c) is K[(r-1)n + (c-1)]; for example, with
    // n = 6, at(2, 3) is K[8].
    const auto at = [K, n](Int32 r, Int32 c) -> double& { return K[std::size_t(r - 1) * std::size_t(n) + std::size_t(c - 1)]; };
    at(i, i) = k;
    at(i, j) = -k;
    at(j, i) = -k;
    at(j, j) = k;
}

void FrameModel::PutBending(double* K, Int32 n, Int32 v1, Int32 t1, Int32 v2, Int32 t2, double E, double I, double L,
                            double s)
{
    // Example: E = I = L = 1 and s = -1 give k1 = 12, k2 = -6 and k3 = 2, so the rotation diagonal
    // is 4 and the coupling is 2.
    const double k1 = ((12.0 * E) * I) / (L * L * L);
    const double k2 = s * (((6.0 * E) * I) / (L * L));
    const double k3 = ((2.0 * E) * I) / L;
    const Int32 dof[4] = {v1, t1, v2, t2};
    const double k[4][4] = {
        {k1, k2, -k1, k2},
        {k2, 2.0 * k3, -k2, k3},
        {-k1, -k2, k1, -k2},
        {k2, k3, -k2, 2.0 * k3},
    };
    // Only the 16 cells at these dofs are written, so bar and bending blocks on other dofs can be
    // combined in the same K.
    for (Int32 i = 0; i < 4; ++i)
        for (Int32 j = 0; j < 4; ++j)
            K[std::size_t(dof[i] - 1) * std::size_t(n) + std::size_t(dof[j] - 1)] = k[i][j];
}

// ---- Stresses ----

double FrameModel::ShearStress(double V, double A) { return std::abs(Quotient(V, A)); }

void FrameModel::Contraintes()
{
    const std::span<const StressColumn> columns = StressColumns();
    cArray& t = *cResult;
    // A negative NELTu gives an empty table.
    const Int32 rows = std::max(NELTu, 0);
    t.iArray(rows, static_cast<Int32>(columns.size()));
    t.quoi = TableKind::Stresses;
    const ColumnFormats f = CurrentFormats();
    const std::string unit = " [" + Module1::PrefUniteF + "/" + Module1::PrefUniteLg + "2]";
    SetColumn(t, 0, "Stresses", f.head, 80);
    Int32 j = 1;
    for (const StressColumn& c : columns)
        SetColumn(t, j++, c.title + unit, f.value, c.width);
    // TorCont is one buffer that every row reuses; each ContElemU call overwrites it before its
    // columns are read.
    double* r = TorCont.data();
    for (Int32 e = 1; e <= rows; ++e) {
        ContElemU(e, r);
        j = 1;
        for (const StressColumn& c : columns)
            t.Put(e, j++, c.value(r));
    }
}

// The stress table's cells, without the table.
bool FrameModel::StressesFinite()
{
    const std::span<const StressColumn> columns = StressColumns();
    // The local r lets StressesApart run without the model's matrices. The first value that is NaN
    // or infinite ends the check with false.
    double r[ContSlot::Size] = {};
    for (Int32 e = 1; e <= NELTu; ++e) {
        StressesApart(e, r);
        for (const StressColumn& c : columns)
            if (!std::isfinite(c.value(r)))
                return false;
    }
    return true;
}
