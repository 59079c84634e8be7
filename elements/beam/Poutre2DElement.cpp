// Plane frame element: stiffness, end displacements and forces in local axes,
// stresses along the element and the stress table.
#include "elements/beam/Poutre2D.h"

#include "core/Module1.h"
#include "elements/beam/BeamCommon.h"

#include <algorithm>
#include <cmath>

namespace {

const beam::BeamLayout& L2 = beam::kPlane;

// Sine and cosine of the element's direction; a beam without length keeps
// the global axes.
void Direction(const beam::Geometry& g, double& s, double& c)
{
    s = g.L != 0.0 ? g.d[1] / g.L : 0.0;
    c = g.L != 0.0 ? g.d[0] / g.L : 1.0;
}

} // namespace

void Poutre2D::ConstB(double s, double c)
{
    const double R[3][3] = {{c, s, 0.0}, {-s, c, 0.0}, {0.0, 0.0, 1.0}};
    BlockRotation(R, 3);
}

void Poutre2D::ConstKe(Int32 e, double L)
{
    const Int32 u = ToInt32(cCONEC->Get(e, 3));
    const double E = cCONECu->Get(u, 3);
    const double A = cCONECu->Get(u, 4);
    const double I = cCONECu->Get(u, 5);
    EnsureSize(*cVKE, 6, 6);
    matrice& k = *cVKE;
    k.Zero();

    const double kA = (E * A) / L;
    const double k1 = ((12.0 * E) * I) / (L * L * L);
    const double k2 = ((6.0 * E) * I) / (L * L);
    const double k3 = ((2.0 * E) * I) / L;

    k.At(1, 1) = kA;
    k.At(1, 4) = -kA;
    k.At(2, 2) = k1;
    k.At(2, 3) = k2;
    k.At(2, 5) = -k1;
    k.At(2, 6) = k2;
    k.At(3, 2) = k2;
    k.At(3, 3) = 2.0 * k3;
    k.At(3, 5) = -k2;
    k.At(3, 6) = k3;
    k.At(4, 1) = -kA;
    k.At(4, 4) = kA;
    k.At(5, 2) = -k1;
    k.At(5, 3) = -k2;
    k.At(5, 5) = k1;
    k.At(5, 6) = -k2;
    k.At(6, 2) = k2;
    k.At(6, 3) = k3;
    k.At(6, 5) = -k2;
    k.At(6, 6) = 2.0 * k3;
}

void Poutre2D::CalculKe(Int32 e)
{
    const beam::Geometry g = beam::GeometryOf(*this, L2, e);
    ConstKe(e, g.L);
    double s, c;
    Direction(g, s, c);
    ConstB(s, c);
    RotateKe();
}

void Poutre2D::DpltElem(Int32 e, double* r)
{
    if (!beam::ValidOrZeroed(*this, L2, e, r))
        return;
    const beam::Geometry g = beam::GeometryOf(*this, L2, e);
    double s, c;
    Direction(g, s, c);
    ConstB(s, c);
    beam::WriteLocalEnds(*this, L2, g, e, r);
}

// End forces = local stiffness x the end displacements DpltElem left in r.
void Poutre2D::EffortElem(Int32 e, double* r)
{
    if (!beam::ForcesReady(*this, L2, e, r))
        return;
    ConstKe(e, r[L2.LengthSlot()]);
    beam::LocalForces(*this, L2, r);
}

void Poutre2D::ContElem(Int32 e, double* r) { Stresses(e, r, 0.0, true); }

void Poutre2D::ContElemX(Int32 e, double* r, double x) { Stresses(e, r, x, false); }

void Poutre2D::Stresses(Int32 e, double* r, double x, bool scan)
{
    if (!beam::ValidOrZeroed(*this, L2, e, r))
        return;
    const Int32 u = ToInt32(cCONEC->Get(e, 3));
    const double A = cCONECu->Get(u, 4);
    const double Iw = cCONECu->Get(u, 5);
    const double fv = cCONECu->Get(u, 6);

    DpltElem(e, r);
    const double L = r[6];
    EffortElem(e, r);
    const double N1 = r[0], V1 = r[1], M1 = r[2];

    const double sigmaN = beam::Quotient(-N1, A);
    const double tau = std::abs(beam::Quotient(V1, A));
    // Bending stress where the moment is M1 - V1 x.
    const auto station = [&](double xi) { return std::abs(beam::Quotient((M1 - (V1 * L) * xi) * fv, Iw)); };

    double bending = 0.0;
    if (scan) {
        double xi = 0.0;
        for (Int32 k = 0; k <= 10; ++k) {
            const double s = station(xi);
            if (bending < s)
                bending = s;
            xi += 1.0 / 10.0;
        }
    } else {
        bending = station(x);
    }

    r[0] = sigmaN;
    r[1] = tau;
    r[3] = bending;
    r[5] = L;
    r[7] = VonMises(std::abs(sigmaN) + std::abs(bending), 0.0, 0.0, 0.0, tau, 0.0);
}

// A refined beam shows, over its ten sub-elements, the normal stress of
// largest magnitude with its sign, and the greatest shear and bending.
void Poutre2D::ContElemU(Int32 e, double* r)
{
    const beam::Mapping map = beam::MappingOrZeroed(*this, L2, e, r);
    if (map.first == 0)
        return;
    if (!map.refined) {
        ContElem(map.first, r);
        return;
    }
    double g0 = 0.0, g1 = 0.0, g3 = 0.0;
    for (Int32 k = 0; k < beam::kSubElements; ++k) {
        ContElem(map.first + k, r);
        if (k == 0 || std::abs(r[0]) > std::abs(g0))
            g0 = r[0];
        if (k == 0 || r[1] > g1)
            g1 = r[1];
        if (k == 0 || r[3] > g3)
            g3 = r[3];
    }
    r[0] = g0;
    r[1] = g1;
    r[3] = g3;
    r[7] = VonMises(std::abs(g0) + std::abs(g3), 0.0, 0.0, 0.0, g1, 0.0);
}

void Poutre2D::Contraintes()
{
    cArray& t = *cResult;
    const Int32 rows = std::max(NELTu, 0);
    t.iArray(rows, 4);
    t.quoi = 12;
    const ColumnFormats f = CurrentFormats();
    const std::string unit = " [" + Module1::PrefUniteF + "/" + Module1::PrefUniteLg + "2]";
    SetColumn(t, 0, "Stresses", f.head, 80);
    SetColumn(t, 1, "normal" + unit, f.value, 125);
    SetColumn(t, 2, "Slicing" + unit, f.value, 130);
    SetColumn(t, 3, "Max. bending" + unit, f.value, 145);
    SetColumn(t, 4, "von Mises" + unit, f.value, 135);
    double* r = TorCont.data();
    for (Int32 e = 1; e <= rows; ++e) {
        ContElemU(e, r);
        t.Put(e, 1, r[0]);
        t.Put(e, 2, r[1]);
        t.Put(e, 3, r[3]);
        t.Put(e, 4, r[7]);
    }
}
