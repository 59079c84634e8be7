#include "settings/Caracteristiques.h"

#include "core/Module1.h"
#include "settings/ProvisionalControls.h"

#include <QPushButton>

namespace {

// In creation order, which is also the tab order.
constexpr ControlDesign kControls[] = {
    {"StaticYoung", Kind::Label, 13, 18, 115, 16, "Young's modulus", ""},
    {"StaticPoisson", Kind::Label, 13, 54, 115, 16, "Poisson's ratio", ""},
    {"StaticEpaisseur", Kind::Label, 13, 90, 115, 16, "Thickness", ""},
    {"EditYoung", Kind::Field, 115, 15, 80, 22, "",
     "Longitudinal modulus of elasticity of material employed, it is often called ' E'."},
    {"EditPoisson", Kind::Field, 115, 51, 80, 22, "",
     "Coefficient which connects dilations longitudinal and transverse ey = - v.ex."},
    {"EditSection", Kind::Field, 115, 87, 80, 22, "", "Thickness of the plate or the slice considered."},
    {"PushAnnuler", Kind::Button, 41, 177, 71, 25, "Cancel", ""},
    {"PushButton2", Kind::Button, 180, 177, 71, 25, "OK", "", Default},
    {"Unite2", Kind::Label, 207, 88, 67, 18, "mm", "", Centre},
    {"Unite1", Kind::Label, 202, 16, 67, 20, "N/mm", "", Right},
    {"StaticText6", Kind::Label, 272, 14, 11, 18, "2", ""},
    {"StaticGravity", Kind::Label, 13, 127, 115, 16, "SpecG", ""},
    {"EditDensite", Kind::Field, 115, 124, 80, 22, "", "Density of material used. (ex: 7.85 for steel)"},
};

} // namespace

Caracteristiques::Caracteristiques() : SettingsDialog(kWidth, kHeight)
{
    MakeControls(kControls, this);
    FitCaptions();
    connect(Control<QPushButton>("PushAnnuler"), &QPushButton::clicked, this, [this] { PushAnnuler_Action(); });
    connect(Control<QPushButton>("PushButton2"), &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    Event_Open();
}

void Caracteristiques::Event_Open()
{
    setWindowTitle(QStringLiteral("Plane elasticity"));
    ShowUnits();
}

void Caracteristiques::ShowUnits()
{
    SetText("Unite1", QString::fromStdString(Module1::PrefUniteF + "/" + Module1::PrefUniteLg));
    SetText("Unite2", QString::fromStdString(Module1::PrefUniteLg));
}

void Caracteristiques::init(ElemFinRef model)
{
    myElemFin = std::move(model);
    ShowNumber("EditYoung", myElemFin->Young);
    ShowNumber("EditPoisson", myElemFin->poisson);
    ShowNumber("EditSection", myElemFin->section);
    ShowNumber("EditDensite", myElemFin->Densite);
    // The units of this moment: a label naming other units than the
    // document's invites a modulus typed in the wrong unit.
    ShowUnits();
}

void Caracteristiques::PushButton2_Action()
{
    ElemFin& m = *myElemFin;
    if (StoreDecimal("EditYoung", m.Young) && StoreDecimal("EditPoisson", m.poisson)
        && StoreDecimal("EditSection", m.section) && StoreDecimal("EditDensite", m.Densite))
        hide();
}

void Caracteristiques::PushAnnuler_Action() { hide(); }
