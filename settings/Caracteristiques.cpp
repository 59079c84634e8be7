/*
 * Lets the user edit a model's Young's modulus, Poisson's ratio, thickness and density in four
 * fields laid out from a fixed design table. The constructor builds the controls, makes OK the
 * Return button, wires both buttons and runs Event_Open. init must then bind a model before OK is
 * pressed, because OK dereferences myElemFin. OK reads the fields back through the base class's
 * store steps and announces the model change to its views.
 */
#include "settings/Caracteristiques.h"

#include "core/Module1.h"
#include "widgets/ModelChanges.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int LT = Lock::LeftTop;

// In creation order, which is also the tab order.
constexpr ControlDesign kControls[] = {
    {"StaticYoung", ControlKind::Label, 13, 18, 115, 16, LT, "Young's modulus", "", true, 0},
    {"StaticPoisson", ControlKind::Label, 13, 54, 115, 16, LT, "Poisson's ratio", "", true, 1},
    {"StaticEpaisseur", ControlKind::Label, 13, 90, 115, 16, LT, "Thickness", "", true, 2},
    {"EditYoung", ControlKind::Field, 115, 15, 80, 22, LT, "",
     "Longitudinal modulus of elasticity of material employed, it is often called ' E'.", true, 3},
    {"EditPoisson", ControlKind::Field, 115, 51, 80, 22, LT, "",
     "Coefficient which connects dilations longitudinal and transverse ey = - v.ex.", true, 4},
    {"EditSection", ControlKind::Field, 115, 87, 80, 22, LT, "",
     "Thickness of the plate or the slice considered.", true, 5},
    {"PushAnnuler", ControlKind::Button, 41, 177, 71, 25, LT, "Cancel", "", true, 6},
    {"PushButton2", ControlKind::Button, 180, 177, 71, 25, LT, "OK", "", true, 7},
    {"Unite2", ControlKind::Label, 207, 88, 67, 18, LT, "mm", "", true, 8},
    {"Unite1", ControlKind::Label, 202, 16, 67, 20, LT, "N/mm", "", true, 9},
    {"StaticText6", ControlKind::Label, 272, 14, 11, 18, LT, "2", "", true, 10},
    {"StaticGravity", ControlKind::Label, 13, 127, 115, 16, LT, "SpecG", "", true, 11},
    {"EditDensite", ControlKind::Field, 115, 124, 80, 22, LT, "",
     "Density of material used. (ex: 7.85 for steel)", true, 12},
};

} // namespace

Caracteristiques::Caracteristiques() : SettingsDialog(kWidth, kHeight, kControls)
{
    SetDefaultButton("PushButton2");
    controls_.Get<QLabel>("Unite2")->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    controls_.Get<QLabel>("Unite1")->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Widths are fitted to the captions of the design table; the unit texts that ShowUnits writes
    // later are not measured again.
    FitCaptions();
    connect(controls_.Get<QPushButton>("PushAnnuler"), &QPushButton::clicked, this, [this] { PushAnnuler_Action(); });
    connect(controls_.Get<QPushButton>("PushButton2"), &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    Event_Open();
}

void Caracteristiques::Event_Open()
{
    setWindowTitle(QStringLiteral("Plane elasticity"));
    ShowUnits();
}

void Caracteristiques::ShowUnits()
{
    // For example, force unit N and length unit mm give "N/mm" here and "mm" on the thickness
    // label.
    SetText("Unite1", QString::fromStdString(Module1::PrefUniteF + "/" + Module1::PrefUniteLg));
    SetText("Unite2", QString::fromStdString(Module1::PrefUniteLg));
}

void Caracteristiques::init(ElemFinRef model)
{
    // The reference is kept for OK; each field shows its value as text that OK reads back to the
    // same number.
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
    // The && chain stops at the first refused field. With a bad Poisson text, Young is already
    // stored, while Poisson, thickness and density keep their old values and are not read at all.
    const bool stored = StoreDecimal("EditYoung", m.Young) && StoreDecimal("EditPoisson", m.poisson) &&
                        StoreDecimal("EditSection", m.section) && StoreDecimal("EditDensite", m.Densite);
    // The views of the model show what was stored, all or part.
    ModelChanges::Announce(m);
    // Only a fully stored set closes the dialog; otherwise it stays open with the refused text
    // still in its field.
    if (stored)
        hide();
}

// Cancel writes nothing, but values stored by an earlier, partly refused OK remain in the model.
void Caracteristiques::PushAnnuler_Action() { hide(); }
