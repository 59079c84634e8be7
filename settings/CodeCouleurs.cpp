/*
 * Edits a model's four von Mises stress thresholds, which split the result colours into red,
 * yellow, green, blue and purple bands. Construction builds the design table's controls, shapes
 * the wrapped title and the right-aligned unit labels, wires OK and Cancel and runs Event_Open.
 * init binds a model and fills the fields. OK stores the four thresholds in order and announces
 * the change. It closes only when every field passed and the thresholds do not fall from blue to
 * red.
 */
#include "settings/CodeCouleurs.h"

#include "core/Module1.h"
#include "widgets/ModelChanges.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int LT = Lock::LeftTop;

// In creation order, which is also the tab order.
constexpr ControlDesign kControls[] = {
    {"StaticTitre", ControlKind::Label, 7, 8, 327, 40, LT,
     "Colors definition of the elements according to the level of stress (criterion of vonMises):", "", true, 0},
    {"Line1", ControlKind::Custom, 58, 48, 2, 1, LT, "", "", true, 1, &SettingsDialog::MakeLine},
    {"StaticRouge", ControlKind::Label, 45, 74, 60, 16, LT, "Red", "", true, 2},
    {"StaticJaune", ControlKind::Label, 45, 108, 60, 16, LT, "Yellow", "", true, 3},
    {"Staticvert", ControlKind::Label, 45, 142, 60, 16, LT, "Green", "", true, 4},
    {"StaticBleu", ControlKind::Label, 45, 180, 60, 16, LT, "Blue", "", true, 5},
    {"StaticViolet", ControlKind::Label, 45, 218, 60, 16, LT, "Purple", "", true, 6},
    {"StaticAu1", ControlKind::Label, 111, 74, 73, 16, LT, "beyond", "", true, 7},
    {"StaticAu2", ControlKind::Label, 111, 108, 73, 16, LT, "beyond", "", true, 8},
    {"StaticAu3", ControlKind::Label, 111, 142, 73, 16, LT, "beyond", "", true, 9},
    {"StaticAu4", ControlKind::Label, 111, 180, 73, 16, LT, "beyond", "", true, 10},
    {"StaticDe0", ControlKind::Label, 111, 218, 131, 16, LT, "from 0 until blue", "", true, 11},
    {"FldRouge", ControlKind::Field, 196, 71, 80, 22, LT, "",
     "Valeur from which the elements will be displayed in red.", true, 12},
    {"FldJaune", ControlKind::Field, 196, 105, 80, 22, LT, "",
     "Valeur from which the elements will be displayed in yellow.", true, 13},
    {"FldVert", ControlKind::Field, 196, 139, 80, 22, LT, "",
     "Valeur from which the elements will be displayed in green.", true, 14},
    {"FldBleu", ControlKind::Field, 196, 177, 80, 22, LT, "",
     "Valeur from which the elements will be displayed in blue.", true, 15},
    {"PushButton1", ControlKind::Button, 230, 271, 71, 25, LT, "OK", "", true, 16},
    {"PushAnnuler", ControlKind::Button, 111, 271, 71, 25, LT, "Cancel", "", true, 17},
    {"Unite1", ControlKind::Label, 302, 72, 48, 18, LT, "N/mm", "", true, 18},
    {"Unite2", ControlKind::Label, 302, 107, 48, 18, LT, "N/mm", "", true, 19},
    {"Unite3", ControlKind::Label, 302, 142, 48, 18, LT, "N/mm", "", true, 20},
    {"Unite4", ControlKind::Label, 302, 179, 48, 18, LT, "N/mm", "", true, 21},
    {"StaticText16", ControlKind::Label, 353, 65, 8, 20, LT, "2", "", true, 22},
    {"StaticText17", ControlKind::Label, 353, 101, 8, 20, LT, "2", "", true, 23},
    {"StaticText18", ControlKind::Label, 353, 136, 8, 20, LT, "2", "", true, 24},
    {"StaticText19", ControlKind::Label, 353, 172, 8, 20, LT, "2", "", true, 25},
};

} // namespace

CodeCouleurs::CodeCouleurs() : SettingsDialog(kWidth, kHeight, kControls)
{
    SetDefaultButton("PushButton1");
    auto* title = controls_.Get<QLabel>("StaticTitre");
    // Word wrap is set before FitCaptions, so CaptionWidth returns 0 for the title and its
    // 327-pixel, two-line design width is kept.
    title->setWordWrap(true);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Right alignment keeps each unit text against the "2" label at x 353, whatever width
    // FitCaptions gives it.
    for (const char* unit : {"Unite1", "Unite2", "Unite3", "Unite4"})
        controls_.Get<QLabel>(unit)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FitCaptions();
    connect(controls_.Get<QPushButton>("PushButton1"), &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(controls_.Get<QPushButton>("PushAnnuler"), &QPushButton::clicked, this, [this] { PushAnnuler_Action(); });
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
    // Red shows contrainte4 and blue shows contrainte1, so the fields run from the highest
    // threshold down.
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
    // Thresholds are stored from the top down. A refused yellow field leaves red already stored
    // and green and blue untouched, and the chain stops with a beep.
    const bool stored = StoreDecimal("FldRouge", m.contrainte4) && StoreDecimal("FldJaune", m.contrainte3) &&
                        StoreDecimal("FldVert", m.contrainte2) && StoreDecimal("FldBleu", m.contrainte1);
    // The views of the model show what was stored, all or part.
    ModelChanges::Announce(m);
    // A refused field keeps the dialog open without reaching the coherence check.
    if (!stored)
        return;
    // Thresholds must not decrease from blue to red, and equal neighbours pass. With blue 100,
    // green 50, yellow 200 and red 300, the test 50 < 100 fails and the message appears. The
    // values are already stored and announced by then, so the model keeps them while the dialog
    // stays open.
    if (m.contrainte2 < m.contrainte1 || m.contrainte3 < m.contrainte2 || m.contrainte4 < m.contrainte3) {
        Module1::MessageErreur("Incoherent numerical values");
        return;
    }
    hide();
}

// Cancel stores nothing; thresholds written by an earlier OK stay in the model, coherent or not.
void CodeCouleurs::PushAnnuler_Action() { hide(); }
