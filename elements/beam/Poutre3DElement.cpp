// Space frame element in its local axes u' (along the element, from node 1
// to node 2), v' (upwards, in the vertical plane through it) and w'
// (horizontal), with E, G, A, the inertias Iv, Iw and the extreme fibre
// distances fu, fv, fw of its user element.
//
// Degrees of freedom, rows and columns of k: 1 u1, 2 v1, 3 w1, 4 θu1,
// 5 θv1, 6 θw1, then 7 to 12 the same of node 2. Stiffness (J = Iv + Iw):
// the bar EA/L on (u1, u2), the twist GJ/L on (θu1, θu2), and the bending of
// FrameModel::PutBending: EIw on (v1, θw1, v2, θw2) with s = +1, EIv on
// (w1, θv1, w2, θv2) with s = -1.
//
// Stresses from the end forces N, Vv, Vw, Mu, Mv, Mw of node 1 (EffortElem):
//   σN = -N / A,  τv = |Vv / A|,  τw = |Vw / A|,  τt = Mu fu / J,
//   τ = sqrt(τv² + τw²) + |τt|,
//   σb(ξ) = |Mv + Vw L ξ| fw / Iv + |Mw - Vv L ξ| fv / Iw,
//   von Mises of (|σN| + σb) with the shear τ.
#include "elements/beam/Poutre3D.h"

#include "core/Codes.h"
#include "elements/LineGeometry.h"

#include <cmath>

// The space axes of LineGeometry.h; the last two values take no part.
void Poutre3D::ConstB(double sb, double cb, double sa, double ca, double, double)
{
    double R[3][3];
    SpaceAxes(sb, cb, sa, ca, R);
    BlockRotation(R, 3);
}

namespace {

// sb = dy / L, cb = Lxz / L, sa = dz / Lxz, ca = dx / Lxz with Lxz the
// length of the element's plan. A vertical element keeps w' = +Z; one
// without length keeps the global axes.
struct Angles {
    double sb, cb, sa, ca, L;
};

Angles AnglesOf(const Segment& g)
{
    const double dx = g.d[0], dy = g.d[1], dz = g.d[2];
    const double Lxz = g.Plan();
    return {g.L != 0.0 ? dy / g.L : 0.0, g.L != 0.0 ? Lxz / g.L : 1.0, Lxz != 0.0 ? dz / Lxz : 0.0,
            Lxz != 0.0 ? dx / Lxz : 1.0, g.L};
}

} // namespace

double Poutre3D::Rotation(Int32 e)
{
    const Angles a = AnglesOf(SegmentOfElement(e));
    ConstB(a.sb, a.cb, a.sa, a.ca, 0.0, 1.0);
    return a.L;
}

double Poutre3D::Axes(Int32 e, double R[3][3]) const
{
    const Angles a = AnglesOf(SegmentOfElement(e));
    SpaceAxes(a.sb, a.cb, a.sa, a.ca, R);
    return a.L;
}

void Poutre3D::ConstKe(Int32 e, double L)
{
    ClearKe(12);
    LocalStiffness(e, L, cVKE->Data());
}

void Poutre3D::LocalStiffness(Int32 e, double L, double* k) const
{
    const double E = Carac(e, 3), G = Carac(e, 4), A = Carac(e, 5), Iv = Carac(e, 6), Iw = Carac(e, 7);
    PutBar(k, 12, 1, 7, (E * A) / L);
    PutBar(k, 12, 4, 10, (G * (Iv + Iw)) / L);
    PutBending(k, 12, 2, 6, 8, 12, E, Iw, L, 1.0);
    PutBending(k, 12, 3, 5, 9, 11, E, Iv, L, -1.0);
}

void Poutre3D::Stresses(Int32 e, double* r, double x, bool scan) const
{
    const double A = Carac(e, 5), Iv = Carac(e, 6), Iw = Carac(e, 7);
    const double fu = Carac(e, 8), fv = Carac(e, 9), fw = Carac(e, 10);
    const double J = Iv + Iw;

    const double L = r[EndSlot::Length3D];
    const double N = r[0], Vv = r[1], Vw = r[2], Mu = r[3], Mv = r[4], Mw = r[5];  // node 1's end forces

    const double sigmaN = NormalStress(N, A);
    const double tauV = ShearStress(Vv, A);
    const double tauW = ShearStress(Vw, A);
    const double tauT = Quotient(Mu * fu, J);
    const double tauS = std::sqrt(tauV * tauV + tauW * tauW) + std::abs(tauT);
    // Bending about v' (moment Mv + Vw x) and about w' (moment Mw - Vv x).
    const auto s1 = [&](double xi) { return Quotient(std::abs(Mv + (Vw * L) * xi) * fw, Iv); };
    const auto s2 = [&](double xi) { return Quotient(std::abs(Mw - (Vv * L) * xi) * fv, Iw); };

    double bending = 0.0, position = 0.0, mises = 0.0;
    if (scan) {
        const Peak p = LargestOnStations([&](double xi) { return s1(xi) + s2(xi); });
        bending = p.value;
        position = p.at * L;
        mises = VonMises(std::abs(sigmaN) + bending, 0.0, 0.0, 0.0, tauS, 0.0);
    } else {
        const double a = s1(x), b = s2(x);
        bending = a + b;
        position = L * x;
        mises = VonMises((std::abs(sigmaN) + a) + b, 0.0, 0.0, 0.0, tauS, 0.0);
    }

    r[ContSlot::Axial] = sigmaN;
    r[ContSlot::Shear] = tauV;
    r[ContSlot::ShearZ] = tauW;
    r[ContSlot::Torsion3D] = tauT;
    r[ContSlot::Bending3D] = bending;
    r[ContSlot::Length] = L;
    r[ContSlot::Position] = position;
    r[ContSlot::VonMises] = mises;
}

// A refined beam shows, over its ten sub-elements, the normal and twisting
// stresses of largest magnitude with their signs and the greatest others.
template <class Element>
void Poutre3D::UserStresses(Int32 e, double* r, const Element& element) const
{
    PeaksOfSubElements(e, r, {ContSlot::Axial, ContSlot::Torsion3D},
                       {ContSlot::Shear, ContSlot::ShearZ, ContSlot::Bending3D, ContSlot::VonMises}, element);
}

void Poutre3D::ContElemU(Int32 e, double* r)
{
    UserStresses(e, r, [this](Int32 c, double* s) { ContElem(c, s); });
}

void Poutre3D::StressesApart(Int32 e, double* r) const
{
    UserStresses(e, r, [this](Int32 c, double* s) { ElementStressesApart(c, s); });
}
