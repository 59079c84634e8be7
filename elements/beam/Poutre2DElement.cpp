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
    beam::EnsureSize(*cB, 6, 6);
    beam::EnsureSize(*cBT, 6, 6);
    matrice& b = *cB;
    b.Zero();
    cBT->Zero();
    for (Int32 i : {0, 3}) {
        b.At(i + 1, i + 1) = c;
        b.At(i + 1, i + 2) = s;
        b.At(i + 2, i + 1) = -s;
        b.At(i + 2, i + 2) = c;
        b.At(i + 3, i + 3) = 1.0;
    }
    cBT->Copie(b);
    cBT->Transpose();
}

void Poutre2D::ConstKe(Int32 e, double L)
{
    const Int32 u = ToInt32(cCONEC->Get(e, 3));
    const double E = cCONECu->Get(u, 3);
    const double A = cCONECu->Get(u, 4);
    const double I = cCONECu->Get(u, 5);
    beam::EnsureSize(*cVKE, 6, 6);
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

// Global stiffness: B^T K B.
void Poutre2D::CalculKe(Int32 e)
{
    const beam::Geometry g = beam::GeometryOf(*this, L2, e);
    ConstKe(e, g.L);
    double s, c;
    Direction(g, s, c);
    ConstB(s, c);
    matrice t;
    t.imatrice(6, 6);
    t.Multiplication(*cVKE, *cB);
    cVKE->Multiplication(*cBT, t);
}

void Poutre2D::DpltElem(Int32 e, double* r)
{
    if (!beam::ValidElement(*this, e)) {
        beam::Zero(r, 0, L2.Slots() - 1);
        return;
    }
    const beam::Geometry g = beam::GeometryOf(*this, L2, e);
    double D[6];
    beam::GlobalDisplacements(*this, L2, e, D);
    beam::EnsureSize(*cVEE, 6, 1);
    for (Int32 k = 0; k < 6; ++k)
        cVEE->At(k + 1, 1) = D[k];
    double s, c;
    Direction(g, s, c);
    ConstB(s, c);
    matrice q;
    q.imatrice(6, 1);
    q.Multiplication(*cB, *cVEE);
    double Q[6];
    for (Int32 k = 0; k < 6; ++k)
        Q[k] = q.At(k + 1, 1);
    beam::WriteEnds(L2, g, Q, r);
}

// End forces = local stiffness x the end displacements DpltElem left in r.
void Poutre2D::EffortElem(Int32 e, double* r)
{
    const double L = r[L2.LengthSlot()];
    if (!beam::ValidElement(*this, e) || L == 0.0 || !std::isfinite(L)) {
        beam::Zero(r, 0, L2.Order() - 1);
        return;
    }
    ConstKe(e, L);
    beam::LocalForces(*this, L2, r);
}

void Poutre2D::ContElem(Int32 e, double* r) { Stresses(e, r, 0.0, true); }

void Poutre2D::ContElemX(Int32 e, double* r, double x) { Stresses(e, r, x, false); }

void Poutre2D::Stresses(Int32 e, double* r, double x, bool scan)
{
    if (!beam::ValidElement(*this, e)) {
        beam::Zero(r, 0, L2.Slots() - 1);
        return;
    }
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
    const beam::Mapping map = beam::MappingOf(*this, L2, e);
    if (map.first == 0) {
        beam::Zero(r, 0, L2.Slots() - 1);
        return;
    }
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
    const beam::Formats f = beam::CurrentFormats();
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
