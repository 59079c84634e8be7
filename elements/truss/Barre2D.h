#pragma once
// Pin-jointed bars in the X-Y plane: each node moves along X and Y, each bar
// carries one axial force. Type code 12.
#include "elements/truss/BarModel.h"

class Barre2D : public BarModel {
public:
    Barre2D();

    // cB, cBT := the rotation to the bar's axes; s and c are the sine and
    // cosine of the bar's angle from the X axis.
    virtual void ConstB(double s, double c);

protected:
    double Rotation(Int32 e) override;
};
