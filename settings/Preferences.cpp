#include "settings/Preferences.h"

#include "core/Module1.h"
#include "settings/ProvisionalControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// In creation order, which is also the tab order.
constexpr ControlDesign kControls[] = {
    {"PushButton1", Kind::Button, 196, 367, 71, 25, "OK", "", Default},
    {"CheckVerif", Kind::Check, 13, 3, 274, 25, "Checking of the data before calculation",
     "If on: the program will check the coherence of the data before undertaking calculation. "},
    {"Line1", Kind::Line, 4, 30, 2, 1, "", ""},
    {"StaticVisuGraph", Kind::Label, 20, 39, 167, 16, "Graphic view :", "", Underline},
    {"CheckAffNoeud", Kind::Check, 13, 64, 254, 20, "Display of the numbers of the nodes",
     "If on: the numbers of the nodes will be showed next to representatives points of the nodes of the "
     "structure."},
    {"CheckAffElem", Kind::Check, 13, 84, 254, 20, "Display of the numbers of the elements",
     "If on: the numbers of the elements will be showed next to elements or in the triangles representatives the "
     "elements of the structure."},
    {"CheckAffFext", Kind::Check, 13, 106, 254, 20, "Display of external forces",
     "If on: the forces will be represented by vectors."},
    {"CheckAffReac", Kind::Check, 13, 132, 254, 20, "Display of the supports",
     "If on: the supports will be symbolized with the nodes where they are applied. "},
    {"StaticCoef", Kind::Label, 13, 210, 169, 16, "Multiplying coefficient", ""},
    {"EditAmpli", Kind::Field, 197, 207, 80, 22, "",
     "To represent the deformed structure it is necessary to amplify the deformations so that they are "
     "visible."},
    {"PushAnnuler", Kind::Button, 80, 367, 71, 25, "Cancel", ""},
    {"CheckAffInit", Kind::Check, 13, 170, 254, 20, "Display initial structure",
     "If on: the structure in initial position will be represented during the graphic display of the results. "},
    {"Separator1", Kind::Separator, 4, 241, 292, 4, "", ""},
    {"StaticUniteLg", Kind::Label, 20, 257, 112, 20, "Lenght unit", ""},
    {"StaticUniteF", Kind::Label, 20, 283, 112, 20, "Force unit", ""},
    {"PopUniteF", Kind::Popup, 172, 283, 80, 25, "N|Kg|ton|lbf", "Choose the force unit wanted."},
    {"PopUniteLg", Kind::Popup, 172, 257, 80, 25, "mm|cm|dm|m|in|ft|yd", "Choose the lenght unit wanted."},
    {"Separator2", Kind::Separator, 4, 307, 292, 6, "", ""},
    {"Separator3", Kind::Separator, 4, 355, 292, 6, "", ""},
    {"EditNbEntier", Kind::Field, 135, 325, 35, 22, "", ""},
    {"EditNbDeci", Kind::Field, 264, 325, 32, 22, "", ""},
    {"StaticUniteF1", Kind::Label, 13, 325, 112, 20, "Lenght of integer", ""},
    {"StaticUniteF11", Kind::Label, 184, 326, 68, 20, "Decimal", ""},
};

// Each box and the model switch it edits, in the order OK stores them.
constexpr std::pair<const char*, Int32 ElemFin::*> kSwitches[] = {
    {"CheckVerif", &ElemFin::PrefVerifData},   {"CheckAffNoeud", &ElemFin::PrefAffNumNoeud},
    {"CheckAffElem", &ElemFin::PrefAffNumElem}, {"CheckAffFext", &ElemFin::PrefAffFext},
    {"CheckAffReac", &ElemFin::PrefAffReac},   {"CheckAffInit", &ElemFin::PrefAffResinit},
};

// Selects the items in turn and stops at the one showing the text; one that
// none shows leaves the last item selected.
void SelectItem(QComboBox* popup, const std::string& text)
{
    for (int i = 0; i < popup->count(); ++i) {
        popup->setCurrentIndex(i);
        if (popup->currentText().toStdString() == text)
            return;
    }
}

} // namespace

Preferences::Preferences() : SettingsDialog(kWidth, kHeight)
{
    MakeControls(kControls, this);
    FitCaptions();
    connect(Control<QPushButton>("PushButton1"), &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(Control<QPushButton>("PushAnnuler"), &QPushButton::clicked, this, [this] { PushAnnuler_Action(); });
    Event_Open();
}

void Preferences::Event_Open()
{
    setWindowTitle(QStringLiteral("Preferences"));
    ShowUnits();
}

void Preferences::ShowUnits()
{
    SelectItem(Control<QComboBox>("PopUniteF"), Module1::PrefUniteF);
    SelectItem(Control<QComboBox>("PopUniteLg"), Module1::PrefUniteLg);
}

void Preferences::Init(DOCWIN& window)
{
    myFenetre = &window;
    myWindow_ = window.Window();
    const ElemFin& m = *window.Model();
    for (const auto& [box, field] : kSwitches)
        Control<QCheckBox>(box)->setChecked(m.*field == 1);
    ShowNumber("EditAmpli", m.ampli);
    // Typing replaces the whole amplification.
    auto* ampli = Control<QLineEdit>("EditAmpli");
    ampli->setSelection(0, 255);
    ampli->setFocus();
    SetText("EditNbEntier", QString::number(Module1::prefNbDigitEntier));
    SetText("EditNbDeci", QString::number(Module1::prefNbDigitDeci));
    // A document opened since may carry other units: an OK meant for the
    // amplification must not put back the units of an earlier one.
    ShowUnits();
}

void Preferences::PushButton1_Action()
{
    // The main window may have closed while the dialog was open.
    const ElemFinRef model = myWindow_ ? myFenetre->Model() : nullptr;
    if (!model) {
        hide();
        return;
    }
    ElemFin& m = *model;
    for (const auto& [box, field] : kSwitches)
        m.*field = Control<QCheckBox>(box)->isChecked() ? 1 : 0;
    if (!StoreWhole("EditAmpli", m.ampli))
        return;
    Module1::PrefUniteF = Control<QComboBox>("PopUniteF")->currentText().toStdString();
    Module1::PrefUniteLg = Control<QComboBox>("PopUniteLg")->currentText().toStdString();
    // Counts beyond what the number formats can show are refused like a
    // text that is not a whole number.
    if (!StoreCount("EditNbEntier", Module1::prefNbDigitEntier, Module1::kMinDigitEntier, Module1::kMaxDigitEntier)
        || !StoreCount("EditNbDeci", Module1::prefNbDigitDeci, Module1::kMinDigitDeci, Module1::kMaxDigitDeci))
        return;
    m.InitEntete();
    myFenetre->SetTab(m.cCORGu);
    hide();
}

void Preferences::PushAnnuler_Action() { hide(); }
