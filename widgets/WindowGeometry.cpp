#include "widgets/WindowGeometry.h"

#include "core/Module1.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWindow>

#include <QRect>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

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

namespace {

FrameMargins& StandIn()
{
    static FrameMargins margins;
    return margins;
}

QMargins MarginsOf(const QWindow& w) { return StandIn() ? StandIn()(w) : w.frameMargins(); }

// A title bar and borders as common desktops draw them, for a window shown
// before any other was framed.
const QMargins kFrameGuess(4, 30, 4, 4);

} // namespace

void SetFrameMargins(FrameMargins margins) { StandIn() = std::move(margins); }

Surround SurroundOf(const QWidget& window, Int32 contentWidth)
{
    Surround s;
    s.bar = BarHeight(window, contentWidth);
    const QWindow* own = window.windowHandle();
    if (own && own->isVisible() && !MarginsOf(*own).isNull()) {
        s.frame = MarginsOf(*own);
        s.known = true;
        return s;
    }
    for (const QWindow* w : QGuiApplication::topLevelWindows())
        if (w->isVisible() && !MarginsOf(*w).isNull()) {
            s.frame = MarginsOf(*w);
            return s;
        }
    s.frame = kFrameGuess;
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

void ApplyGeometry(QWidget& window, const WindowGeometry& g)
{
    SetContentSize(window, g.width, g.height);
    window.setGeometry(QRect(QPoint(g.left, g.top), window.size()));
}

namespace {

// Places a window once more when the window manager has framed it: from
// the geometry asked for while the window still stands where it was first
// put (a frame guessed too large must not move it for good), else from
// where it stands now. Qt tells no event of its own for the frame: the
// first exposure, move or activation after framing brings it.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget& window, const WindowGeometry& asked, const WindowGeometry& applied, Int32 minWidth,
               Int32 minHeight)
        : QObject(&window), window_(window), asked_(asked), applied_(applied), minWidth_(minWidth),
          minHeight_(minHeight)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == &window_ && e->type() == QEvent::Show && window_.windowHandle() && !hooked_) {
            window_.windowHandle()->installEventFilter(this);
            hooked_ = true;
        }
        switch (e->type()) {
        case QEvent::Expose:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            Check();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Check()
    {
        if (done_ || !window_.isVisible())
            return;
        const WindowGeometry now = ReadGeometry(window_);
        const Surround s = SurroundOf(window_, now.width);
        if (!s.known)
            return;
        done_ = true;
        const WindowGeometry held = OnScreen(now == applied_ ? asked_ : now, minWidth_, minHeight_, s);
        if (held != now)
            ApplyGeometry(window_, held);
        deleteLater();
    }

    QWidget& window_;
    const WindowGeometry asked_, applied_;
    const Int32 minWidth_, minHeight_;
    bool hooked_ = false, done_ = false;
};

} // namespace

WindowGeometry PlaceOnScreen(QWidget& window, const WindowGeometry& g, Int32 minWidth, Int32 minHeight)
{
    const Surround s = SurroundOf(window, g.width);
    const WindowGeometry applied = OnScreen(g, minWidth, minHeight, s);
    ApplyGeometry(window, applied);
    if (!s.known)
        new FrameWatch(window, g, applied, minWidth, minHeight);
    return applied;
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
