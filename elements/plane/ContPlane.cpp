/*
 * Plane stress law: isotropic coefficients for a sheet whose stress across the plane is zero.
 */
#include "elements/plane/ContPlane.h"

#include "core/Codes.h"

#include <cmath>

// Poisson's ratio must stay below 1, where 1 - ν² vanishes.
ContPlane::ContPlane() : PlaneModel(TypeCode::PlaneStress, "Plane Stresses", 1.0) {}

PlaneModel::Law ContPlane::Coefficients() const
{
    const double E = Young, nu = poisson;
    const double d11 = E / (1.0 - std::pow(nu, 2));
    const double d12 = (nu * E) / (1.0 - std::pow(nu, 2));
    const double d33 = E / (2.0 * (1.0 + nu));
    return {d11, d12, d33};
}

double ContPlane::StressZ(double, double) const { return 0.0; }
