// Opening, closing, menus and navigation of the 3-D graph window. Every
// change of the scale or an angle recomposes the view (the view centre and
// eye distance scaled alike, so (VUEX, VUEY, 0) stays on (XEcran, YEcran));
// every handler but the mouse press ends with a repaint.
#include "graph3d/winGraph3D.h"

#include "graph/ViewKeys.h"
#include "graph3d/cGraphique3D.h"
#include "platform/Keys.h"
#include "widgets/MenuItems.h"
#include "widgets/WindowGeometry.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>



winGraph3D::winGraph3D(QWidget* parent) : QMainWindow(parent)
{
    Layout();
    CreateControls();
    AddMenuHandlers(*this);
    Event_Open();
}

winGraph3D::~winGraph3D() = default;

void winGraph3D::iwinGraph3D(ElemFinRef model, Int32 mode) { pict_->iGraphique3D(std::move(model), mode); }

// ---- Window events ------------------------------------------------------------

void winGraph3D::Event_Open()
{
    const WindowGeometry g = PlaceOnScreen(*this, RememberedGraphGeometry(), kMinWidth, kMinHeight);
    // The content area takes its size now, so that the view is fitted to the
    // canvas it will show even before the window is first shown.
    centralWidget()->resize(g.width, g.height);
    PlaceControls();
    setWindowTitle(QStringLiteral("Graphic"));
}

void winGraph3D::RememberGeometry() { RememberGraphGeometry(ReadGeometry(*this)); }

bool winGraph3D::Event_CancelClose(bool)
{
    RememberGeometry();
    return false;
}

void winGraph3D::Event_Close() { RememberGeometry(); }

void winGraph3D::closeEvent(QCloseEvent* e)
{
    if (Event_CancelClose(false)) {
        e->ignore();
        return;
    }
    Event_Close();
    e->accept();
}

void winGraph3D::AddMenuHandlers(winGraph3D& w)
{
    w.AddMenuHandler("FileClose", [&w] { return w._FileClose_Action(); });
}

void winGraph3D::Event_EnableMenuItems()
{
    if (QAction* close = MenuItem("FileClose"))
        close->setEnabled(true);
}

bool winGraph3D::_FileClose_Action()
{
    close();
    return false;
}

bool winGraph3D::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == centralWidget() && e->type() == QEvent::Resize)
        PlaceControls();
    return QMainWindow::eventFilter(watched, e);
}

void winGraph3D::keyPressEvent(QKeyEvent* e)
{
    const std::string key = KeyText(*e);
    if (key.empty()) {
        QMainWindow::keyPressEvent(e);
        return;
    }
    e->setAccepted(Event_KeyDown(key));
}

// ---- Navigation ----------------------------------------------------------------

void winGraph3D::Zoom(double factor)
{
    pict_->echX *= factor;
    pict_->Recompose();
}

void winGraph3D::Turn(double& angle, double by)
{
    angle += by;
    pict_->Recompose();
}

void winGraph3D::Pan(Int32 dx, Int32 dy)
{
    pict_->XEcran += dx;
    pict_->YEcran += dy;
}

// A switch at 1 goes to 0, any other value to 1; the document does not
// count as modified.
void winGraph3D::Flip(Int32 ElemFin::*which)
{
    Int32& s = (*pict_->cElFin).*which;
    s = s == 1 ? 0 : 1;
    pict_->Refresh();
}

void winGraph3D::ButLoupe_Action()
{
    Zoom(1.1);
    pict_->Refresh();
}

void winGraph3D::ButLoupe1_Action()
{
    Zoom(0.9);
    pict_->Refresh();
}

void winGraph3D::ButRotationY1_Action()
{
    Turn(pict_->ROTY, kRotationStep);
    pict_->Refresh();
}

void winGraph3D::ButRotationY_Action()
{
    Turn(pict_->ROTY, -kRotationStep);
    pict_->Refresh();
}

void winGraph3D::ButRotationX1_Action()
{
    Turn(pict_->ROTX, kRotationStep);
    pict_->Refresh();
}

void winGraph3D::ButRotationX_Action()
{
    Turn(pict_->ROTX, -kRotationStep);
    pict_->Refresh();
}

void winGraph3D::ButFlecheH_Action()
{
    Pan(0, kPanStep);
    pict_->Refresh();
}

void winGraph3D::ButFlecheB_Action()
{
    Pan(0, -kPanStep);
    pict_->Refresh();
}

void winGraph3D::ButFlecheG_Action()
{
    Pan(kPanStep, 0);
    pict_->Refresh();
}

void winGraph3D::ButFlecheD_Action()
{
    Pan(-kPanStep, 0);
    pict_->Refresh();
}

void winGraph3D::ButNumNoeud_Action() { Flip(&ElemFin::PrefAffNumNoeud); }
void winGraph3D::ButNumElt_Action() { Flip(&ElemFin::PrefAffNumElem); }
void winGraph3D::ButReact_Action() { Flip(&ElemFin::PrefAffReac); }
void winGraph3D::ButForce_Action() { Flip(&ElemFin::PrefAffFext); }

// The keys held at this moment act together; any key repaints.
bool winGraph3D::Event_KeyDown(const std::string&)
{
    ApplyHeldViewKeys(
        kPanStep, [this](Int32 dx, Int32 dy) { Pan(dx, dy); }, [this](double factor) { Zoom(factor); });
    pict_->Refresh();
    return false;
}

bool winGraph3D::Pict_MouseDown(Int32 x, Int32 y)
{
    pict_->Xdown = x;
    pict_->Ydown = y;
    return true;
}

void winGraph3D::Pict_MouseDrag(Int32 x, Int32 y)
{
    const Int32 dx = x - pict_->Xdown, dy = y - pict_->Ydown;
    pict_->Xdown = x;
    pict_->Ydown = y;
    pict_->ROTY += dx * kDragRate;
    pict_->ROTX += dy * kDragRate;
    pict_->Recompose();
    pict_->Refresh();
}

bool winGraph3D::Pict_MouseWheel(Int32, Int32, Int32 deltaX, Int32 deltaY)
{
    if (Keyboard::AsyncOptionKey()) {
        if (pict_->echX < 0.01)
            pict_->echX = 0.01;
        pict_->echX *= 1 + deltaY / 100.0;
        pict_->Recompose();
    } else {
        Pan(-deltaX, -deltaY);
    }
    pict_->Refresh();
    return false;
}

bool winGraph3D::WheelNotches(Int32 x, Int32 y, Int32 notchesX, Int32 notchesY)
{
    // Qt turns a wheel turned with Alt held into a horizontal one; the zoom
    // reads the vertical turn.
    if (Keyboard::AsyncOptionKey() && notchesY == 0) {
        notchesY = notchesX;
        notchesX = 0;
    }
    return Pict_MouseWheel(x, y, notchesX * kWheelUnits, notchesY * kWheelUnits);
}
