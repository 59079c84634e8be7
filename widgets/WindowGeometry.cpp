#include "widgets/WindowGeometry.h"

#include "core/Module1.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include <algorithm>
#include <QRect>

namespace {

const QWidget* Content(const QWidget& window)
{
    const auto* main = qobject_cast<const QMainWindow*>(&window);
    return main && main->centralWidget() ? main->centralWidget() : &window;
}

} // namespace

Int32 ContentWidth(const QWidget& window) { return Content(window)->width(); }

Int32 ContentHeight(const QWidget& window) { return Content(window)->height(); }

void SetContentSize(QWidget& window, Int32 w, Int32 h)
{
    // The menu bar's height comes on top of the content area's.
    Int32 bar = 0;
    const auto* main = qobject_cast<const QMainWindow*>(&window);
    const QWidget* m = main ? main->menuWidget() : nullptr;
    // A bar not shown yet is shown with the window: only one hidden on
    // purpose takes no room.
    if (m && !(m->isHidden() && m->testAttribute(Qt::WA_WState_ExplicitShowHide))) {
        bar = m->heightForWidth(w);
        if (bar < 0)
            bar = m->sizeHint().height();
    }
    window.resize(w, h + bar);
}

// Position and size are both the client area's (QWidget::geometry). A frame
// position read back and applied as a client one, or the reverse, moves the
// window by its title bar at every round (and Qt knows the frame of a window
// just shown only once the window manager has answered).
QWidget* NewContentArea(QMainWindow& window, Int32 minWidth, Int32 minHeight, Int32 maxSize)
{
    auto* content = new QWidget(&window);
    content->setObjectName(QStringLiteral("Content"));
    content->setMinimumSize(minWidth, minHeight);
    content->setMaximumSize(maxSize, maxSize);
    window.setCentralWidget(content);
    return content;
}

WindowGeometry ReadGeometry(const QWidget& window)
{
    return {window.geometry().x(), window.geometry().y(), ContentWidth(window), ContentHeight(window)};
}

WindowGeometry OnScreen(WindowGeometry g, Int32 minWidth, Int32 minHeight)
{
    g.width = std::max(g.width, minWidth);
    g.height = std::max(g.height, minHeight);
    for (const int x : {g.left, g.left + g.width / 2, g.left + g.width - 1})
        if (QGuiApplication::screenAt(QPoint(x, g.top)))
            return g;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return g;
    const QRect area = screen->availableGeometry();
    g.left = std::clamp(g.left, area.left(), std::max(area.left(), area.right() - g.width));
    g.top = std::clamp(g.top, area.top(), std::max(area.top(), area.bottom() - g.height));
    return g;
}

void ApplyGeometry(QWidget& window, const WindowGeometry& g)
{
    SetContentSize(window, g.width, g.height);
    window.setGeometry(QRect(QPoint(g.left, g.top), window.size()));
}

WindowGeometry RememberedMainGeometry()
{
    return {Module1::PrefWindowLeft, Module1::PrefWindowTop, Module1::PrefWindowWidth, Module1::PrefWindowHeight};
}

void RememberMainGeometry(const WindowGeometry& g)
{
    Module1::PrefWindowLeft = g.left;
    Module1::PrefWindowTop = g.top;
    Module1::PrefWindowWidth = g.width;
    Module1::PrefWindowHeight = g.height;
}

WindowGeometry RememberedGraphGeometry()
{
    return {Module1::PrefGraphiqueLeft, Module1::PrefGraphiqueTop, Module1::PrefGraphiqueWidth,
            Module1::PrefGraphiqueHeight};
}

void RememberGraphGeometry(const WindowGeometry& g)
{
    Module1::PrefGraphiqueLeft = g.left;
    Module1::PrefGraphiqueTop = g.top;
    Module1::PrefGraphiqueWidth = g.width;
    Module1::PrefGraphiqueHeight = g.height;
}
