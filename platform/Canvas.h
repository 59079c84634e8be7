#pragma once
// A control drawn by the program. Subclasses override the Event_ handlers;
// an owner that does not subclass sets the matching hook instead, which the
// default handler calls.
//
// - Paint: the background is erased first (EraseBackground), then the
//   backdrop picture is drawn, then Event_Paint with a graphics context.
//   A paint that runs out of memory leaves the control blank.
// - MouseDown answers whether drags and the mouse-up should follow.
// - MouseWheel: one notch is one unit; a positive delta moves down (or right).
// - KeyDown answers whether the key was used; an unused key goes on to the
//   parent widgets and so to the window. Tab and Shift+Tab reach KeyDown too.
#include "core/Types.h"

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <string>

class Graphics;

class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);

    Int32 Width() const { return width(); }
    Int32 Height() const { return height(); }

    // Width of a text in the control's font, as its paint context measures it.
    double StringWidth(const std::string& text) const;
    // Repaints the whole control, erasing first.
    void Refresh();
    void SetFocus();
    void AcceptFocus(bool accept);
    bool EraseBackground = true;
    void Backdrop(const QPixmap& picture);
    const QPixmap& Backdrop() const { return backdrop_; }

    // Hooks of the owner, called by the default handlers below.
    std::function<void(Graphics&)> Paint;
    std::function<bool(Int32 x, Int32 y)> MouseDown;
    std::function<void(Int32 x, Int32 y)> MouseDrag;
    std::function<void(Int32 x, Int32 y)> MouseUp;
    std::function<bool(Int32 x, Int32 y, Int32 deltaX, Int32 deltaY)> MouseWheel;
    std::function<bool(const std::string& key)> KeyDown;

    virtual void Event_Paint(Graphics& g);
    virtual bool Event_MouseDown(Int32 x, Int32 y);
    virtual void Event_MouseDrag(Int32 x, Int32 y);
    virtual void Event_MouseUp(Int32 x, Int32 y);
    virtual bool Event_MouseWheel(Int32 x, Int32 y, Int32 deltaX, Int32 deltaY);
    virtual bool Event_KeyDown(const std::string& key);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QPixmap backdrop_;
    bool drawFailed_ = false; // the last paint ran out of memory (and the user was told)
    bool tracking_ = false;   // the last mouse-down asked for drags and the mouse-up
    int wheelRestX_ = 0, wheelRestY_ = 0; // eighths of a degree short of a notch
};
