#include "settings/CodeCouleurs.h"

#include "core/Module1.h"
#include "settings/ProvisionalControls.h"

#include <QPushButton>

namespace {

// In creation order, which is also the tab order.
constexpr ControlDesign kControls[] = {
    {"StaticTitre", Kind::Label, 7, 8, 327, 40,
     "Colors definition of the elements according to the level of stress (criterion of vonMises):", "",
     Centre | Wrap},
    {"Line1", Kind::Line, 58, 48, 2, 1, "", ""},
    {"StaticRouge", Kind::Label, 45, 74, 60, 16, "Red", ""},
    {"StaticJaune", Kind::Label, 45, 108, 60, 16, "Yellow", ""},
    {"Staticvert", Kind::Label, 45, 142, 60, 16, "Green", ""},
    {"StaticBleu", Kind::Label, 45, 180, 60, 16, "Blue", ""},
    {"StaticViolet", Kind::Label, 45, 218, 60, 16, "Purple", ""},
    {"StaticAu1", Kind::Label, 111, 74, 73, 16, "beyond", ""},
    {"StaticAu2", Kind::Label, 111, 108, 73, 16, "beyond", ""},
    {"StaticAu3", Kind::Label, 111, 142, 73, 16, "beyond", ""},
    {"StaticAu4", Kind::Label, 111, 180, 73, 16, "beyond", ""},
    {"StaticDe0", Kind::Label, 111, 218, 131, 16, "from 0 until blue", ""},
    {"FldRouge", Kind::Field, 196, 71, 80, 22, "", "Valeur from which the elements will be displayed in red."},
    {"FldJaune", Kind::Field, 196, 105, 80, 22, "", "Valeur from which the elements will be displayed in yellow."},
    {"FldVert", Kind::Field, 196, 139, 80, 22, "", "Valeur from which the elements will be displayed in green."},
    {"FldBleu", Kind::Field, 196, 177, 80, 22, "", "Valeur from which the elements will be displayed in blue."},
    {"PushButton1", Kind::Button, 230, 271, 71, 25, "OK", "", Default},
    {"PushAnnuler", Kind::Button, 111, 271, 71, 25, "Cancel", ""},
    {"Unite1", Kind::Label, 302, 72, 48, 18, "N/mm", "", Right},
    {"Unite2", Kind::Label, 302, 107, 48, 18, "N/mm", "", Right},
    {"Unite3", Kind::Label, 302, 142, 48, 18, "N/mm", "", Right},
    {"Unite4", Kind::Label, 302, 179, 48, 18, "N/mm", "", Right},
    {"StaticText16", Kind::Label, 353, 65, 8, 20, "2", ""},
    {"StaticText17", Kind::Label, 353, 101, 8, 20, "2", ""},
    {"StaticText18", Kind::Label, 353, 136, 8, 20, "2", ""},
    {"StaticText19", Kind::Label, 353, 172, 8, 20, "2", ""},
};

} // namespace

CodeCouleurs::CodeCouleurs() : SettingsDialog(kWidth, kHeight)
{
    MakeControls(kControls, this);
    FitCaptions();
    connect(Control<QPushButton>("PushButton1"), &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(Control<QPushButton>("PushAnnuler"), &QPushButton::clicked, this, [this] { PushAnnuler_Action(); });
    Event_Open();
}

void CodeCouleurs::Event_Open()
{
    setWindowTitle(QStringLiteral("Colors code"));
    ShowUnits();
}

void CodeCouleurs::ShowUnits()
{
    const QString unit = QString::fromStdString(Module1::PrefUniteF + "/" + Module1::PrefUniteLg);
    for (const char* label : {"Unite1", "Unite2", "Unite3", "Unite4"})
        SetText(label, unit);
}

void CodeCouleurs::init(ElemFinRef model)
{
    myElemFin = std::move(model);
    ShowNumber("FldRouge", myElemFin->contrainte4);
    ShowNumber("FldJaune", myElemFin->contrainte3);
    ShowNumber("FldVert", myElemFin->contrainte2);
    ShowNumber("FldBleu", myElemFin->contrainte1);
    // The units of this moment: a label naming other units than the
    // document's invites a threshold typed in the wrong unit.
    ShowUnits();
}

void CodeCouleurs::PushButton1_Action()
{
    ElemFin& m = *myElemFin;
    if (!StoreDecimal("FldRouge", m.contrainte4) || !StoreDecimal("FldJaune", m.contrainte3)
        || !StoreDecimal("FldVert", m.contrainte2) || !StoreDecimal("FldBleu", m.contrainte1))
        return;
    if (m.contrainte2 < m.contrainte1 || m.contrainte3 < m.contrainte2 || m.contrainte4 < m.contrainte3) {
        Module1::MessageErreur("Incoherent numerical values");
        return;
    }
    hide();
}

void CodeCouleurs::PushAnnuler_Action() { hide(); }
