// Remembered geometry: what is read is what is applied (frame position,
// content size below the menu bar), for main and graph windows alike; and
// the menu items reached by name through the registered bar.
#include "core/Module1.h"
#include "widgets/MenuHandlers.h"
#include "widgets/MenuItems.h"
#include "widgets/WindowGeometry.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

TEST(WindowGeometry, WhatIsReadIsWhatWasApplied)
{
    QMainWindow withBar;
    withBar.setMenuBar(new QMenuBar);
    withBar.menuBar()->addMenu(QStringLiteral("File"));
    withBar.setCentralWidget(new QWidget);
    QWidget plain;
    for (QWidget* w : {static_cast<QWidget*>(&withBar), &plain}) {
        const WindowGeometry g{40, 60, 400, 300};
        ApplyGeometry(*w, g);
        w->show();
        QApplication::processEvents();
        EXPECT_EQ(ReadGeometry(*w), g);
        w->hide();
    }
    // The bar comes on top of the content area.
    EXPECT_GT(withBar.height(), ContentHeight(withBar));
    EXPECT_EQ(plain.height(), ContentHeight(plain));
}

TEST(WindowGeometry, OnScreenHoldsAWindowWhollyOnItsScreen)
{
    const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    const Int32 right = a.left() + a.width(), bottom = a.top() + a.height();
    struct Case {
        const char* what;
        WindowGeometry remembered, held;
    };
    const Case cases[] = {
        {"inside", {a.left() + 40, a.top() + 60, 400, 300}, {a.left() + 40, a.top() + 60, 400, 300}},
        {"below the minimum", {a.left() + 40, a.top() + 60, 100, 100}, {a.left() + 40, a.top() + 60, 300, 250}},
        {"larger than the screen", {a.left() + 10, a.top() + 10, 6000, 5000},
         {a.left(), a.top(), a.width(), a.height()}},
        {"past the right and bottom edges", {right - 100, bottom - 50, 400, 300}, {right - 400, bottom - 300, 400, 300}},
        {"off every screen", {-30000, 40000, 100, 100}, {a.left(), bottom - 250, 300, 250}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OnScreen(c.remembered, 300, 250), c.held);
    }
    // A frame and a menu bar around the content take their room on the screen.
    const Surround s{QMargins(1, 20, 1, 1), 25};
    EXPECT_EQ(OnScreen({a.left() + 10, a.top() + 10, 6000, 5000}, 300, 250, s),
              (WindowGeometry{a.left() + 1, a.top() + 20, a.width() - 2, a.height() - 21 - 25}));
    EXPECT_EQ(OnScreen({a.left() + 40, a.top() + 60, 400, 300}, 300, 250, s),
              (WindowGeometry{a.left() + 40, a.top() + 60, 400, 300}));
}

// A stand-in window manager frames windows once they are shown. Until then
// the frame is guessed; once it is known the window is placed again, its
// title bar and borders on the screen, and one that fitted under the guess
// stays where it was asked to be. After that the window is the user's.
TEST(WindowGeometry, PlacedWithItsFrameOnTheScreenOnceFramed)
{
    const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    const QMargins thin(2, 20, 2, 5), thick(8, 60, 8, 8);
    struct Case {
        const char* what;
        QMargins frame;
        WindowGeometry remembered;
        // Where it is held, from the screen less the frame and the bar.
        WindowGeometry (*held)(const QRect& area, Int32 bar, const WindowGeometry& remembered);
    };
    const Case cases[] = {
        {"huge, thin frame", thin, {a.left() + 10, a.top() + 10, 6000, 5000},
         [](const QRect& r, Int32 bar, const WindowGeometry&) {
             return WindowGeometry{r.left(), r.top(), r.width(), r.height() - bar};
         }},
        {"huge, thick frame", thick, {a.left() + 10, a.top() + 10, 6000, 5000},
         [](const QRect& r, Int32 bar, const WindowGeometry&) {
             return WindowGeometry{r.left(), r.top(), r.width(), r.height() - bar};
         }},
        {"screen high, at the top", thin, {a.left() + 20, a.top(), 600, a.height() - 10},
         [](const QRect& r, Int32 bar, const WindowGeometry& g) {
             return WindowGeometry{g.left, r.top(), g.width, r.height() - bar};
         }},
        {"fits below a thin title bar", thin, {a.left() + 40, a.top() + 25, 400, 300},
         [](const QRect&, Int32, const WindowGeometry& g) { return g; }},
        {"fits, but not below a thick one", thick, {a.left() + 40, a.top() + 25, 400, 300},
         [](const QRect& r, Int32, const WindowGeometry& g) { return WindowGeometry{g.left, r.top(), 400, 300}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetFrameMargins([&c](const QWindow& w) { return w.isVisible() ? c.frame : QMargins(); });
        QMainWindow w;
        w.setMenuBar(new QMenuBar);
        w.menuBar()->addMenu(QStringLiteral("File"));
        NewContentArea(w, 300, 250, 32000);
        PlaceOnScreen(w, c.remembered, 300, 250);
        w.show();
        QApplication::processEvents();
        EXPECT_EQ(ReadGeometry(w), c.held(a.marginsRemoved(c.frame), w.menuBar()->height(), c.remembered));
        const QRect frame = w.geometry().marginsAdded(c.frame);
        EXPECT_TRUE(a.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                       << frame.height();
        w.setGeometry(a.left() + 200, a.top() + 5, 400, 300);
        QApplication::processEvents();
        EXPECT_EQ(w.geometry().topLeft(), QPoint(a.left() + 200, a.top() + 5));
    }
    SetFrameMargins({});
}

TEST(WindowGeometry, MainAndGraphWindowsHaveTheirOwnRememberedGeometry)
{
    RememberMainGeometry({1, 2, 3, 4});
    RememberGraphGeometry({5, 6, 7, 8});
    EXPECT_EQ(Module1::PrefWindowLeft, 1);
    EXPECT_EQ(Module1::PrefWindowTop, 2);
    EXPECT_EQ(Module1::PrefWindowWidth, 3);
    EXPECT_EQ(Module1::PrefWindowHeight, 4);
    EXPECT_EQ(Module1::PrefGraphiqueLeft, 5);
    EXPECT_EQ(Module1::PrefGraphiqueTop, 6);
    EXPECT_EQ(Module1::PrefGraphiqueWidth, 7);
    EXPECT_EQ(Module1::PrefGraphiqueHeight, 8);
    EXPECT_EQ(RememberedMainGeometry(), (WindowGeometry{1, 2, 3, 4}));
    EXPECT_EQ(RememberedGraphGeometry(), (WindowGeometry{5, 6, 7, 8}));
}

// A bar of two items, the second enabled whatever the handlers say.
class TwoItems : public MenuItems {
public:
    TwoItems()
    {
        close_.setObjectName(QStringLiteral("FileClose"));
        quit_.setObjectName(QStringLiteral("FileQuit"));
    }
    QAction* Item(const std::string& name) const override
    {
        for (QAction* a : commands_)
            if (a->objectName().toStdString() == name)
                return a;
        return nullptr;
    }
    const std::vector<QAction*>& Commands() const override { return commands_; }
    bool AutoEnable(const QAction* item) const override { return item == &quit_; }

    mutable QAction close_, quit_;
    std::vector<QAction*> commands_{&close_, &quit_};
};

TEST(MenuItems, ReachedByNameOnlyWhileABarIsRegistered)
{
    TwoItems bar;
    EXPECT_EQ(MenuItem("FileClose"), nullptr);
    SetMenuItems(&bar);
    EXPECT_EQ(RegisteredMenuItems(), &bar);
    EXPECT_EQ(MenuItem("FileClose"), &bar.close_);
    EXPECT_EQ(MenuItem("NoSuchItem"), nullptr);

    // A window outside the application enables its item through the name.
    struct Window : MenuHandlers {
        void Event_EnableMenuItems() override { MenuItem("FileClose")->setEnabled(true); }
    } window;
    MenuHandlers app;
    bar.close_.setEnabled(false);
    bar.quit_.setEnabled(false);
    EnableMenuItems(*RegisteredMenuItems(), &window, app);
    EXPECT_TRUE(bar.close_.isEnabled());
    EXPECT_TRUE(bar.quit_.isEnabled());
    EnableMenuItems(bar, nullptr, app);
    EXPECT_FALSE(bar.close_.isEnabled());

    SetMenuItems(nullptr);
    EXPECT_EQ(MenuItem("FileClose"), nullptr);
}

} // namespace
