/*
 * Builds the element-number dialog from a table of control designs and checks its answer. The
 * constructor lays out the window, then makes the five controls of kControls in a ControlSet,
 * which every later lookup by name reads. iFDemandeNum must come first: it stores the asking
 * window and the inclusive bounds, and proposes min. OK accepts only text that CheckInt passes and
 * whose value lies within the bounds. It then hides the dialog and gives the number to the asker's
 * Reponse, if that window still exists.
 */
#include "app/FDemandeNum.h"

#include "app/Fenetre1.h"
#include "core/Module1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>
#include <string>

namespace {

// The pale yellow panel behind the note, framed in black.
QWidget* MakeNoteBackground(QWidget* parent)
{
    auto* r = new QFrame(parent);
    r->setFrameStyle(QFrame::Box | QFrame::Plain);
    r->setLineWidth(1);
    QPalette p = r->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Window, QColor(255, 255, 130));
    r->setPalette(p);
    // Without auto-fill the frame would not paint its Window colour, and the yellow would not
    // show.
    r->setAutoFillBackground(true);
    r->setFocusPolicy(Qt::NoFocus);
    return r;
}

using K = ControlKind;
constexpr int LT = Lock::LeftTop;

const ControlDesign kControls[] = {
    {"EfReponse", K::Field, 36, 69, 228, 22, LT, "", "Enter the element number that you want to analyse in detail.",
     true, 0},
    {"STquestion", K::Label, 20, 14, 488, 43, LT, "", "", true, 1},
    {"PushButton1", K::Button, 422, 154, 69, 25, LT, "OK", "", true, 2},
    {"Rectangle1", K::Custom, 30, 103, 380, 73, LT, "", "", true, 3, MakeNoteBackground},
    {"StaticText1", K::Label, 36, 108, 367, 73, LT,
     "it is possible to access of element details by double clic on element line in stresses table field.", "",
     true, 4},
};

} // namespace

FDemandeNum::FDemandeNum() : QDialog(nullptr, Qt::Dialog)
{
    Layout();
    CreateControls();
}

void FDemandeNum::Layout()
{
    setWindowTitle(QStringLiteral("Sans titre"));
    setModal(false);
    setSizeGripEnabled(false);
    // Opens at 524 by 216; the user may resize it anywhere from 64 to 32000 on each side.
    resize(kWidth, kHeight);
    setMinimumSize(kMinSize, kMinSize);
    setMaximumSize(kMaxSize, kMaxSize);
}

void FDemandeNum::CreateControls() { _CreateControls0(); }

void FDemandeNum::_CreateControls0()
{
    controls_.MakeAll(kControls, this);
    // Both texts can be longer than one line of their fixed width, so they wrap from the top left.
    for (const char* text : {"STquestion", "StaticText1"}) {
        auto* label = controls_.Get<QLabel>(text);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    QPalette p = controls_.Get<QLabel>("StaticText1")->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    controls_.Get<QLabel>("StaticText1")->setPalette(p);
    auto* ok = controls_.Get<QPushButton>("PushButton1");
    ok->setDefault(true); // Return presses OK
    connect(ok, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    controls_.SetTabOrder();
}

void FDemandeNum::iFDemandeNum(Fenetre1* win, const QString& question, Int32 min, Int32 max)
{
    STWin = win;
    controls_.Get<QLabel>("STquestion")->setText(question);
    STValeurMini = min;
    STValeurMaxi = max;
    auto* answer = controls_.Get<QLineEdit>("EfReponse");
    // min is proposed and selected, so the first key typed replaces it.
    answer->setText(QString::number(min));
    answer->selectAll();
    show();
    raise();
    activateWindow();
    // Focus is set after activation, so the answer field takes the keys at once.
    answer->setFocus();
}

void FDemandeNum::PushButton1_Action()
{
    std::string t = controls_.Get<QLineEdit>("EfReponse")->text().toStdString();
    if (!Module1::CheckInt(t)) {
        Module1::MessageErreur("Incorrect numerical value");
        return;
    }
    // Digits only now; too many of them saturate, and so land out of bounds.
    const std::optional<double> v = Module1::TextToDouble(t);
    // Example with bounds 1 to 40: "12" gives 12 and is accepted, "0" is refused by the bounds,
    // and text that CheckInt refuses never reaches this line.
    const Int32 n = v ? ToInt32(*v) : 0;
    if (!v || n < STValeurMini || n > STValeurMaxi) {
        Module1::MessageErreur("Incorrect numerical value");
        return;
    }
    // The dialog hides before answering. If Reponse asks again through iFDemandeNum, the dialog is
    // shown anew instead of being hidden afterwards.
    hide();
    // STWin is null when the asker closed while the dialog was open; the number then goes nowhere.
    if (STWin)
        STWin->Reponse(n);
}
