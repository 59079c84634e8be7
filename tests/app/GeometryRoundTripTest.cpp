// A main window closed at a place and size opens again exactly there, for
// every kind of document. Under a window manager (see run_with_wm.sh) the
// window's frame must never enter the numbers, or each round moves the window
// by its title bar.
#include "DocumentWindowFixture.h"

#include "widgets/WindowGeometry.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>

void PrintTo(const WindowGeometry& g, std::ostream* os)
{
    *os << g.left << "," << g.top << " " << g.width << "x" << g.height;
}

namespace {

// Waits until the window is on screen and, under a window manager, framed.
void WaitShown(QWidget* w)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    if (QGuiApplication::platformName() != QStringLiteral("offscreen"))
        QTest::qWait(300);
}

} // namespace

TEST_F(DocumentWindow, GeometryRoundTripsThroughCloseAndReopen)
{
    const char* const kinds[] = {"FileNewB2D",       "FileNewB3D",      "FileNewP2D",       "FileNewP3D",
                                 "FileNewContPlane", "FileNewDefplane", "FileNewFlexPlaque"};
    const WindowGeometry places[] = {{100, 100, 650, 600}, {150, 150, 600, 500}, {40, 60, 740, 560}};
    for (const WindowGeometry& g : places) {
        for (const char* kind : kinds) {
            SCOPED_TRACE(std::string(kind) + " at " + std::to_string(g.left) + "," + std::to_string(g.top));
            RememberMainGeometry(g);
            Fenetre1* w = New(kind);
            ASSERT_NE(w, nullptr);
            WaitShown(w);
            const WindowGeometry opened = ReadGeometry(*w);
            // Plane stress asks for a narrow window, held at the least width.
            const bool narrow = std::string(kind) == "FileNewContPlane";
            const WindowGeometry expected{g.left, g.top, narrow ? w->minimumWidth() : g.width, g.height};
            EXPECT_EQ(opened, expected);
            w->close();
            FlushDeletes();
            EXPECT_EQ(RememberedMainGeometry(), expected);
        }
    }
}

TEST_F(DocumentWindow, RememberedSizeLargerThanTheScreenOpensWithItsFrameOnIt)
{
    // Another window is on show, as the menu window or a document always is
    // when a document opens: its frame tells what the next one's will be.
    Fenetre1* first = New("FileNewB2D");
    ASSERT_NE(first, nullptr);
    WaitShown(first);
    RememberMainGeometry({10, 10, 6000, 5000});
    Fenetre1* w = New("FileNewP2D");
    ASSERT_NE(w, nullptr);
    WaitShown(w);
    const QRect screen = w->screen()->availableGeometry();
    const QRect frame = w->frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                        << frame.height();
    EXPECT_GT(ContentWidth(*w), screen.width() / 2);
}

TEST_F(DocumentWindow, RememberedSizeOfAFirstWindowKeepsItsTitleBarOnTheScreen)
{
    // The program opening a document given to it: no window is on show, so
    // nothing yet tells what frame the window manager will give.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const WindowGeometry remembered[] = {{20, 50, 600, 5000}, {20, screen.top(), 600, screen.height() - 10}};
    for (const WindowGeometry& g : remembered) {
        SCOPED_TRACE("height " + std::to_string(g.height));
        for (QWidget* shown : QApplication::topLevelWidgets())
            shown->hide();
        RememberMainGeometry(g);
        Fenetre1* w = New("FileNewP2D");
        ASSERT_NE(w, nullptr);
        WaitShown(w);
        const QRect frame = w->frameGeometry();
        EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                            << frame.height();
        EXPECT_GT(ContentHeight(*w), screen.height() / 2);
        // What is remembered is what the window was.
        const WindowGeometry was = ReadGeometry(*w);
        w->close();
        FlushDeletes();
        EXPECT_EQ(RememberedMainGeometry(), was);
    }
}
