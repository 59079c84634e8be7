#pragma once
// Plane stress ("Plane Stresses", type 31): thin plates loaded in their plane.
#include "elements/plane/PlaneModel.h"

class ContPlane : public PlaneModel {
public:
    ContPlane();

    Law Coefficients() const override;

protected:
    double StressZ(double sx, double sy) const override;
};
