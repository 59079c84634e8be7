#pragma once
// Plane strain ("Plane Deformations", type 32): long bodies that cannot
// strain along their length.
#include "elements/plane/PlaneModel.h"

class DefPlane : public PlaneModel {
public:
    DefPlane();

    Law Coefficients() const override;

protected:
    double StressZ(double sx, double sy) const override;
};
