/*
 * Fills a detail window's Curve from the model's results for one user element. SourceOf picks the
 * branch and the first element to ask. Each element's results land in one zeroed array r, read
 * through the slot indices that the caller's DeflectionSlots or the ContSlot constants name.
 * Deflection asks DpltElem; von Mises asks ContElem for a bar and ContElemX at a station
 * otherwise. The label texts are written after the switch, whatever the branch.
 */
#include "detail/DetailCurve.h"

#include "core/Module1.h"

namespace detail {

namespace {

using Result = std::array<double, ContSlot::Size>;

// Abscissae of a bar or a single beam: tenths of the stretched length.
void StretchedAbscissae(Curve& c, double L, double u1, double u2)
{
    // Example: L = 2, u1 = 0.01 and u2 = 0.03 give a stretched length of 2.02, so point 5 stands
    // at 1.01.
    c.CourbeX[0] = 0.0;
    for (Int32 i = 1; i <= 10; ++i)
        c.CourbeX[i] = i * (L - u1 + u2) / 10;
}

} // namespace

void CalculDeflection(ElemFin& m, Int32 n, const DeflectionSlots& s, Curve& c)
{
    const Source src = SourceOf(m, n, s.kind);
    // With no branch the points and lg are left as they were, and bPoints false keeps them from
    // being drawn.
    c.bPoints = src.branch != Branch::None;
    Result r{};
    switch (src.branch) {
    case Branch::None:
        break;
    case Branch::Truss: {
        m.DpltElem(src.first, r.data());
        const double d1 = r[s.d1], d2 = r[s.d2], L = r[s.length];
        c.lg = L;
        c.CourbeY[0] = d1;
        for (Int32 i = 1; i <= 10; ++i)
            c.CourbeY[i] = d1 + i * (d2 - d1) / 10;
        StretchedAbscissae(c, L, r[s.u1], r[s.u2]);
        break;
    }
    case Branch::Single: {
        m.DpltElem(src.first, r.data());
        const double d1 = r[s.d1], d2 = r[s.d2], L = r[s.length];
        // For dw, slopeSign -1 turns the rotation about local y into the slope of w.
        const double s1 = s.slopeSign * r[s.s1], s2 = s.slopeSign * r[s.s2];
        c.lg = L;
        c.CourbeY[0] = d1;
        double a[4];
        // The cubic is evaluated at the undeformed stations iL/10, while the points are plotted at
        // the stretched abscissae.
        Module1::ResolSyst(d1, s1, d2, s2, L, a);
        for (Int32 i = 1; i <= 10; ++i) {
            const double x = i * L / 10;
            c.CourbeY[i] = a[0] * x * x * x + a[1] * x * x + a[2] * x + a[3];
        }
        StretchedAbscissae(c, L, r[s.u1], r[s.u2]);
        break;
    }
    case Branch::Split:
        c.lg = 0.0;
        // After the loop r keeps the last sub-element's results, so point 10 takes its d2, and lg
        // ends as the sum of all the lengths.
        for (Int32 i = 0; i < kSubElements; ++i) {
            m.DpltElem(src.first + i, r.data());
            c.CourbeX[i] = c.lg;
            c.CourbeY[i] = r[s.d1];
            c.lg += r[s.length];
        }
        c.CourbeX[10] = c.lg;
        c.CourbeY[10] = r[s.d2];
        break;
    }
    c.NomX = "u=";
    c.UniteX = Module1::PrefUniteLg;
    c.NomY = s.name;
    c.UniteY = Module1::PrefUniteLg;
}

void CalculCont(ElemFin& m, Int32 n, const WindowKind& k, Curve& c)
{
    constexpr Int32 kLength = ContSlot::Length, kVonMises = ContSlot::VonMises;
    const Source src = SourceOf(m, n, k);
    c.bPoints = src.branch != Branch::None;
    Result r{};
    switch (src.branch) {
    case Branch::None:
        break;
    case Branch::Truss:
        m.ContElem(src.first, r.data());
        c.lg = r[kLength];
        for (Int32 i = 0; i <= 10; ++i) {
            c.CourbeX[i] = i * c.lg / 10;
            c.CourbeY[i] = r[kVonMises];
        }
        break;
    case Branch::Single:
        for (Int32 i = 0; i <= 10; ++i) {
            // lg is taken again from each station's result, so the last one read stands.
            m.ContElemX(src.first, r.data(), i / 10.0);
            c.lg = r[kLength];
            c.CourbeX[i] = i * c.lg / 10;
            c.CourbeY[i] = r[kVonMises];
        }
        break;
    case Branch::Split:
        c.lg = 0.0;
        for (Int32 i = 0; i < kSubElements; ++i) {
            m.ContElemX(src.first + i, r.data(), 0.0);
            c.CourbeX[i] = c.lg;
            c.CourbeY[i] = r[kVonMises];
            c.lg += r[kLength];
        }
        c.CourbeX[10] = c.lg;
        // The last sub-element is asked again, at its second end, for point 10.
        m.ContElemX(src.first + kSubElements - 1, r.data(), 1.0);
        c.CourbeY[10] = r[kVonMises];
        break;
    }
    c.NomX = "u=";
    c.UniteX = Module1::PrefUniteLg;
    c.NomY = "s=";
    c.UniteY = Module1::PrefUniteF + "/" + Module1::PrefUniteLg + "2";
}

} // namespace detail
