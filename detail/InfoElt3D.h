#pragma once
// The 3-D element detail window: one bar or beam of a 3-D truss or frame
// after a calculation, its twelve end forces and moments or end
// displacements and rotations in local axes over the picture of the
// element, and its v or w deflection or von Mises curve with a slider
// cursor. It answers no menu command: it is closed by its close box.
//
//   auto* w = new InfoElt3D;
//   w->iInfoElt3D(model, n); // n a user element number; shows the window
#include "detail/DetailWindow.h"

class InfoElt3D : public DetailWindow {
    Q_OBJECT
public:
    InfoElt3D();

    void iInfoElt3D(ElemFinRef model, Int32 n);

    void RBAllureY_Action();
    void RBAllureZ_Action();
    void RBMises_Action();
    void CalculDefY();
    void CalculDefZ();
    void CalculCont();
    void CalculCourbe() override;

    QRadioButton* RBAllureY = nullptr;
    QRadioButton* RBAllureZ = nullptr;
    QRadioButton* RBMises = nullptr;

    static constexpr int kWidth = 749, kHeight = 492;
};
