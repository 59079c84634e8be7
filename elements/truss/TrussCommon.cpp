/*
 * Free functions carry the work the bar models share, each acting on the ElemFin it is passed.
 * They build a new model from example tables, title the user tables, and copy those tables to
 * calculation tables, spreading self-weight onto the nodes. They also check dofs and bar data,
 * build the local axial stiffness, move bar end values between r arrays and cVEE, and fill the
 * result tables. End values in r use slotsPerNode entries per node, with the length at 2 *
 * slotsPerNode. ContElem relies on the model's own DpltElem and then EffortElem, with cVEE and
 * cVKE as scratch shared between them.
 */
#include "elements/truss/TrussCommon.h"

#include "core/Module1.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace truss {

namespace {

const char* const kAxis[] = {"x", "y", "z"};
const char* const kForceAxis[] = {"Fx", "Fy", "Fz"};
const char* const kDisplAxis[] = {"dx", "dy", "dz"};
const char* const kReacAxis[] = {"Rx", "Ry", "Rz"};

// Axis names exist for three directions; a table never gets more columns
// titled than it has.
Int32 Named(Int32 n) { return std::clamp<Int32>(n, 0, 3); }

} // namespace

// ---- New model -------------------------------------------------------------

void MakeModel(ElemFin& m, ExampleTables ex)
{
    // The example bars below copy Young, section and Densite, so the material has to be set before
    // the loop.
    NewMaterial(m, 200000, 12.0);
    // Every example bar takes the model's material and section.
    for (auto& b : ex.elements)
        b = {b.at(0), b.at(1), m.Young, m.section, m.Densite};
    // NNEL + 3 element columns gives five for two-node bars: both nodes, Young, section and SpecG,
    // the columns the titles, checks and ConstKe read as 1 to 5.
    NewModelTables(m, ex, m.NDIM, m.NNEL + 3);
    NewCalculationMatrices(m);
    // cB and cBT get a fixed 10 by 10 size, while cVEE is sized for the bar's NNEL * NDLN end
    // dofs: 4 in 2-D, 6 in 3-D.
    m.cBT = NewMatrix(10, 10);
    m.cB = NewMatrix(10, 10);
    m.cVEE = NewMatrix(m.NNEL * m.NDLN, 1);
}

void TitleUserTables(ElemFin& m)
{
    const ColumnFormats f = CurrentFormats();
    const std::string L = Module1::PrefUniteLg;
    const std::string F = Module1::PrefUniteF;

    cArray& nodes = *m.cCORGu;
    SetColumn(nodes, 0, "Nodes", f.head, 80);
    for (Int32 j = 1; j <= Named(m.NDIM); ++j)
        SetColumn(nodes, j, std::string(kAxis[j - 1]) + " [" + L + "]", f.value, 80);

    cArray& bars = *m.cCONECu;
    SetColumn(bars, 0, "Elements", f.head, 80);
    SetColumn(bars, 1, "Node 1", f.number, 80);
    SetColumn(bars, 2, "Node 2", f.number, 80);
    SetColumn(bars, 3, "Young [" + F + "/" + L + "2]", f.number, 110);
    SetColumn(bars, 4, "Section [" + L + "2]", f.value, 100);
    SetColumn(bars, 5, "SpecG", f.value, 80);

    cArray& loads = *m.cFEXTu;
    SetColumn(loads, 0, "Pt Load", f.head, 80);
    SetColumn(loads, 1, "Node", f.number, 80);
    for (Int32 d = 1; d <= Named(m.NDLN); ++d)
        SetColumn(loads, d + 1, std::string(kForceAxis[d - 1]) + " [" + F + "]", f.value, 80);

    cArray& supports = *m.cREACu;
    SetColumn(supports, 0, "Reactions", f.head, 80);
    SetColumn(supports, 1, "Node", f.number, 80);
    for (Int32 d = 1; d <= Named(m.NDLN); ++d)
        SetColumn(supports, d + 1, kReacAxis[d - 1], f.number, 40);
}

// ---- Calculation tables and checks -----------------------------------------

void ConstDonnees(ElemFin& m)
{
    m.CopyUserTables();
    // Without gravity the calculation tables stay exactly as copied; self-weight only adds node
    // loads through addPoids.
    if (m.Pesanteur == 0.0)
        return;
    cArray& bars = *m.cCONECu;
    cArray& nodes = *m.cCORGu;
    const Int32 nbars = UsableRows(m.NELTu, bars);
    for (Int32 e = 1; e <= nbars; ++e) {
        const Int32 p = ToInt32(bars.Get(e, 1));
        const Int32 q = ToInt32(bars.Get(e, 2));
        // These write the model's own section and Densite, so after the loop they hold the last
        // bar's values.
        m.section = bars.Get(e, 4);
        m.Densite = bars.Get(e, 5);
        double sum = 0.0;
        for (Int32 k = 1; k <= m.NDIM; ++k)
            sum += std::pow(nodes.Get(q, k) - nodes.Get(p, k), 2);
        // The length comes from the user node table. Nodes (0, 0) and (400, 200) give sum = 160000
        // + 40000 and L ≈ 447.2; each end then gets half of Weight(Densite, L * section).
        const double L = std::sqrt(sum);
        const double W = m.Weight(m.Densite, L * m.section);
        m.addPoids(p, W / 2);
        m.addPoids(q, W / 2);
    }
}

bool VerifDDL(ElemFin& m)
{
    const std::int64_t blocked = m.CountBlockedUser(1, m.NDLN);
    // The counts are widened to 64 bits so the product cannot overflow. With 3 bars and 3 blocked
    // dofs on 3 nodes in 2-D, 6 is not below 6 and the check passes; one blocked dof fewer fails
    // it.
    if (static_cast<std::int64_t>(m.NELTu) + blocked < static_cast<std::int64_t>(m.NDLN) * m.NNTu) {
        Module1::MessageErreur("The structure is deformable.");
        return false;
    }
    return true;
}

bool VerifCarac(ElemFin& m)
{
    // Rows beyond the table read 0.0 and fail at once, so the loop ends there.
    for (Int32 e = 1; e <= m.NELTu; ++e) {
        if (m.cCONECu->Get(e, 3) == 0.0 || m.cCONECu->Get(e, 4) == 0.0) {
            Module1::MessageErreur1("One of elem characteristic is incorrect.", e);
            return false;
        }
    }
    return true;
}

// ---- Stiffness ---------------------------------------------------------------

void ConstKe(ElemFin& m, Int32 e, double L)
{
    const Int32 n = m.NNEL * m.NDLN;
    EnsureSize(*m.cVKE, n, n);
    m.cVKE->Zero();
    const double E = m.cCONEC->Get(e, 3);
    const double A = m.cCONEC->Get(e, 4);
    // E and A come from the calculation table. E = 200000, A = 12 and L = 400 give k = 6000; a
    // length that is not finite and above zero gives an all-zero cVKE.
    const double k = IsBarLength(L) ? E * A / L : 0.0;
    const Int32 j = m.NDLN + 1;  // axial dof of node 2
    // Only the two axial dofs are coupled, j = 3 of 4 rows in 2-D and j = 4 of 6 in 3-D; the
    // transverse rows stay zero.
    m.cVKE->Put(1, 1, k);
    m.cVKE->Put(j, j, k);
    m.cVKE->Put(1, j, -k);
    m.cVKE->Put(j, 1, -k);
}

// ---- Results -----------------------------------------------------------------

void GatherEnds(ElemFin& m, Int32 n1, Int32 n2)
{
    EnsureSize(*m.cVEE, m.NNEL * m.NDLN, 1);
    const Int32 ends[2] = {n1, n2};
    // Row a * NDLN + d holds dof d of end a, so node 1's dofs come first, then node 2's.
    for (Int32 a = 0; a < 2; ++a)
        for (Int32 d = 1; d <= m.NDLN; ++d)
            m.cVEE->Put(a * m.NDLN + d, 1, m.SolvedDisplacement(ends[a], d));
}

void LoadEnds(ElemFin& m, const double* r, Int32 slotsPerNode)
{
    EnsureSize(*m.cVEE, m.NNEL * m.NDLN, 1);
    // r strides by slotsPerNode and cVEE by NDLN. In 2-D, r[0] and r[1] go to rows 1 and 2, and
    // r[3] and r[4] to rows 3 and 4.
    for (Int32 a = 0; a < 2; ++a)
        for (Int32 d = 1; d <= m.NDLN; ++d)
            m.cVEE->Put(a * m.NDLN + d, 1, r[a * slotsPerNode + d - 1]);
}

void WriteEnds(ElemFin& m, matrice& A, double* r, Int32 slotsPerNode)
{
    const Int32 n = m.NNEL * m.NDLN;
    matrice U;
    U.imatrice(n, 1);
    U.Multiplication(A, *m.cVEE);
    // Slots past NDLN in each end get 0.0; the length slot at 2 * slotsPerNode is never written
    // here.
    for (Int32 a = 0; a < 2; ++a)
        for (Int32 k = 0; k < slotsPerNode; ++k)
            r[a * slotsPerNode + k] = k < m.NDLN ? U.Get(a * m.NDLN + k + 1, 1) : 0.0;
}

void Deplacements(ElemFin& m, Int32 rows)
{
    const ColumnFormats f = CurrentFormats();
    const std::string L = Module1::PrefUniteLg;
    cArray& t = *m.cResult;
    const Int32 cols = m.NDLN;
    // All three result functions build their table in the same cResult.
    t.iArray(rows, cols);
    t.quoi = 11;
    SetColumn(t, 0, "Displts", f.head, 80);
    for (Int32 d = 1; d <= Named(cols); ++d)
        SetColumn(t, d, std::string(kDisplAxis[d - 1]) + " [" + L + "]", f.value, 80);
    for (Int32 n = 1; n <= rows; ++n)
        for (Int32 d = 1; d <= cols; ++d)
            t.Put(n, d, m.SolvedDisplacement(n, d));
}

void Contraintes(ElemFin& m, Int32 rows, Int32 width)
{
    const ColumnFormats f = CurrentFormats();
    cArray& t = *m.cResult;
    t.iArray(rows, 1);
    t.quoi = 12;
    SetColumn(t, 0, "Stresses", f.head, 80);
    SetColumn(t, 1, "normal [" + Module1::PrefUniteF + "/" + Module1::PrefUniteLg + "2]", f.value, width);
    for (Int32 e = 1; e <= rows; ++e) {
        // The virtual call runs the model's own stress path on the shared TorCont buffer, and only
        // slot 0, the axial stress, enters the table.
        m.ContElem(e, m.TorCont.data());
        t.Put(e, 1, m.TorCont[0]);
    }
}

void Reactions(ElemFin& m)
{
    const ColumnFormats f = CurrentFormats();
    const std::string F = Module1::PrefUniteF;
    cArray& t = *m.cResult;
    // The row count comes from the calculation support table, not the user one.
    const Int32 rows = UsableRows(m.NREAC, *m.cREAC);
    const Int32 cols = m.NDLN + 1;
    t.iArray(rows, cols);
    t.quoi = 13;
    SetColumn(t, 0, "Reactions", f.head, 80);
    SetColumn(t, 1, "Node", f.number, 80);
    for (Int32 d = 1; d <= Named(m.NDLN); ++d)
        SetColumn(t, d + 1, std::string(kReacAxis[d - 1]) + " [" + F + "]", f.value, 80);

    m.FillReactions(t, rows);
}

void ContElem(ElemFin& m, Int32 e, double* r, Int32 slotsPerNode)
{
    const Int32 lengthSlot = 2 * slotsPerNode;
    // The fill covers up to the larger of the length slot and slot 7: 8 entries in 2-D (length at
    // 6), 13 in 3-D (length at 12).
    if (e < 1 || e > m.NELT) {
        // An element added since the last calculation has no result yet.
        std::fill(r, r + std::max<Int32>(lengthSlot, 7) + 1, 0.0);
        return;
    }
    const double E = m.cCONEC->Get(e, 3);
    const double A = m.cCONEC->Get(e, 4);
    // DpltElem must run first because it leaves the local end displacements and the length in r.
    // EffortElem reads them and then overwrites r with forces, so u1, u2 and L are saved in
    // between.
    m.DpltElem(e, r);
    const double u1 = r[0];
    const double u2 = r[slotsPerNode];
    const double L = r[lengthSlot];
    m.EffortElem(e, r);

    double sigma = 0.0;
    // r[0] is node 1's axial force k (u1 - u2), so -r[0] / A equals E (u2 - u1) / L. With E =
    // 200000, A = 12, L = 400 and u2 - u1 = 0.1: k = 6000, r[0] = -600, sigma = 50 in tension.
    if (A != 0.0)
        sigma = -r[0] / A;
    else if (IsBarLength(L))
        sigma = E * (u2 - u1) / L;  // no section to divide by: the strain gives it

    r[0] = sigma;
    r[1] = 0.0;
    r[3] = 0.0;
    r[5] = L;
    r[6] = 0.0;
    // Only the axial stress is passed to VonMises; the other five components are zero.
    r[7] = m.VonMises(std::abs(sigma), 0, 0, 0, 0, 0);
}

} // namespace truss
