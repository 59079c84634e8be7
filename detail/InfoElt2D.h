#pragma once
// The 2-D element detail window: one bar or beam of a 2-D truss or frame
// after a calculation, its six end forces or end displacements in local
// axes over the picture of the element, and its deflection or von Mises
// curve with a slider cursor. It answers File > Close.
//
//   auto* w = new InfoElt2D;
//   w->iInfoElt2D(model, n); // n a user element number; shows the window
#include "detail/DetailWindow.h"
#include "widgets/MenuHandlers.h"

class InfoElt2D : public DetailWindow, public MenuHandlers {
    Q_OBJECT
public:
    InfoElt2D();

    void iInfoElt2D(ElemFinRef model, Int32 n);

    void RBAllure_Action();
    void RBMises_Action();
    void CalculDef();
    void CalculCont();
    void CalculCourbe() override;
    void Event_EnableMenuItems() override;
    bool _FileClose_Action();

    QRadioButton* RBAllure = nullptr;
    QRadioButton* RBMises = nullptr;

    static constexpr int kWidth = 682, kHeight = 450;
};
