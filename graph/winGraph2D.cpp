#include "graph/winGraph2D.h"

#include "graph/ViewKeys.h"
#include "widgets/MenuItems.h"
#include "widgets/WindowGeometry.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace {

using K = ControlKind;
constexpr int LT = Lock::LeftTop;

QWidget* MakePict(QWidget* parent) { return new cGraphique2D(parent); }

constexpr const char* kPanHelp = "Move the graph inside the window. The mouse roller has the same effect.";

// In creation order; positions are those of the area below the menu bar.
constexpr ControlDesign kControls[] = {
    {"Pict", K::Custom, 49, 0, 410, 380, Lock::All, "",
     "Display the structure in graphic form. The parametres are accessible by item 'Preferences' of menu "
     "'Seizure'.",
     true, 0, MakePict},
    {"ButLoupe", K::IconButton, 13, 7, 24, 24, LT, "Loupe",
     "Zoom the graph. The key \"+\" of KeyBoard, and , alt-scroll has the same effcet.", true, 1},
    {"ButLoupe1", K::IconButton, 13, 31, 24, 24, LT, "Loupe1",
     "diZoom the graph. The Key \"-\" of KeyBoard, and alt-scroll has the same effect.", true, 2},
    {"ButFlecheB", K::IconButton, 13, 100, 24, 24, LT, "FlecheB", kPanHelp, true, 3},
    {"ButFlecheD", K::IconButton, 23, 77, 24, 24, LT, "FlecheD", kPanHelp, true, 4},
    {"ButFlecheG", K::IconButton, 0, 77, 24, 24, LT, "FlecheG", kPanHelp, true, 5},
    {"ButFlecheH", K::IconButton, 13, 55, 24, 24, LT, "FlecheH", kPanHelp, true, 6},
    {"ButNumNoeud", K::IconButton, 11, 145, 24, 24, LT, "NumNoeud", "", true, 7},
    {"ButNumElt", K::IconButton, 11, 172, 24, 24, LT, "NumElt", "", true, 8},
    {"ButReact", K::IconButton, 11, 200, 24, 24, LT, "React", "", true, 9},
    {"ButForce", K::IconButton, 11, 228, 24, 24, LT, "Force", "", true, 10},
};

struct Action {
    const char* button;
    void (winGraph2D::*handler)();
};

constexpr Action kActions[] = {
    {"ButLoupe", &winGraph2D::ButLoupe_Action},       {"ButLoupe1", &winGraph2D::ButLoupe1_Action},
    {"ButFlecheB", &winGraph2D::ButFlecheB_Action},   {"ButFlecheD", &winGraph2D::ButFlecheD_Action},
    {"ButFlecheG", &winGraph2D::ButFlecheG_Action},   {"ButFlecheH", &winGraph2D::ButFlecheH_Action},
    {"ButNumNoeud", &winGraph2D::ButNumNoeud_Action}, {"ButNumElt", &winGraph2D::ButNumElt_Action},
    {"ButReact", &winGraph2D::ButReact_Action},       {"ButForce", &winGraph2D::ButForce_Action},
};

} // namespace

winGraph2D::winGraph2D()
{
    // Layout: a resizable document window with the application's menu bar.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Graphic"));
    if (QMenuBar* bar = NewMenuBar(this))
        setMenuBar(bar);
    QWidget* content = NewContentArea(*this, kMinWidth, kMinHeight, 32000);

    // CreateControls: no control takes the focus, so the keys reach the window.
    controls_.MakeAll(kControls, content);
    for (const Action& a : kActions) {
        auto* b = controls_.Get<QToolButton>(a.button);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(false);
        connect(b, &QToolButton::clicked, this, [this, h = a.handler] { (this->*h)(); });
    }
    pict_ = controls_.Get<cGraphique2D>("Pict");
    pict_->EraseBackground = true;
    pict_->MouseWheel = [this](Int32 x, Int32 y, Int32 dx, Int32 dy) { return Pict_MouseWheel(x, y, dx, dy); };
    pict_->installEventFilter(this);
    content->installEventFilter(this);

    // AddMenuHandlers
    AddMenuHandler("FileClose", [this] { return _FileClose_Action(); });

    // What the window's opening does, done here: a hidden window is laid out
    // only when shown, and the caller's binding fits the view to the canvas.
    const WindowGeometry g = PlaceOnScreen(*this, RememberedGraphGeometry(), kMinWidth, kMinHeight);
    content->resize(g.width, g.height);
    PlacePict(g.width, g.height);
}

void winGraph2D::PlacePict(Int32 contentWidth, Int32 contentHeight)
{
    Pict()->setGeometry(kPictLeft, 0, std::max(contentWidth - kPictLeft, 0), std::max(contentHeight, 0));
}

void winGraph2D::iwinGraph2D(ElemFinRef model, Int32 mode) { Pict()->iGraphique2D(std::move(model), mode); }

void winGraph2D::Refresh()
{
    ++refreshes_;
    Pict()->Refresh();
}

// The view centre stays on its pixel: MakeProj sends (VUEX, VUEY) to the
// screen origin (XEcran, YEcran), wherever panning has put it.
void winGraph2D::Zoom(double factor)
{
    cGraphique2D* v = Pict();
    if (!v->cProj) // not bound yet
        return;
    v->echX = v->echX * factor;
    v->MakeProj(v->VUEX * v->echX, v->VUEY * v->echX, v->echX);
}

void winGraph2D::Pan(Int32 dx, Int32 dy)
{
    cGraphique2D* v = Pict();
    v->XEcran += dx;
    v->YEcran += dy;
}

void winGraph2D::Toggle(Int32 ElemFin::*sw)
{
    if (ElemFin* m = Pict()->cElFin.get())
        m->*sw = m->*sw == 1 ? 0 : 1;
    Refresh();
}

// One notch pans as far as a press of a pan button.
bool winGraph2D::Pict_MouseWheel(Int32, Int32, Int32 deltaX, Int32 deltaY)
{
    Pan(-deltaX * kPanStep, -deltaY * kPanStep);
    Refresh();
    return false;
}

void winGraph2D::ButLoupe_Action()
{
    Zoom(1.1);
    Refresh();
}

void winGraph2D::ButLoupe1_Action()
{
    Zoom(0.9);
    Refresh();
}

void winGraph2D::ButFlecheB_Action()
{
    Pan(0, -kPanStep);
    Refresh();
}

void winGraph2D::ButFlecheD_Action()
{
    Pan(-kPanStep, 0);
    Refresh();
}

void winGraph2D::ButFlecheG_Action()
{
    Pan(kPanStep, 0);
    Refresh();
}

void winGraph2D::ButFlecheH_Action()
{
    Pan(0, kPanStep);
    Refresh();
}

void winGraph2D::ButNumNoeud_Action() { Toggle(&ElemFin::PrefAffNumNoeud); }
void winGraph2D::ButNumElt_Action() { Toggle(&ElemFin::PrefAffNumElem); }
void winGraph2D::ButReact_Action() { Toggle(&ElemFin::PrefAffReac); }
void winGraph2D::ButForce_Action() { Toggle(&ElemFin::PrefAffFext); }

void winGraph2D::Event_EnableMenuItems()
{
    if (QAction* close = MenuItem("FileClose"))
        close->setEnabled(true);
}

// The key typed is not looked at: the keys held now are, and each applies.
bool winGraph2D::Event_KeyDown(const std::string&)
{
    ApplyHeldViewKeys(
        kPanStep, [this](Int32 dx, Int32 dy) { Pan(dx, dy); }, [this](double factor) { Zoom(factor); });
    Refresh();
    return false;
}

bool winGraph2D::_FileClose_Action()
{
    close();
    return false;
}

// A key that types nothing a handler takes (a modifier alone, a shortcut)
// raises no KeyDown.
void winGraph2D::keyPressEvent(QKeyEvent* e)
{
    const std::string key = KeyText(*e);
    if (!key.empty())
        Event_KeyDown(key);
    e->ignore();
}

void winGraph2D::closeEvent(QCloseEvent* e)
{
    RememberGraphGeometry(ReadGeometry(*this));
    e->accept();
}

bool winGraph2D::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == centralWidget() && e->type() == QEvent::Resize) {
        const QSize s = static_cast<QResizeEvent*>(e)->size();
        PlacePict(s.width(), s.height());
    }
    // Qt turns a vertical wheel into a horizontal one while Alt is held;
    // turned back, the wheel pans the same with Alt as without.
    if (watched == pict_ && e->type() == QEvent::Wheel && !unswapping_) {
        auto* w = static_cast<QWheelEvent*>(e);
        if ((w->modifiers() & Qt::AltModifier) && w->angleDelta().y() == 0 && w->angleDelta().x() != 0) {
            const QPoint a = w->angleDelta().transposed(), p = w->pixelDelta().transposed();
            QWheelEvent turned(w->position(), w->globalPosition(), p, a, w->buttons(), w->modifiers(), w->phase(),
                               w->inverted(), w->source());
            unswapping_ = true;
            QCoreApplication::sendEvent(Pict(), &turned);
            unswapping_ = false;
            w->setAccepted(turned.isAccepted());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}
