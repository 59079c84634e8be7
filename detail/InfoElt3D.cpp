/*
 * Lays out and drives the 3-D element detail window: twelve end fields and three curve radios (v
 * deflection, w deflection, von Mises stress). The design hands DetailWindow the 3-D end fields
 * and the 3-D window kind. iInfoElt3D binds the model and the user element, computes the curve for
 * the checked radio, draws it and shows the window. A radio click recomputes and redraws only the
 * curve. The constructor adds no menu handler.
 */
#include "detail/InfoElt3D.h"

namespace {

using K = ControlKind;
constexpr int LT = Lock::LeftTop;

// Window coordinates below the menu bar, in creation order.
constexpr ControlDesign kControls[] = {
    {"CvsEffortDef", K::Picture, 5, 39, 740, 185, LT, "PictElt3D",
     "Show effort or deformation values in local reference of element.", true, 0},
    {"Efx1", K::ReadOnly, 14, 102, 130, 22, LT, "", "", true, 1},
    {"Efy1", K::ReadOnly, 80, 192, 130, 22, LT, "", "", true, 2},
    {"Efy2", K::ReadOnly, 419, 192, 130, 22, LT, "", "", true, 3},
    {"Efx2", K::ReadOnly, 603, 102, 130, 22, LT, "", "", true, 4},
    {"Efz2", K::ReadOnly, 420, 89, 130, 22, LT, "", "", true, 5},
    {"Efz1", K::ReadOnly, 236, 98, 130, 22, LT, "", "", true, 6},
    {"EfRx1", K::ReadOnly, 34, 141, 130, 22, LT, "", "", true, 7},
    {"EfRx2", K::ReadOnly, 587, 147, 130, 22, LT, "", "", true, 8},
    {"EfRz1", K::ReadOnly, 126, 44, 130, 22, LT, "", "", true, 9},
    {"EfRz2", K::ReadOnly, 572, 44, 130, 22, LT, "", "", true, 10},
    {"EfRy1", K::ReadOnly, 221, 150, 130, 22, LT, "", "", true, 11},
    {"EfRy2", K::ReadOnly, 398, 150, 130, 22, LT, "", "", true, 12},
    {"Line1", K::Custom, 5, 234, 7, 0, LT, "", "", true, 13, DetailWindow::MakeLine},
    {"Placard1", K::Placard, 3, 5, 739, 29, LT, "", "", true, 14},
    {"RBeffort", K::Radio, 15, 10, 370, 20, LT, "Element efforts in local reference :",
     "Show efforts value apply on element extremity in local reference.", true, 15},
    {"RBdef", K::Radio, 394, 10, 346, 20, LT, "Element deformations in local reference :",
     "Show deformations value on element extremity in local reference.", true, 16},
    {"CourbeElem", K::Custom, 5, 281, 737, 159, LT, "", "Show deformation or von Mise stresse on element.", true, 17,
     DetailWindow::MakeCourbe},
    {"Curseur", K::Slider, 83, 457, 563, 19, LT, "", "Move the slider to show a specific value of the curve.", true,
     18},
    {"Placard2", K::Placard, 5, 245, 740, 32, LT, "", "", true, 19},
    {"RBAllureY", K::Radio, 25, 248, 240, 26, LT, "v Shape of elastic curve",
     "Draw the deformation curve on local reference of element.", true, 20},
    {"RBMises", K::Radio, 534, 251, 200, 20, LT, "von mises stress", "Draw the  von Mise stresse curve of element.",
     true, 21},
    {"RBAllureZ", K::Radio, 279, 251, 240, 20, LT, "w Shape of elastic curve",
     "Draw the deformation curve on local reference of element.", true, 22},
};

// Pairs of a control and the control it sits in: all twelve end fields on the picture, the two
// end-value radios on Placard1, and the three curve radios on Placard2.
constexpr DetailWindow::Child kChildren[] = {
    {"Efx1", "CvsEffortDef"},  {"Efy1", "CvsEffortDef"},  {"Efy2", "CvsEffortDef"},  {"Efx2", "CvsEffortDef"},
    {"Efz2", "CvsEffortDef"},  {"Efz1", "CvsEffortDef"},  {"EfRx1", "CvsEffortDef"}, {"EfRx2", "CvsEffortDef"},
    {"EfRz1", "CvsEffortDef"}, {"EfRz2", "CvsEffortDef"}, {"EfRy1", "CvsEffortDef"}, {"EfRy2", "CvsEffortDef"},
    {"RBeffort", "Placard1"},  {"RBdef", "Placard1"},     {"RBAllureY", "Placard2"}, {"RBMises", "Placard2"},
    {"RBAllureZ", "Placard2"},
};

// k3D makes SourceOf test the 3-D type codes and read the mapping from column 12; kEndFields3D
// fills twelve fields from slots 0..11.
const DetailWindow::Design kDesign{InfoElt3D::kWidth, InfoElt3D::kHeight, kControls, kChildren,
                                   detail::kEndFields3D, detail::k3D};

} // namespace

InfoElt3D::InfoElt3D() : DetailWindow(kDesign)
{
    RBAllureY = Radio("RBAllureY", &InfoElt3D::RBAllureY_Action);
    RBAllureZ = Radio("RBAllureZ", &InfoElt3D::RBAllureZ_Action);
    RBMises = Radio("RBMises", &InfoElt3D::RBMises_Action);
    // The v deflection is the curve a new window opens with.
    RBAllureY->setChecked(true);
}

void InfoElt3D::iInfoElt3D(ElemFinRef model, Int32 n)
{
    Bind(std::move(model), n);
    // The curve is computed from the checked radio and drawn before show.
    CalculCourbe();
    RefreshCurve();
    show();
}

void InfoElt3D::RBAllureY_Action()
{
    CalculDefY();
    RefreshCurve();
}

void InfoElt3D::RBAllureZ_Action()
{
    CalculDefZ();
    RefreshCurve();
}

void InfoElt3D::RBMises_Action()
{
    CalculCont();
    RefreshCurve();
}

void InfoElt3D::CalculCourbe()
{
    // These are three independent tests; with no radio checked, the curve keeps what it held.
    if (RBAllureY->isChecked())
        CalculDefY();
    if (RBAllureZ->isChecked())
        CalculDefZ();
    if (RBMises->isChecked())
        CalculCont();
}

// The v and w deflections take only the model, the element and the curve; the stress curve in
// CalculCont also gets k3D.
void InfoElt3D::CalculDefY() { detail::CalculDefY(*pElemFin, pElem, curve); }

void InfoElt3D::CalculDefZ() { detail::CalculDefZ(*pElemFin, pElem, curve); }

void InfoElt3D::CalculCont() { detail::CalculCont(*pElemFin, pElem, detail::k3D, curve); }
