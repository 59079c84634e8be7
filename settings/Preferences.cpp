/*
 * Edits a model's check and display switches and its deformation amplification, together with the
 * unit texts and digit counts held in Module1. Construction builds the controls, fills the unit
 * popups with fixed lists, wires the buttons and runs Event_Open. Init then binds a main window,
 * loads that model's values and reselects the current units. OK looks the window up again and
 * stores through Store. Only when everything passed does it run the model's InitEntete and hand
 * the window the model's cCORGu as its tab.
 */
#include "settings/Preferences.h"

#include "core/Module1.h"
#include "widgets/ModelChanges.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int LT = Lock::LeftTop;

// In creation order, which is also the tab order.
constexpr ControlDesign kControls[] = {
    {"PushButton1", ControlKind::Button, 196, 367, 71, 25, LT, "OK", "", true, 0},
    {"CheckVerif", ControlKind::Check, 13, 3, 274, 25, LT, "Checking of the data before calculation",
     "If on: the program will check the coherence of the data before undertaking calculation. ", true, 1},
    {"Line1", ControlKind::Custom, 4, 30, 2, 1, LT, "", "", true, 2, &SettingsDialog::MakeLine},
    {"StaticVisuGraph", ControlKind::Label, 20, 39, 167, 16, LT, "Graphic view :", "", true, 3},
    {"CheckAffNoeud", ControlKind::Check, 13, 64, 254, 20, LT, "Display of the numbers of the nodes",
     "If on: the numbers of the nodes will be showed next to representatives points of the nodes of the "
     "structure.", true, 4},
    {"CheckAffElem", ControlKind::Check, 13, 84, 254, 20, LT, "Display of the numbers of the elements",
     "If on: the numbers of the elements will be showed next to elements or in the triangles representatives the "
     "elements of the structure.", true, 5},
    {"CheckAffFext", ControlKind::Check, 13, 106, 254, 20, LT, "Display of external forces",
     "If on: the forces will be represented by vectors.", true, 6},
    {"CheckAffReac", ControlKind::Check, 13, 132, 254, 20, LT, "Display of the supports",
     "If on: the supports will be symbolized with the nodes where they are applied. ", true, 7},
    {"StaticCoef", ControlKind::Label, 13, 210, 169, 16, LT, "Multiplying coefficient", "", true, 8},
    {"EditAmpli", ControlKind::Field, 197, 207, 80, 22, LT, "",
     "To represent the deformed structure it is necessary to amplify the deformations so that they are "
     "visible.", true, 9},
    {"PushAnnuler", ControlKind::Button, 80, 367, 71, 25, LT, "Cancel", "", true, 10},
    {"CheckAffInit", ControlKind::Check, 13, 170, 254, 20, LT, "Display initial structure",
     "If on: the structure in initial position will be represented during the graphic display of the results. ",
     true, 11},
    {"Separator1", ControlKind::Custom, 4, 241, 292, 4, LT, "", "", true, 12, &SettingsDialog::MakeSeparator},
    {"StaticUniteLg", ControlKind::Label, 20, 257, 112, 20, LT, "Lenght unit", "", true, 13},
    {"StaticUniteF", ControlKind::Label, 20, 283, 112, 20, LT, "Force unit", "", true, 14},
    {"PopUniteF", ControlKind::Popup, 172, 283, 80, 25, LT, "", "Choose the force unit wanted.", true, 15},
    {"PopUniteLg", ControlKind::Popup, 172, 257, 80, 25, LT, "", "Choose the lenght unit wanted.", true, 16},
    {"Separator2", ControlKind::Custom, 4, 307, 292, 6, LT, "", "", true, 17, &SettingsDialog::MakeSeparator},
    {"Separator3", ControlKind::Custom, 4, 355, 292, 6, LT, "", "", true, 18, &SettingsDialog::MakeSeparator},
    {"EditNbEntier", ControlKind::Field, 135, 325, 35, 22, LT, "", "", true, 19},
    {"EditNbDeci", ControlKind::Field, 264, 325, 32, 22, LT, "", "", true, 20},
    {"StaticUniteF1", ControlKind::Label, 13, 325, 112, 20, LT, "Lenght of integer", "", true, 21},
    {"StaticUniteF11", ControlKind::Label, 184, 326, 68, 20, LT, "Decimal", "", true, 22},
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
    // Each setCurrentIndex really changes the selection as the loop goes. A text not in the list,
    // such as "km" for length, leaves "yd" selected, and a following OK stores "yd". An empty
    // popup selects nothing.
    for (int i = 0; i < popup->count(); ++i) {
        popup->setCurrentIndex(i);
        if (popup->currentText().toStdString() == text)
            return;
    }
}

} // namespace

Preferences::Preferences() : SettingsDialog(kWidth, kHeight, kControls)
{
    SetDefaultButton("PushButton1");
    auto* title = controls_.Get<QLabel>("StaticVisuGraph");
    // The underline goes on a copy of the label's font, which is then set back whole. This happens
    // before FitCaptions, so the caption is measured in the font it shows.
    QFont f = title->font();
    f.setUnderline(true);
    title->setFont(f);
    // These lists are the whole choice of units. Store writes the selected text itself into
    // Module1, not its index.
    controls_.Get<QComboBox>("PopUniteF")->addItems({"N", "Kg", "ton", "lbf"});
    controls_.Get<QComboBox>("PopUniteLg")->addItems({"mm", "cm", "dm", "m", "in", "ft", "yd"});
    FitCaptions();
    connect(controls_.Get<QPushButton>("PushButton1"), &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(controls_.Get<QPushButton>("PushAnnuler"), &QPushButton::clicked, this, [this] { PushAnnuler_Action(); });
    Event_Open();
}

void Preferences::Event_Open()
{
    setWindowTitle(QStringLiteral("Preferences"));
    ShowUnits();
}

void Preferences::ShowUnits()
{
    SelectItem(controls_.Get<QComboBox>("PopUniteF"), Module1::PrefUniteF);
    SelectItem(controls_.Get<QComboBox>("PopUniteLg"), Module1::PrefUniteLg);
}

void Preferences::Init(ModelWindow& window)
{
    // Only the widget is kept, in a guarded pointer. The model is fetched anew from the window at
    // OK, so a window closed meanwhile is detected instead of dereferenced.
    myFenetre = window.DocumentWidget();
    const ElemFin& m = *window.DocumentModel();
    // A switch shows on only for the value 1. Any other value, such as 2, shows off, and OK then
    // writes 0.
    for (const auto& [box, field] : kSwitches)
        controls_.Get<QCheckBox>(box)->setChecked(m.*field == 1);
    ShowNumber("EditAmpli", m.ampli);
    // Typing replaces the whole amplification.
    auto* ampli = controls_.Get<QLineEdit>("EditAmpli");
    ampli->setSelection(0, 255);
    ampli->setFocus();
    // Digit counts come from Module1, not the model, so they are the same whichever window opened
    // the dialog.
    SetText("EditNbEntier", QString::number(Module1::prefNbDigitEntier));
    SetText("EditNbDeci", QString::number(Module1::prefNbDigitDeci));
    // A document opened since may carry other units: an OK meant for the
    // amplification must not put back the units of an earlier one.
    ShowUnits();
}

void Preferences::PushButton1_Action()
{
    // The main window may have closed while the dialog was open.
    auto* window = dynamic_cast<ModelWindow*>(myFenetre.data());
    // A destroyed window nulls the guarded pointer, and the cast of null yields null, so the model
    // is null too. A widget that is not a ModelWindow gives the same result.
    const ElemFinRef model = window ? window->DocumentModel() : nullptr;
    // With no model to write to, OK only hides and stores nothing.
    if (!model) {
        hide();
        return;
    }
    ElemFin& m = *model;
    const bool stored = Store(m);
    // The views of the model show what was stored, all or part.
    ModelChanges::Announce(m);
    // A refused field keeps the dialog open; InitEntete and SetTab do not run.
    if (!stored)
        return;
    // Reached only when every field passed, so InitEntete sees the new switches, amplification,
    // units and counts together, before the window is given m.cCORGu.
    m.InitEntete();
    window->SetTab(m.cCORGu);
    hide();
}

bool Preferences::Store(ElemFin& m)
{
    // Switches are written first and are never refused, so they are kept even when a later field
    // fails.
    for (const auto& [box, field] : kSwitches)
        m.*field = controls_.Get<QCheckBox>(box)->isChecked() ? 1 : 0;
    // A refused amplification returns before the units and counts, which keep their previous
    // values even though the switches have already changed.
    if (!StoreWhole("EditAmpli", m.ampli))
        return false;
    // Units are written without a check, since the popups offer only their listed texts. If the
    // integer count is later refused, the decimal count is not read.
    Module1::PrefUniteF = controls_.Get<QComboBox>("PopUniteF")->currentText().toStdString();
    Module1::PrefUniteLg = controls_.Get<QComboBox>("PopUniteLg")->currentText().toStdString();
    // Counts beyond what the number formats can show are refused like a
    // text that is not a whole number.
    return StoreCount("EditNbEntier", Module1::prefNbDigitEntier, Module1::kMinDigitEntier, Module1::kMaxDigitEntier)
           && StoreCount("EditNbDeci", Module1::prefNbDigitDeci, Module1::kMinDigitDeci, Module1::kMaxDigitDeci);
}

// Cancel writes nothing. The popups and fields keep what was chosen until the next Init refills
// them.
void Preferences::PushAnnuler_Action() { hide(); }
