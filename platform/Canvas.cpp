#include "platform/Canvas.h"

#include "core/Module1.h"
#include "core/OutOfMemory.h"
#include "platform/Keys.h"
#include "platform/QtGraphics.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

namespace {

constexpr int kNotch = 120; // a wheel notch in eighths of a degree

Int32 PixelOf(double v) { return static_cast<Int32>(std::floor(v)); }

} // namespace

Canvas::Canvas(QWidget* parent) : QWidget(parent)
{
    Keyboard::Install();
    setFocusPolicy(Qt::NoFocus);
}

double Canvas::StringWidth(const std::string& text) const
{
    return QFontMetricsF(font(), this).horizontalAdvance(QString::fromStdString(text));
}

void Canvas::Refresh() { update(); }

void Canvas::SetFocus() { setFocus(Qt::OtherFocusReason); }

void Canvas::AcceptFocus(bool accept) { setFocusPolicy(accept ? Qt::StrongFocus : Qt::NoFocus); }

void Canvas::Backdrop(const QPixmap& picture)
{
    backdrop_ = picture;
    update();
}

void Canvas::Event_Paint(Graphics& g)
{
    if (Paint)
        Paint(g);
}

bool Canvas::Event_MouseDown(Int32 x, Int32 y) { return MouseDown ? MouseDown(x, y) : false; }

void Canvas::Event_MouseDrag(Int32 x, Int32 y)
{
    if (MouseDrag)
        MouseDrag(x, y);
}

void Canvas::Event_MouseUp(Int32 x, Int32 y)
{
    if (MouseUp)
        MouseUp(x, y);
}

bool Canvas::Event_MouseWheel(Int32 x, Int32 y, Int32 deltaX, Int32 deltaY)
{
    return MouseWheel ? MouseWheel(x, y, deltaX, deltaY) : false;
}

bool Canvas::Event_KeyDown(const std::string& key) { return KeyDown ? KeyDown(key) : false; }

bool Canvas::event(QEvent* e)
{
    // Qt spends Tab and Shift+Tab (Backtab) on moving the focus before
    // keyPressEvent sees them; the program wants them as keys.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return k->isAccepted();
        }
    }
    return QWidget::event(e);
}

void Canvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const auto background = [&](bool erase) {
        if (erase)
            p.fillRect(rect(), palette().color(QPalette::Base));
        if (!backdrop_.isNull())
            p.drawPixmap(0, 0, backdrop_);
        p.setPen(Qt::black);
    };
    background(EraseBackground);
    QtGraphics g(p, width(), height());
    if (WithinMemory([&] { Event_Paint(g); }, nullptr)) {
        drawFailed_ = false;
        return;
    }
    // What could not be drawn whole is not shown in part. The user is told
    // once, after the paint: a box inside it, or at every paint, would bring
    // the next paint, and its failure, at once.
    background(true);
    if (!drawFailed_)
        QTimer::singleShot(0, this, [] { Module1::MessageErreur(kMemoryInsufficient); });
    drawFailed_ = true;
}

void Canvas::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    tracking_ = Event_MouseDown(PixelOf(e->position().x()), PixelOf(e->position().y()));
    e->accept();
}

void Canvas::mouseMoveEvent(QMouseEvent* e)
{
    if (tracking_ && (e->buttons() & Qt::LeftButton))
        Event_MouseDrag(PixelOf(e->position().x()), PixelOf(e->position().y()));
    e->accept();
}

void Canvas::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !tracking_) {
        e->ignore();
        return;
    }
    tracking_ = false;
    Event_MouseUp(PixelOf(e->position().x()), PixelOf(e->position().y()));
    e->accept();
}

void Canvas::wheelEvent(QWheelEvent* e)
{
    // Qt counts a turn towards the top or the left as positive.
    wheelRestX_ += e->angleDelta().x();
    wheelRestY_ += e->angleDelta().y();
    const int notchesX = wheelRestX_ / kNotch, notchesY = wheelRestY_ / kNotch;
    wheelRestX_ -= notchesX * kNotch;
    wheelRestY_ -= notchesY * kNotch;
    if (notchesX == 0 && notchesY == 0) {
        e->accept();
        return;
    }
    const bool used = Event_MouseWheel(PixelOf(e->position().x()), PixelOf(e->position().y()), -notchesX, -notchesY);
    e->setAccepted(used);
}

void Canvas::keyPressEvent(QKeyEvent* e)
{
    const std::string key = KeyText(*e);
    if (key.empty()) {
        e->ignore();
        return;
    }
    e->setAccepted(Event_KeyDown(key));
}
