#include "elements/truss/TrussCommon.h"

#include "core/Module1.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>

namespace truss {

namespace {

const char* const kAxis[] = {"x", "y", "z"};
const char* const kForceAxis[] = {"Fx", "Fy", "Fz"};
const char* const kDisplAxis[] = {"dx", "dy", "dz"};
const char* const kReacAxis[] = {"Rx", "Ry", "Rz"};

// Axis names exist for three directions; a table never gets more columns
// titled than it has.
Int32 Named(Int32 n) { return std::clamp<Int32>(n, 0, 3); }

std::shared_ptr<cArray> MakeTable(const std::vector<std::vector<double>>& rows, Int32 cols, Int32 quoi)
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

std::shared_ptr<matrice> MakeMatrix(Int32 rows, Int32 cols)
{
    auto a = std::make_shared<matrice>();
    a->imatrice(rows, cols);
    return a;
}

// A read of the last calculation's matrices that never beeps: 0.0 outside.
double Read(const matrice& a, std::int64_t i, std::int64_t j)
{
    if (i < 1 || j < 1 || i > a.NbLignes || j > a.NbColonnes)
        return 0.0;
    return a.At(static_cast<Int32>(i), static_cast<Int32>(j));
}

std::string Ent0() { return Module1::MadeFormatCol(Module1::prefNbDigitEntier, 0); }
std::string Whole() { return Module1::MadeFormatCol(Module1::prefNbDigitEntier + 4, 0); }
std::string Decimal() { return Module1::MadeFormatCol(Module1::prefNbDigitEntier, Module1::prefNbDigitDeci); }

} // namespace

Int32 Rows(Int32 count, const cArray& t) { return std::clamp<Int32>(count, 0, std::max<Int32>(t.NbLignes, 0)); }

void Ensure(matrice& a, Int32 rows, Int32 cols)
{
    if (a.NbLignes != rows || a.NbColonnes != cols)
        a.imatrice(rows, cols);
}

// ---- New model -------------------------------------------------------------

void MakeModel(ElemFin& m, const Example& ex)
{
    m.NNTu = static_cast<Int32>(ex.nodes.size());
    m.NELTu = static_cast<Int32>(ex.bars.size());
    m.NFEXTu = static_cast<Int32>(ex.loads.size());
    m.NFREPu = 0;
    m.NREACu = static_cast<Int32>(ex.supports.size());

    m.Young = 200000;
    m.section = 12.0;
    m.Densite = 7.8;
    m.fibreexty = 0.0;
    m.fibreextz = 0.0;
    m.trans = 0.0;
    m.poisson = 0.2;
    m.Pesanteur = 0.0;
    m.inertiex = m.inertiey = m.inertiez = 0.0;

    m.cCORGu = MakeTable(ex.nodes, m.NDIM, 1);
    m.cCORG = std::make_shared<cArray>();

    // Every example bar takes the model's material and section.
    std::vector<std::vector<double>> bars;
    for (const auto& b : ex.bars)
        bars.push_back({b.at(0), b.at(1), m.Young, m.section, m.Densite});
    m.cCONECu = MakeTable(bars, m.NNEL + 3, 2);
    m.cCONEC = std::make_shared<cArray>();

    m.cFEXTu = MakeTable(ex.loads, m.NDLN + 1, 3);
    m.cFEXT = std::make_shared<cArray>();

    m.cFREPu = std::make_shared<cArray>();
    m.cFREPu->iArray(0, 3);

    m.cREACu = MakeTable(ex.supports, m.NDLN + 1, 4);
    m.cREAC = std::make_shared<cArray>();

    m.cResult = std::make_shared<cArray>();
    m.cResult->iArray(m.NNTu, m.NDLN);
    m.cResult->bEditable = false;
    m.cResult->quoi = 0;

    m.cIVK = MakeMatrix(10, 1);
    m.cVKE = MakeMatrix(10, 10);
    m.cBT = MakeMatrix(10, 10);
    m.cB = MakeMatrix(10, 10);
    m.cVKG = MakeMatrix(10, 10);
    m.cVKR = MakeMatrix(2, 8);
    m.cUNO = MakeMatrix(8, 1);
    m.cVEE = MakeMatrix(m.NNEL * m.NDLN, 1);
}

void TitleUserTables(ElemFin& m)
{
    const std::string L = Module1::PrefUniteLg;
    const std::string F = Module1::PrefUniteF;

    cArray& nodes = *m.cCORGu;
    SetColumn(nodes, 0, "Nodes", Ent0(), 80);
    for (Int32 j = 1; j <= Named(m.NDIM); ++j)
        SetColumn(nodes, j, std::string(kAxis[j - 1]) + " [" + L + "]", Decimal(), 80);

    cArray& bars = *m.cCONECu;
    SetColumn(bars, 0, "Elements", Ent0(), 80);
    SetColumn(bars, 1, "Node 1", Whole(), 80);
    SetColumn(bars, 2, "Node 2", Whole(), 80);
    SetColumn(bars, 3, "Young [" + F + "/" + L + "2]", Whole(), 110);
    SetColumn(bars, 4, "Section [" + L + "2]", Decimal(), 100);
    SetColumn(bars, 5, "SpecG", Decimal(), 80);

    cArray& loads = *m.cFEXTu;
    SetColumn(loads, 0, "Pt Load", Ent0(), 80);
    SetColumn(loads, 1, "Node", Whole(), 80);
    for (Int32 d = 1; d <= Named(m.NDLN); ++d)
        SetColumn(loads, d + 1, std::string(kForceAxis[d - 1]) + " [" + F + "]", Decimal(), 80);

    cArray& supports = *m.cREACu;
    SetColumn(supports, 0, "Reactions", Ent0(), 80);
    SetColumn(supports, 1, "Node", Whole(), 80);
    for (Int32 d = 1; d <= Named(m.NDLN); ++d)
        SetColumn(supports, d + 1, kReacAxis[d - 1], Whole(), 40);
}

// ---- Calculation tables and checks -----------------------------------------

void ConstDonnees(ElemFin& m)
{
    m.NNT = m.NNTu;
    m.cCORG->Copie(*m.cCORGu);
    m.NELT = m.NELTu;
    m.cCONEC->Copie(*m.cCONECu);
    m.NREAC = m.NREACu;
    m.cREAC->Copie(*m.cREACu);
    m.NFEXT = m.NFEXTu;
    m.cFEXT->Copie(*m.cFEXTu);

    if (m.Pesanteur == 0.0)
        return;
    cArray& bars = *m.cCONECu;
    cArray& nodes = *m.cCORGu;
    const Int32 nbars = Rows(m.NELTu, bars);
    for (Int32 e = 1; e <= nbars; ++e) {
        const Int32 p = ToInt32(bars.Get(e, 1));
        const Int32 q = ToInt32(bars.Get(e, 2));
        m.section = bars.Get(e, 4);
        m.Densite = bars.Get(e, 5);
        double sum = 0.0;
        for (Int32 k = 1; k <= m.NDIM; ++k)
            sum += std::pow(nodes.Get(q, k) - nodes.Get(p, k), 2);
        const double L = std::sqrt(sum);
        const double W = m.Weight(m.Densite, L * m.section);
        m.addPoids(p, W / 2);
        m.addPoids(q, W / 2);
    }
}

bool DimMatCalcul(ElemFin& m)
{
    try {
        ConstDonnees(m);
        const Int32 n = m.NNEL * m.NDLN;
        m.cVKE->imatrice(n, n);
        m.cBT->imatrice(n, n);
        m.cB->imatrice(n, n);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return m.SizeSystem();
}

bool VerifDDL(ElemFin& m)
{
    const std::int64_t blocked = m.CountBlockedUser(1, m.NDLN);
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
    Ensure(*m.cVKE, n, n);
    m.cVKE->Zero();
    const double E = m.cCONEC->Get(e, 3);
    const double A = m.cCONEC->Get(e, 4);
    const double k = IsBarLength(L) ? E * A / L : 0.0;
    const Int32 j = m.NDLN + 1;  // axial dof of node 2
    m.cVKE->Put(1, 1, k);
    m.cVKE->Put(j, j, k);
    m.cVKE->Put(1, j, -k);
    m.cVKE->Put(j, 1, -k);
}

// ---- Results -----------------------------------------------------------------

Int32 Equation(ElemFin& m, Int32 node, Int32 d)
{
    if (d < 1 || d > m.NDLN)
        return 0;
    const std::int64_t k = (static_cast<std::int64_t>(node) - 1) * m.NDLN + d;
    return ToInt32(Read(*m.cIVK, k, 1));
}

double Displacement(ElemFin& m, Int32 node, Int32 d)
{
    const Int32 v = Equation(m, node, d);
    return v > 0 ? Read(*m.cUNO, v, 1) : 0.0;
}

void Deplacements(ElemFin& m, Int32 rows)
{
    const std::string L = Module1::PrefUniteLg;
    cArray& t = *m.cResult;
    const Int32 cols = m.NDLN;
    t.iArray(rows, cols);
    t.quoi = 11;
    SetColumn(t, 0, "Displts", Ent0(), 80);
    for (Int32 d = 1; d <= Named(cols); ++d)
        SetColumn(t, d, std::string(kDisplAxis[d - 1]) + " [" + L + "]", Decimal(), 80);
    for (Int32 n = 1; n <= rows; ++n)
        for (Int32 d = 1; d <= cols; ++d)
            t.Put(n, d, Displacement(m, n, d));
}

void Contraintes(ElemFin& m, Int32 rows, Int32 width)
{
    cArray& t = *m.cResult;
    t.iArray(rows, 1);
    t.quoi = 12;
    SetColumn(t, 0, "Stresses", Ent0(), 80);
    SetColumn(t, 1, "normal [" + Module1::PrefUniteF + "/" + Module1::PrefUniteLg + "2]", Decimal(), width);
    for (Int32 e = 1; e <= rows; ++e) {
        m.ContElem(e, m.TorCont.data());
        t.Put(e, 1, m.TorCont[0]);
    }
}

void Reactions(ElemFin& m)
{
    const std::string F = Module1::PrefUniteF;
    cArray& t = *m.cResult;
    const Int32 rows = Rows(m.NREAC, *m.cREAC);
    const Int32 cols = m.NDLN + 1;
    t.iArray(rows, cols);
    t.quoi = 13;
    SetColumn(t, 0, "Reactions", Ent0(), 80);
    SetColumn(t, 1, "Node", Whole(), 80);
    for (Int32 d = 1; d <= Named(m.NDLN); ++d)
        SetColumn(t, d + 1, std::string(kReacAxis[d - 1]) + " [" + F + "]", Decimal(), 80);

    const matrice& ivk = *m.cIVK;
    for (Int32 r = 1; r <= rows; ++r) {
        const Int32 n = ToInt32(m.cREAC->Get(r, 1));
        t.Put(r, 1, n);
        for (Int32 d = 1; d <= m.NDLN; ++d) {
            const Int32 b = Equation(m, n, d);
            double R = 0.0;
            if (b < 0) {
                // The support's force on the structure: its stiffness row times
                // the solution, less the load applied at the blocked dof.
                R = -m.FindFext(n, d);
                for (Int32 j = 1; j <= ivk.NbLignes; ++j) {
                    const Int32 c = ToInt32(Read(ivk, j, 1));
                    if (c > 0)
                        R += Read(*m.cUNO, c, 1) * Read(*m.cVKR, -static_cast<std::int64_t>(b), c);
                }
            }
            t.Put(r, d + 1, R);
        }
    }
}

void ContElem(ElemFin& m, Int32 e, double* r, Int32 slotsPerNode)
{
    const Int32 lengthSlot = 2 * slotsPerNode;
    if (e < 1 || e > m.NELT) {
        // An element added since the last calculation has no result yet.
        std::fill(r, r + std::max<Int32>(lengthSlot, 7) + 1, 0.0);
        return;
    }
    const double E = m.cCONEC->Get(e, 3);
    const double A = m.cCONEC->Get(e, 4);
    m.DpltElem(e, r);
    const double u1 = r[0];
    const double u2 = r[slotsPerNode];
    const double L = r[lengthSlot];
    m.EffortElem(e, r);

    double sigma = 0.0;
    if (A != 0.0)
        sigma = -r[0] / A;
    else if (IsBarLength(L))
        sigma = E * (u2 - u1) / L;  // no section to divide by: the strain gives it

    r[0] = sigma;
    r[1] = 0.0;
    r[3] = 0.0;
    r[5] = L;
    r[6] = 0.0;
    r[7] = m.VonMises(std::abs(sigma), 0, 0, 0, 0, 0);
}

} // namespace truss
