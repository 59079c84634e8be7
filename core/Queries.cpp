// Questions the views, detail windows and result commands ask the model.
// None reports an error: what does not exist answers 0.
#include "core/ElemFin.h"

#include "core/Codes.h"
#include "core/Module1.h"
#include "core/ProfileSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

void ElemFin::ScanMinMax()
{
    Xmini = Ymini = Zmini = Xmaxi = Ymaxi = Zmaxi = 0.0;
    cArray& t = *cCORGu;
    for (Int32 i = 1; i <= NNTu; ++i) {
        const double x = t.Get(i, 1);
        if (x < Xmini)
            Xmini = x;
        if (x > Xmaxi)
            Xmaxi = x;
        if (NDIM >= 2) {
            const double y = t.Get(i, 2);
            if (y < Ymini)
                Ymini = y;
            if (y > Ymaxi)
                Ymaxi = y;
        }
        if (NDIM == 3) {
            const double z = t.Get(i, 3);
            if (z < Zmini)
                Zmini = z;
            if (z > Zmaxi)
                Zmaxi = z;
        }
    }
}

namespace {

// Row k of the numbering and row q of the solution; 0 outside them.
Int32 EquationAt(const ElemFin& m, std::int64_t k)
{
    const matrice& ivk = *m.cIVK;
    if (k < 1 || k > ivk.NbLignes || ivk.NbColonnes < 1)
        return 0;
    return ToInt32(ivk.At(static_cast<Int32>(k), 1));
}

double SolutionAt(const ElemFin& m, Int32 q)
{
    const matrice& uno = *m.cUNO;
    if (q < 1 || q > uno.NbLignes || uno.NbColonnes < 1)
        return 0.0;
    return uno.At(q, 1);
}

// Equation of dof d of calculation node n; 0 for a node or dof outside the model.
Int32 Equation(const ElemFin& m, Int32 n, Int32 d)
{
    if (n < 1 || n > m.NNT || d < 1 || d > m.NDLN)
        return 0;
    return EquationAt(m, (std::int64_t(n) - 1) * m.NDLN + d);
}

} // namespace

// The views paint models edited after their calculation: a degree of freedom
// the last calculation did not number has no displacement, and no beep.
double ElemFin::FindDeplacement(Int32 node, Int32 d) const
{
    return SolutionAt(*this, EquationAt(*this, (std::int64_t(node) - 1) * NDLN + d));
}

double ElemFin::SolvedDisplacement(Int32 n, Int32 d) const { return SolutionAt(*this, Equation(*this, n, d)); }

ElemFin::ZeroTerms ElemFin::SolutionZeroTerms() const
{
    ZeroTerms z;
    const matrice& uno = *cUNO;
    if (uno.NbColonnes < 1)
        return z;
    for (Int32 q = 1; q <= uno.NbLignes; ++q) {
        const double u = uno.At(q, 1);
        if (!std::isfinite(u)) {
            z.firstOdd = z.firstOdd == 0 ? q : z.firstOdd;
            z.lastOdd = q;
        }
        if (!std::signbit(u)) {
            z.firstPlus = z.firstPlus == 0 ? q : z.firstPlus;
            z.lastPlus = q;
        }
    }
    return z;
}

namespace {

// R + u(q) * 0.0 for q = from .. to - 1, in that order. While every u(q) is
// finite each term is a zero of u(q)'s sign, which leaves R as it is but for
// a -0.0 that meets a +0.0; where the summary cannot tell, the sum is made.
double AddZeroTerms(double R, const matrice& uno, const ElemFin::ZeroTerms& z, Int32 from, Int32 to)
{
    if (from >= to)
        return R;
    const auto sum = [&] {
        for (Int32 q = from; q < to; ++q)
            R += uno.At(q, 1) * 0.0;
        return R;
    };
    if (z.firstOdd != 0 && z.firstOdd < to && z.lastOdd >= from)
        return sum();
    if (R != 0.0 || z.firstPlus == 0 || z.firstPlus >= to || z.lastPlus < from)
        return R;
    if (z.firstPlus >= from || z.lastPlus < to)
        return 0.0;
    return sum();
}

} // namespace

double ElemFin::SupportReaction(Int32 n, Int32 d) { return SupportReaction(n, d, SolutionZeroTerms()); }

namespace {

// The columns of a reactions' matrix row (in range) that may hold anything
// but +0.0, whether the calculation stored it or a dense matrix stands in.
ProfileSystem::WrittenRow ReactionRow(const matrice& vkr, Int32 row)
{
    if (const ProfileSystem* stored = ProfileSystem::Of(&vkr))
        return stored->Row(row);
    const auto [first, last] = vkr.WrittenColumns(row);
    if (first > last)
        return {};
    return {vkr.Data() + static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(vkr.NbColonnes), first, last};
}

} // namespace

// Free equations are numbered in the order of the unknowns, so the sum runs
// in that order too. Columns of the row never written hold +0.0: their terms
// are summed as such, without reading pages nothing wrote.
double ElemFin::SupportReaction(Int32 n, Int32 d, const ZeroTerms& zero)
{
    const std::int64_t row = -std::int64_t(Equation(*this, n, d));
    const matrice& vkr = *cVKR;
    const matrice& uno = *cUNO;
    if (row < 1 || row > vkr.NbLignes)
        return 0.0;
    double R = -FindFext(n, d);
    const Int32 neq = uno.NbColonnes < 1 ? 0 : std::min(uno.NbLignes, vkr.NbColonnes);
    const ProfileSystem::WrittenRow written = ReactionRow(vkr, static_cast<Int32>(row));
    const Int32 from = std::clamp(written.first, 1, neq + 1), to = std::clamp(written.last + 1, from, neq + 1);
    R = AddZeroTerms(R, uno, zero, 1, from);
    for (Int32 q = from; q < to; ++q)
        R += uno.At(q, 1) * written.cells[q - 1];
    return AddZeroTerms(R, uno, zero, to, neq + 1);
}

void ElemFin::FillReactions(cArray& t, Int32 rows)
{
    const ZeroTerms zero = SolutionZeroTerms();
    for (Int32 r = 1; r <= rows; ++r) {
        const Int32 node = ToInt32(cREAC->Get(r, 1));
        t.Put(r, 1, static_cast<double>(node));
        for (Int32 d = 1; d <= NDLN; ++d)
            t.Put(r, d + 1, SupportReaction(node, d, zero));
    }
}

double ElemFin::FindDeplacementU(Int32 node, Int32 d) const { return FindDeplacement(node, d); }

Int32 ElemFin::FindElement(Int32 node) const
{
    cArray& t = *cCONECu;
    const double n = static_cast<double>(node);
    for (Int32 e = 1; e <= t.NbLignes; ++e)
        if (t.Get(e, 1) == n || t.Get(e, 2) == n)
            return e;
    return 0;
}

double ElemFin::FindFext(Int32 node, Int32 d) const
{
    cArray& t = *cFEXT;
    const double n = static_cast<double>(node);
    for (Int32 r = 1; r <= NFEXT; ++r)
        if (t.Get(r, 1) == n)
            return t.Get(r, d + 1);
    return 0.0;
}

double ElemFin::VonMises(double a1, double a2, double a3, double a4, double a5, double a6) const
{
    const double sum = (a1 - a2) * (a1 - a2) + (a2 - a3) * (a2 - a3) + (a3 - a1) * (a3 - a1) +
                       6.0 * (a4 * a4 + a5 * a5 + a6 * a6);
    return std::sqrt(sum) / std::sqrt(2.0);
}

void ElemFin::ContElem(Int32 e, double* r)
{
    if (e < 1 || e > NELT)
        return;
    for (int i = 1; i <= ContSlot::VonMises + 1; ++i)
        r[i] = 0.0;
}

void ElemFin::InitEntete()
{
    switch (TypePb) {
    case TypeCode::Truss2D: TitrePb = "Bars 2D"; break;
    case TypeCode::Truss3D: TitrePb = "Bars 3D"; break;
    case TypeCode::Frame2D: TitrePb = "Beams 2D"; break;
    case TypeCode::Frame3D: TitrePb = "Beams 3D"; break;
    case TypeCode::PlaneStress: TitrePb = "Plane Stresses"; break;
    case TypeCode::PlaneStrain: TitrePb = "Plane Deformations"; break;
    default: Module1::MessageErreur("Error unforeseen by the programmer."); break;
    }
}

void SetColumn(cArray& t, Int32 j, const std::string& title, const std::string& format, Int32 width)
{
    if (j < 0 || j > t.NbColonnes)
        return;
    const auto k = static_cast<std::size_t>(j);
    if (k < t.TitreCol.size())
        t.TitreCol[k] = title;
    if (k < t.FormatCol.size())
        t.FormatCol[k] = format;
    if (k < t.largCol.size())
        t.largCol[k] = width;
}
