#pragma once
// Pin-jointed bars in space: each node moves along X, Y and Z, each bar
// carries one axial force. Y is the vertical axis. Type code 13.
#include "elements/truss/BarModel.h"

class Barre3D : public BarModel {
public:
    Barre3D();

    // cB, cBT := the rotation to the bar's axes: a, b the sine and cosine of
    // the bar's slope above the horizontal XZ plane; c, d minus the Z and the
    // X component of its unit horizontal direction (both 0 for a vertical bar).
    virtual void ConstB(double a, double b, double c, double d);

protected:
    double Rotation(Int32 e) override;
};
