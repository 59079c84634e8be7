/*
 * Lays out and drives the 2-D element detail window. The control table and the child pairs give
 * DetailWindow the layout, together with the 2-D end fields and the 2-D window kind. The
 * constructor wires the two curve radios and File > Close. iInfoElt2D binds a model and a user
 * element, computes the curve for the checked radio, draws it and shows the window. After that,
 * each radio click recomputes and redraws only the curve.
 */
#include "detail/InfoElt2D.h"

#include "widgets/MenuItems.h"

#include <QAction>

namespace {

using K = ControlKind;
constexpr int LT = Lock::LeftTop;


// Window coordinates below the menu bar, in creation order.
constexpr ControlDesign kControls[] = {
    {"CvsEffortDef", K::Picture, 6, 37, 670, 150, LT, "PictElt2D",
     "Show effort or deformation values in local reference of element.", true, 0},
    {"Efx1", K::ReadOnly, 12, 66, 130, 22, LT, "", "", true, 1},
    {"Efy1", K::ReadOnly, 177, 153, 130, 22, LT, "", "", true, 2},
    {"Efy2", K::ReadOnly, 376, 153, 130, 22, LT, "", "", true, 3},
    {"Efx2", K::ReadOnly, 539, 66, 130, 22, LT, "", "", true, 4},
    {"Efm2", K::ReadOnly, 347, 59, 130, 22, LT, "", "", true, 5},
    {"Efm1", K::ReadOnly, 200, 59, 130, 22, LT, "", "", true, 6},
    {"Line1", K::Custom, 5, 195, 6, 0, LT, "", "", true, 7, DetailWindow::MakeLine},
    {"Placard1", K::Placard, 6, 2, 669, 32, LT, "", "", true, 8},
    {"RBeffort", K::Radio, 26, 9, 315, 20, LT, "Element efforts in local reference :",
     "Show efforts value apply on element extremity in local reference.", true, 9},
    {"RBdef", K::Radio, 353, 9, 316, 20, LT, "Element deformations in local reference :",
     "Show deformations value on element extremity in local reference.", true, 10},
    {"CourbeElem", K::Custom, 6, 233, 669, 166, LT, "", "Show deformation or von Mise stresse on element.", true, 11,
     DetailWindow::MakeCourbe},
    {"Curseur", K::Slider, 56, 411, 563, 19, LT, "", "Move the slider to show a specific value of the curve.", true,
     12},
    {"Placard2", K::Placard, 6, 199, 669, 32, LT, "", "", true, 13},
    {"RBAllure", K::Radio, 26, 205, 304, 20, LT, "Shape of elastic curve",
     "Draw the deformation curve on local reference of element.", true, 14},
    {"RBMises", K::Radio, 353, 205, 316, 20, LT, "von mises stress", "Draw the  von Mise stresse curve of element.",
     true, 15},
};

// Each pair puts a control inside another: the six end fields sit on the element picture, and each
// radio pair sits on its placard.
constexpr DetailWindow::Child kChildren[] = {
    {"Efx1", "CvsEffortDef"}, {"Efy1", "CvsEffortDef"},  {"Efy2", "CvsEffortDef"}, {"Efx2", "CvsEffortDef"},
    {"Efm2", "CvsEffortDef"}, {"Efm1", "CvsEffortDef"},  {"RBeffort", "Placard1"}, {"RBdef", "Placard1"},
    {"RBAllure", "Placard2"}, {"RBMises", "Placard2"},
};

// The 2-D end fields and window kind tie this window to six end slots and to SourceOf's 2-D type
// codes and mapping column 8.
const DetailWindow::Design kDesign{InfoElt2D::kWidth, InfoElt2D::kHeight, kControls, kChildren,
                                   detail::kEndFields2D, detail::k2D};

} // namespace

InfoElt2D::InfoElt2D() : DetailWindow(kDesign)
{
    RBAllure = Radio("RBAllure", &InfoElt2D::RBAllure_Action);
    RBMises = Radio("RBMises", &InfoElt2D::RBMises_Action);
    // The deflection curve is the choice a new window opens with; CalculCourbe reads it in
    // iInfoElt2D.
    RBAllure->setChecked(true);
    AddMenuHandler("FileClose", [this] { return _FileClose_Action(); });
}

void InfoElt2D::iInfoElt2D(ElemFinRef model, Int32 n)
{
    Bind(std::move(model), n);
    // The curve is computed from the checked radio and drawn before show, so it is already in
    // place when the window first appears.
    CalculCourbe();
    RefreshCurve();
    show();
}

void InfoElt2D::RBAllure_Action()
{
    CalculDef();
    RefreshCurve();
}

void InfoElt2D::RBMises_Action()
{
    CalculCont();
    RefreshCurve();
}

void InfoElt2D::CalculCourbe()
{
    // The two tests are independent; with neither radio checked, the curve is left as it was.
    if (RBAllure->isChecked())
        CalculDef();
    if (RBMises->isChecked())
        CalculCont();
}

void InfoElt2D::CalculDef() { detail::CalculDef(*pElemFin, pElem, curve); }

// Unlike the deflection, the stress curve also needs the window kind.
void InfoElt2D::CalculCont() { detail::CalculCont(*pElemFin, pElem, detail::k2D, curve); }

void InfoElt2D::Event_EnableMenuItems()
{
    // With no such action there is nothing to enable.
    if (QAction* close = MenuItem("FileClose"))
        close->setEnabled(true);
}

bool InfoElt2D::_FileClose_Action()
{
    close();
    return false;
}
