// Space frame element: stiffness, end displacements and forces in local axes,
// stresses along the element and the stress table.
#include "elements/beam/Poutre3D.h"

#include "core/Module1.h"
#include "elements/beam/BeamCommon.h"

#include <algorithm>
#include <cmath>

namespace {

const beam::BeamLayout& L3 = beam::kSpace;

} // namespace

// Each 3x3 block holds the local axes in global components:
// u' = (cb ca, sb, cb sa), v' = (-sb ca, cb, -sb sa), w' = (-sa, 0, ca).
void Poutre3D::ConstB(double sb, double cb, double sa, double ca, double, double)
{
    const double R[3][3] = {
        {cb * ca, sb, cb * sa},
        {-sb * ca, cb, -sb * sa},
        {-sa, 0.0, ca},
    };
    BlockRotation(R, 3);
}

// Torsion constant Iv + Iw; bending along v' uses Iw, along w' uses Iv.
void Poutre3D::ConstKe(Int32 e, double L)
{
    const Int32 u = ToInt32(cCONEC->Get(e, 3));
    const double E = cCONECu->Get(u, 3);
    const double G = cCONECu->Get(u, 4);
    const double A = cCONECu->Get(u, 5);
    const double Iv = cCONECu->Get(u, 6);
    const double Iw = cCONECu->Get(u, 7);
    EnsureSize(*cVKE, 12, 12);
    matrice& k = *cVKE;
    k.Zero();

    const double kA = (E * A) / L;
    const double kT = (G * (Iv + Iw)) / L;
    const auto k1 = [&](double I) { return ((12.0 * E) * I) / (L * L * L); };
    const auto k2 = [&](double I) { return ((6.0 * E) * I) / (L * L); };
    const auto k3 = [&](double I) { return ((2.0 * E) * I) / L; };
    const double a1 = k1(Iw), a2 = k2(Iw), a3 = k3(Iw);
    const double b1 = k1(Iv), b2 = k2(Iv), b3 = k3(Iv);

    k.At(1, 1) = kA;
    k.At(1, 7) = -kA;
    k.At(2, 2) = a1;
    k.At(2, 6) = a2;
    k.At(2, 8) = -a1;
    k.At(2, 12) = a2;
    k.At(3, 3) = b1;
    k.At(3, 5) = -b2;
    k.At(3, 9) = -b1;
    k.At(3, 11) = -b2;
    k.At(4, 4) = kT;
    k.At(4, 10) = -kT;
    k.At(5, 3) = -b2;
    k.At(5, 5) = 2.0 * b3;
    k.At(5, 9) = b2;
    k.At(5, 11) = b3;
    k.At(6, 2) = a2;
    k.At(6, 6) = 2.0 * a3;
    k.At(6, 8) = -a2;
    k.At(6, 12) = a3;
    k.At(7, 1) = -kA;
    k.At(7, 7) = kA;
    k.At(8, 2) = -a1;
    k.At(8, 6) = -a2;
    k.At(8, 8) = a1;
    k.At(8, 12) = -a2;
    k.At(9, 3) = -b1;
    k.At(9, 5) = b2;
    k.At(9, 9) = b1;
    k.At(9, 11) = b2;
    k.At(10, 4) = -kT;
    k.At(10, 10) = kT;
    k.At(11, 3) = -b2;
    k.At(11, 5) = b3;
    k.At(11, 9) = b2;
    k.At(11, 11) = 2.0 * b3;
    k.At(12, 2) = a2;
    k.At(12, 6) = a3;
    k.At(12, 8) = -a2;
    k.At(12, 12) = 2.0 * a3;
}

// A vertical element keeps w' = +Z; one without length keeps the global axes.
double Poutre3D::Rotation(Int32 e)
{
    const beam::Geometry g = beam::GeometryOf(*this, L3, e);
    const double dx = g.d[0], dy = g.d[1], dz = g.d[2];
    const double Lxz = std::sqrt(dx * dx + dz * dz);
    const double sb = g.L != 0.0 ? dy / g.L : 0.0;
    const double cb = g.L != 0.0 ? Lxz / g.L : 1.0;
    const double sa = Lxz != 0.0 ? dz / Lxz : 0.0;
    const double ca = Lxz != 0.0 ? dx / Lxz : 1.0;
    ConstB(sb, cb, sa, ca, 0.0, 1.0);
    return g.L;
}

void Poutre3D::CalculKe(Int32 e)
{
    const double L = Rotation(e);
    ConstKe(e, L);
    RotateKe();
}

void Poutre3D::DpltElem(Int32 e, double* r)
{
    if (!beam::ValidOrZeroed(*this, L3, e, r))
        return;
    const beam::Geometry g = beam::GeometryOf(*this, L3, e);
    Rotation(e);
    beam::WriteLocalEnds(*this, L3, g, e, r);
}

// End forces = local stiffness x the end displacements DpltElem left in r.
void Poutre3D::EffortElem(Int32 e, double* r)
{
    if (!beam::ForcesReady(*this, L3, e, r))
        return;
    ConstKe(e, r[L3.LengthSlot()]);
    beam::LocalForces(*this, L3, r);
}

void Poutre3D::ContElem(Int32 e, double* r) { Stresses(e, r, 0.0, true); }

void Poutre3D::ContElemX(Int32 e, double* r, double x) { Stresses(e, r, x, false); }

void Poutre3D::Stresses(Int32 e, double* r, double x, bool scan)
{
    if (!beam::ValidOrZeroed(*this, L3, e, r))
        return;
    const Int32 u = ToInt32(cCONEC->Get(e, 3));
    const double A = cCONECu->Get(u, 5);
    const double Iv = cCONECu->Get(u, 6);
    const double Iw = cCONECu->Get(u, 7);
    const double fu = cCONECu->Get(u, 8);
    const double fv = cCONECu->Get(u, 9);
    const double fw = cCONECu->Get(u, 10);
    const double J = Iv + Iw;

    DpltElem(e, r);
    const double L = r[12];
    EffortElem(e, r);
    const double N = r[0], Vv = r[1], Vw = r[2], Mu = r[3], Mv = r[4], Mw = r[5];

    const double sigmaN = beam::Quotient(-N, A);
    const double tauV = std::abs(beam::Quotient(Vv, A));
    const double tauW = std::abs(beam::Quotient(Vw, A));
    const double tauT = beam::Quotient(Mu * fu, J);
    const double tauS = std::sqrt(tauV * tauV + tauW * tauW) + std::abs(tauT);
    // Bending about v' (moment Mv + Vw x) and about w' (moment Mw - Vv x).
    const auto s1 = [&](double xi) { return beam::Quotient(std::abs(Mv + (Vw * L) * xi) * fw, Iv); };
    const auto s2 = [&](double xi) { return beam::Quotient(std::abs(Mw - (Vv * L) * xi) * fv, Iw); };

    double bending = 0.0, position = 0.0, mises = 0.0;
    if (scan) {
        double at = 0.0, xi = 0.0;
        for (Int32 k = 0; k <= 10; ++k) {
            const double s = s1(xi) + s2(xi);
            if (bending < s) {
                bending = s;
                at = xi;
            }
            xi += 1.0 / 10.0;
        }
        position = at * L;
        mises = VonMises(std::abs(sigmaN) + bending, 0.0, 0.0, 0.0, tauS, 0.0);
    } else {
        const double a = s1(x), b = s2(x);
        bending = a + b;
        position = L * x;
        mises = VonMises((std::abs(sigmaN) + a) + b, 0.0, 0.0, 0.0, tauS, 0.0);
    }

    r[0] = sigmaN;
    r[1] = tauV;
    r[2] = tauW;
    r[3] = tauT;
    r[4] = bending;
    r[5] = L;
    r[6] = position;
    r[7] = mises;
}

// A refined beam shows, over its ten sub-elements, the normal and twisting
// stresses of largest magnitude with their signs and the greatest others.
void Poutre3D::ContElemU(Int32 e, double* r)
{
    const beam::Mapping map = beam::MappingOrZeroed(*this, L3, e, r);
    if (map.first == 0)
        return;
    if (!map.refined) {
        ContElem(map.first, r);
        return;
    }
    double g[8] = {};
    for (Int32 k = 0; k < beam::kSubElements; ++k) {
        ContElem(map.first + k, r);
        for (Int32 i : {0, 3})
            if (k == 0 || std::abs(r[i]) > std::abs(g[i]))
                g[i] = r[i];
        for (Int32 i : {1, 2, 4, 7})
            if (k == 0 || r[i] > g[i])
                g[i] = r[i];
    }
    for (Int32 i : {0, 1, 2, 3, 4, 7})
        r[i] = g[i];
}

void Poutre3D::Contraintes()
{
    cArray& t = *cResult;
    const Int32 rows = std::max(NELTu, 0);
    t.iArray(rows, 5);
    t.quoi = 12;
    const ColumnFormats f = CurrentFormats();
    const std::string unit = " [" + Module1::PrefUniteF + "/" + Module1::PrefUniteLg + "2]";
    SetColumn(t, 0, "Stresses", f.head, 80);
    SetColumn(t, 1, "normal" + unit, f.value, 125);
    SetColumn(t, 2, "Slicing" + unit, f.value, 125);
    SetColumn(t, 3, "Twisting" + unit, f.value, 125);
    SetColumn(t, 4, "Max. bending" + unit, f.value, 140);
    SetColumn(t, 5, "von Mises" + unit, f.value, 125);
    double* r = TorCont.data();
    for (Int32 e = 1; e <= rows; ++e) {
        ContElemU(e, r);
        t.Put(e, 1, r[0]);
        t.Put(e, 2, std::sqrt(r[1] * r[1] + r[2] * r[2]));
        t.Put(e, 3, r[3]);
        t.Put(e, 4, r[4]);
        t.Put(e, 5, r[7]);
    }
}
