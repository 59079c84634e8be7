// Plane frame element in its local axes u' (along the element, from node 1
// to node 2) and v' (a quarter turn on), with E, A, I = Iw and the extreme
// fibre distance fv of its user element.
//
// Degrees of freedom, rows and columns of k: 1 u1, 2 v1, 3 θz1, 4 u2, 5 v2,
// 6 θz2. Stiffness: the bar EA/L on (u1, u2) and the bending EI of
// FrameModel::PutBending on (v1, θz1, v2, θz2), s = +1.
//
// Stresses from the end forces N1, V1, M1 of node 1 (EffortElem):
//   σN = -N1 / A,  τ = |V1 / A|,  σb(ξ) = |(M1 - V1 L ξ) fv / Iw|,
//   von Mises of (|σN| + |σb|) with the shear τ.
#include "elements/beam/Poutre2D.h"

#include "core/Codes.h"
#include "elements/LineGeometry.h"

#include <cmath>

// The plane axes of LineGeometry.h; the rotation about z stays itself.
void Poutre2D::ConstB(double s, double c)
{
    double R[3][3];
    PlaneAxes(s, c, 1.0, R);
    BlockRotation(R, 3);
}

namespace {

// s = dy / L, c = dx / L; a beam without length keeps the global axes.
double Direction(const Segment& g, double& s, double& c)
{
    s = g.L != 0.0 ? g.d[1] / g.L : 0.0;
    c = g.L != 0.0 ? g.d[0] / g.L : 1.0;
    return g.L;
}

} // namespace

double Poutre2D::Rotation(Int32 e)
{
    double s, c;
    const double L = Direction(SegmentOfElement(e), s, c);
    ConstB(s, c);
    return L;
}

double Poutre2D::Axes(Int32 e, double R[3][3]) const
{
    double s, c;
    const double L = Direction(SegmentOfElement(e), s, c);
    PlaneAxes(s, c, 1.0, R);
    return L;
}

void Poutre2D::ConstKe(Int32 e, double L)
{
    ClearKe(6);
    LocalStiffness(e, L, cVKE->Data());
}

void Poutre2D::LocalStiffness(Int32 e, double L, double* k) const
{
    const double E = Carac(e, 3), A = Carac(e, 4), I = Carac(e, 5);
    PutBar(k, 6, 1, 4, (E * A) / L);
    PutBending(k, 6, 2, 3, 5, 6, E, I, L, 1.0);
}

namespace {

double Mises(const ElemFin& m, double sigmaN, double bending, double tau)
{
    return m.VonMises(std::abs(sigmaN) + std::abs(bending), 0.0, 0.0, 0.0, tau, 0.0);
}

} // namespace

void Poutre2D::Stresses(Int32 e, double* r, double x, bool scan) const
{
    const double A = Carac(e, 4), Iw = Carac(e, 5), fv = Carac(e, 6);

    const double L = r[EndSlot::Length2D];
    const double N1 = r[0], V1 = r[1], M1 = r[2];  // node 1's end forces

    const double sigmaN = NormalStress(N1, A);
    const double tau = ShearStress(V1, A);
    const auto bendingAt = [&](double xi) { return std::abs(Quotient((M1 - (V1 * L) * xi) * fv, Iw)); };
    const double bending = scan ? LargestOnStations(bendingAt).value : bendingAt(x);

    r[ContSlot::Axial] = sigmaN;
    r[ContSlot::Shear] = tau;
    r[ContSlot::Bending2D] = bending;
    r[ContSlot::Length] = L;
    r[ContSlot::VonMises] = Mises(*this, sigmaN, bending, tau);
}

// A refined beam shows, over its ten sub-elements, the normal stress of
// largest magnitude with its sign, and the greatest shear and bending.
template <class Element>
void Poutre2D::UserStresses(Int32 e, double* r, const Element& element) const
{
    if (PeaksOfSubElements(e, r, {ContSlot::Axial}, {ContSlot::Shear, ContSlot::Bending2D}, element))
        r[ContSlot::VonMises] = Mises(*this, r[ContSlot::Axial], r[ContSlot::Bending2D], r[ContSlot::Shear]);
}

void Poutre2D::ContElemU(Int32 e, double* r)
{
    UserStresses(e, r, [this](Int32 c, double* s) { ContElem(c, s); });
}

void Poutre2D::StressesApart(Int32 e, double* r) const
{
    UserStresses(e, r, [this](Int32 c, double* s) { ElementStressesApart(c, s); });
}
