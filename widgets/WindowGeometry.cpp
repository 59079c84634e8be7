#include "widgets/WindowGeometry.h"

#include "core/Module1.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWindow>

#include <QRect>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

const QWidget* Content(const QWidget& window)
{
    const auto* main = qobject_cast<const QMainWindow*>(&window);
    return main && main->centralWidget() ? main->centralWidget() : &window;
}

} // namespace

Int32 ContentWidth(const QWidget& window) { return Content(window)->width(); }

Int32 ContentHeight(const QWidget& window) { return Content(window)->height(); }

Int32 BarHeight(const QWidget& window, Int32 width)
{
    const auto* main = qobject_cast<const QMainWindow*>(&window);
    const QWidget* m = main ? main->menuWidget() : nullptr;
    // A bar not shown yet is shown with the window: only one hidden on
    // purpose takes no room.
    if (!m || (m->isHidden() && m->testAttribute(Qt::WA_WState_ExplicitShowHide)))
        return 0;
    const Int32 bar = m->heightForWidth(width);
    return bar < 0 ? m->sizeHint().height() : bar;
}

void SetContentSize(QWidget& window, Int32 w, Int32 h)
{
    // The menu bar's height comes on top of the content area's.
    window.resize(w, h + BarHeight(window, w));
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

Surround SurroundOf(const QWidget& window, Int32 contentWidth)
{
    Surround s;
    s.bar = BarHeight(window, contentWidth);
    // Qt knows a frame only once the window system has drawn it: that of
    // the window itself when shown, else that of another window.
    const QWindow* own = window.windowHandle();
    if (own && own->isVisible() && !own->frameMargins().isNull()) {
        s.frame = own->frameMargins();
        return s;
    }
    for (const QWindow* w : QGuiApplication::topLevelWindows())
        if (w->isVisible() && !w->frameMargins().isNull()) {
            s.frame = w->frameMargins();
            break;
        }
    return s;
}

WindowGeometry OnScreen(WindowGeometry g, Int32 minWidth, Int32 minHeight, const Surround& s)
{
    g.width = std::max(g.width, minWidth);
    g.height = std::max(g.height, minHeight);
    // The screen under the top edge (left end, middle, right end), else the
    // primary one.
    const QScreen* screen = nullptr;
    for (const std::int64_t x : {std::int64_t(g.left), g.left + std::int64_t(g.width) / 2,
                                 g.left + std::int64_t(g.width) - 1})
        if (!screen && x >= INT_MIN && x <= INT_MAX)
            screen = QGuiApplication::screenAt(QPoint(static_cast<int>(x), g.top));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return g;
    // The window with its frame no larger than the screen and wholly on it:
    // one reaching past an edge could keep its title bar and close box out
    // of reach.
    const QRect area = screen->availableGeometry().marginsRemoved(s.frame);
    g.width = std::min(g.width, std::max(minWidth, area.width()));
    g.height = std::min(g.height, std::max(minHeight, area.height() - s.bar));
    g.left = std::clamp(g.left, area.left(), std::max(area.left(), area.left() + area.width() - g.width));
    g.top = std::clamp(g.top, area.top(), std::max(area.top(), area.top() + area.height() - s.bar - g.height));
    return g;
}

WindowGeometry OnScreen(const QWidget& window, const WindowGeometry& g, Int32 minWidth, Int32 minHeight)
{
    return OnScreen(g, minWidth, minHeight, SurroundOf(window, g.width));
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
