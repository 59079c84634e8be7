#include "elements/plane/DefPlane.h"

#include "core/Codes.h"

// Poisson's ratio reaches 0.5 only for an incompressible material, whose
// plane strain law is infinite.
DefPlane::DefPlane() : PlaneModel(TypeCode::PlaneStrain, "Plane Deformations", 0.5) {}

PlaneModel::Law DefPlane::Coefficients() const
{
    const double E = Young, nu = poisson;
    const double d11 = (E * (1.0 - nu)) / ((1.0 + nu) * (1.0 - 2.0 * nu));
    const double d12 = (nu * E) / ((1.0 + nu) * (1.0 - 2.0 * nu));
    const double d33 = E / (2.0 * (1.0 + nu));
    return {d11, d12, d33};
}

// The strain across the plane is held at zero, which takes this stress.
double DefPlane::StressZ(double sx, double sy) const { return poisson * (sx + sy); }
