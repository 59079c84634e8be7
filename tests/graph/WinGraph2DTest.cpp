// The 2-D graph window driven headless: controls, handlers, keys, wheel,
// Close and the remembered geometry.
#include "graph/winGraph2D.h"

#include "GraphFixture.h"
#include "core/Module1.h"
#include "elements/plane/ContPlane.h"
#include "elements/truss/Barre2D.h"
#include "platform/Keys.h"
#include "widgets/Pictures.h"
#include "widgets/WindowGeometry.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>

using namespace graphtest;

namespace {

// Each test gets a fresh Barre2D set up by iElemFin, and a remembered geometry of 459 by 380 at
// 80,50, so that windows open at their design size.
struct GraphWindow : ::testing::Test {
    GraphWindow()
    {
        // Button icons are loaded from the resources folder beside the sources; the controls test
        // checks that none is null.
        Pictures::SetFolder(QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../../resources")));
        RememberGraphGeometry({80, 50, 459, 380});
        model->iElemFin();
    }
    ~GraphWindow() override
    {
        // The QPointer becomes null once the window has been deleted elsewhere, as Close and the
        // model-lifetime test do, so it is deleted here only if it still exists.
        if (w)
            delete w.data();
        // Clears the held keys so that a key pressed in one test does not carry over into the
        // next.
        Keyboard::Clear();
    }
    winGraph2D& Open(Int32 mode = 1)
    {
        w = new winGraph2D;
        w->iwinGraph2D(model, mode);
        return *w;
    }
    std::shared_ptr<Barre2D> model = std::make_shared<Barre2D>();
    QPointer<winGraph2D> w;
};

// Paints the window's canvas into a recording and answers its labels.
std::size_t Labels(winGraph2D& win)
{
    // The scene is drawn into a 600 by 400 recording, whatever the window size, and each
    // DrawString counts as one label.
    RecordingGraphics g(600, 400);
    win.Pict()->DrawScene(g);
    return Lines(g, "DrawString").size();
}

} // namespace

TEST_F(GraphWindow, ControlsAsDesigned)
{
    winGraph2D& win = Open();
    const char* pan = "Move the graph inside the window. The mouse roller has the same effect.";
    struct Row {
        const char* name;
        const char* cls;
        QRect geometry;
        const char* help;
    };
    const Row rows[] = {
        {"Pict", "cGraphique2D", {49, 0, 410, 380},
         "Display the structure in graphic form. The parametres are accessible by item 'Preferences' of menu 'Seizure'."},
        {"ButLoupe", "QToolButton", {13, 7, 24, 24}, "Zoom the graph. The key \"+\" of KeyBoard, and , alt-scroll has the same effcet."},
        {"ButLoupe1", "QToolButton", {13, 31, 24, 24}, "diZoom the graph. The Key \"-\" of KeyBoard, and alt-scroll has the same effect."},
        {"ButFlecheB", "QToolButton", {13, 100, 24, 24}, pan},
        {"ButFlecheD", "QToolButton", {23, 77, 24, 24}, pan},
        {"ButFlecheG", "QToolButton", {0, 77, 24, 24}, pan},
        {"ButFlecheH", "QToolButton", {13, 55, 24, 24}, pan},
        {"ButNumNoeud", "QToolButton", {11, 145, 24, 24}, ""},
        {"ButNumElt", "QToolButton", {11, 172, 24, 24}, ""},
        {"ButReact", "QToolButton", {11, 200, 24, 24}, ""},
        {"ButForce", "QToolButton", {11, 228, 24, 24}, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Find returns nullptr for an unknown name, which stops this row.
        QWidget* c = win.Controls().Find(r.name);
        ASSERT_NE(c, nullptr);
        EXPECT_STREQ(c->metaObject()->className(), r.cls);
        EXPECT_EQ(c->geometry(), r.geometry);
        EXPECT_EQ(c->toolTip(), QString::fromUtf8(r.help));
        EXPECT_EQ(c->focusPolicy(), Qt::NoFocus);
        if (auto* b = qobject_cast<QToolButton*>(c)) {
            EXPECT_FALSE(b->icon().isNull());
            EXPECT_TRUE(b->text().isEmpty());
        }
    }
    EXPECT_EQ(win.windowTitle(), "Graphic");
    // 459 is the canvas offset of 49 plus the canvas width of 410.
    EXPECT_EQ(ContentWidth(win), 459);
    EXPECT_EQ(win.Pict()->TypeAff, 1);
    EXPECT_EQ(win.Pict()->cElFin, model);
}

TEST_F(GraphWindow, ZoomAndPanButtons)
{
    winGraph2D& win = Open();
    cGraphique2D& v = *win.Pict();
    const double scale = v.echX;
    // Each click multiplies echX by 1.1, so ten clicks give 1.1^10, about 2.594.
    for (int i = 0; i < 10; ++i)
        QTest::mouseClick(win.Controls().Get<QToolButton>("ButLoupe"), Qt::LeftButton);
    EXPECT_NEAR(v.echX / scale, std::pow(1.1, 10), 1e-12);
    Int32 ix = 0, iy = 0;
    // Zooming keeps the view centre on the screen point XEcran, YEcran.
    v.Project(ix, iy, v.VUEX, v.VUEY);
    EXPECT_EQ(std::make_pair(ix, iy), std::make_pair(v.XEcran, v.YEcran));
    const double zoomed = v.echX;
    win.ButLoupe_Action();
    win.ButLoupe1_Action();
    // Zooming in and then out gives 0.99, so one zoom out multiplies by 0.9: 1.1 * 0.9 = 0.99.
    EXPECT_NEAR(v.echX / zoomed, 0.99, 1e-12);

    struct Pan {
        const char* button;
        Int32 dx, dy;
    };
    // Each button shifts the origin by 20 pixels: ButFlecheH adds to YEcran and ButFlecheB
    // subtracts, ButFlecheG adds to XEcran and ButFlecheD subtracts.
    for (const Pan& p : {Pan{"ButFlecheH", 0, 20}, Pan{"ButFlecheB", 0, -20}, Pan{"ButFlecheG", 20, 0},
                         Pan{"ButFlecheD", -20, 0}}) {
        const Int32 x = v.XEcran, y = v.YEcran;
        QTest::mouseClick(win.Controls().Get<QToolButton>(p.button), Qt::LeftButton);
        EXPECT_EQ(v.XEcran - x, p.dx) << p.button;
        EXPECT_EQ(v.YEcran - y, p.dy) << p.button;
    }
}

TEST_F(GraphWindow, KeysHeldTogetherApplyWithOneRefresh)
{
    winGraph2D& win = Open();
    // Shown and made active so that the key events reach the window.
    win.show();
    QApplication::setActiveWindow(&win);
    cGraphique2D& v = *win.Pict();
    const Int32 x = v.XEcran, y = v.YEcran;
    const double scale = v.echX;
    // Left arrow held, then keypad + pressed: one key event does both.
    QTest::keyPress(&win, Qt::Key_Left);
    // Refreshes are counted after the Left press, which already moved XEcran by 20; the + press
    // applies Left again plus the zoom in one refresh, hence x + 40 and a scale of 1.1.
    Int32 refreshes = win.Refreshes();
    QTest::keyPress(&win, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(win.Refreshes(), refreshes + 1);
    EXPECT_EQ(v.XEcran, x + 40); // once at each key event
    EXPECT_NEAR(v.echX / scale, 1.1, 1e-12);
    QTest::keyRelease(&win, Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyRelease(&win, Qt::Key_Left);

    // A letter only refreshes and is passed on; the main keyboard's + too.
    refreshes = win.Refreshes();
    const Int32 x2 = v.XEcran;
    const double s2 = v.echX;
    // Event_KeyDown returns false for a key it does not handle.
    EXPECT_FALSE(win.Event_KeyDown("a"));
    QTest::keyClick(&win, Qt::Key_Plus);
    // Two refreshes, one for "a" and one for the main keyboard's +, and neither changes the pan or
    // the zoom.
    EXPECT_EQ(win.Refreshes(), refreshes + 2);
    EXPECT_EQ(v.XEcran, x2);
    EXPECT_EQ(v.echX, s2);
    // The down arrow moves the drawing up, like the pan button.
    QTest::keyPress(&win, Qt::Key_Down);
    EXPECT_EQ(v.YEcran, y - 20);
    QTest::keyRelease(&win, Qt::Key_Down);
}

TEST_F(GraphWindow, WheelPansAsFarAsAButtonWithAndWithoutAlt)
{
    winGraph2D& win = Open();
    win.show();
    cGraphique2D& v = *win.Pict();
    // Sends a wheel event at canvas point 100,100; 120 is one notch in Qt's angle units.
    auto wheel = [&](QPoint delta, Qt::KeyboardModifiers mods) {
        QWheelEvent e(QPointF(100, 100), v.mapToGlobal(QPointF(100, 100)), QPoint(), delta, Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(&v, &e);
    };
    const Int32 x = v.XEcran, y = v.YEcran;
    // A notch towards the user scrolls down: the drawing moves up.
    wheel({0, -120}, Qt::NoModifier);
    EXPECT_EQ(v.YEcran, y - 20);
    wheel({-120, 0}, Qt::AltModifier); // what Qt makes of the same notch with Alt
    EXPECT_EQ(v.YEcran, y - 40);
    EXPECT_EQ(v.XEcran, x);
    wheel({-120, 0}, Qt::NoModifier); // a horizontal wheel pans sideways
    EXPECT_EQ(v.XEcran, x - 20);
    // This call moves XEcran back by 20 and YEcran back by 40, undoing the three wheel events, and
    // returns false.
    EXPECT_FALSE(win.Pict_MouseWheel(0, 0, -1, -2));
    EXPECT_EQ(v.XEcran, x);
    EXPECT_EQ(v.YEcran, y);
}

TEST_F(GraphWindow, TogglesFlipTheModelsSwitchesForEveryWindow)
{
    winGraph2D& win = Open();
    // A second window on the same model shows that the switches live in the model and not in the
    // window.
    auto* other = new winGraph2D;
    other->iwinGraph2D(model, 1);
    // Cleared so that the last check can show that the toggles do not mark the model as modified.
    model->bModif = false;
    const std::size_t before = Labels(*other);
    // Starting from 2, the first toggle gives 1 and the second gives 0.
    model->PrefAffNumNoeud = 2;
    win.ButNumNoeud_Action();
    EXPECT_EQ(model->PrefAffNumNoeud, 1);
    win.ButNumNoeud_Action();
    EXPECT_EQ(model->PrefAffNumNoeud, 0);
    // The example model has three nodes, so the other window draws three labels fewer.
    EXPECT_EQ(Labels(*other), before - 3); // the other window at its next paint
    struct Toggle {
        void (winGraph2D::*handler)();
        Int32 ElemFin::*sw;
    };
    // Each pair holds a handler and the model switch it flips; every switch starts at 1, goes to
    // 0, then returns to 1.
    for (const Toggle& t : {Toggle{&winGraph2D::ButNumElt_Action, &ElemFin::PrefAffNumElem},
                            Toggle{&winGraph2D::ButReact_Action, &ElemFin::PrefAffReac},
                            Toggle{&winGraph2D::ButForce_Action, &ElemFin::PrefAffFext}}) {
        (win.*t.handler)();
        EXPECT_EQ((*model).*t.sw, 0);
        (win.*t.handler)();
        EXPECT_EQ((*model).*t.sw, 1);
    }
    EXPECT_FALSE(model->bModif);
    delete other;
}

TEST_F(GraphWindow, CloseClosesThisWindowAndRemembersItsGeometry)
{
    winGraph2D& win = Open();
    auto* other = new winGraph2D;
    other->iwinGraph2D(model, 2);
    win.show();
    other->show();
    ApplyGeometry(win, {120, 90, 520, 410});
    QPointer<winGraph2D> watch(other);
    // It returns false, and the window is deleted by the posted DeferredDelete events that are
    // flushed here, after which w is null.
    EXPECT_FALSE(win._FileClose_Action());
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    ASSERT_FALSE(watch.isNull());
    EXPECT_TRUE(watch->isVisible());
    const WindowGeometry kept = RememberedGraphGeometry();
    EXPECT_EQ(kept.width, 520);
    EXPECT_EQ(kept.height, 410);
    // The next graph window opens there, whatever its design size.
    auto* next = new winGraph2D;
    EXPECT_EQ(ContentWidth(*next), 520);
    // The canvas keeps the 49-pixel offset: 520 - 49 = 471 wide.
    EXPECT_EQ(next->Pict()->width(), 520 - 49);
    EXPECT_EQ(next->Pict()->height(), 410);
    EXPECT_EQ(next->pos(), QPoint(kept.left, kept.top));
    delete next;
    delete other;
}

TEST_F(GraphWindow, RememberedGeometryOffEveryScreenOpensOnScreen)
{
    // A position far outside every screen; the window must still open inside the primary screen's
    // available area.
    RememberGraphGeometry({-30000, 40000, 100, 100});
    winGraph2D& win = Open();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(win.pos())) << win.pos().x() << "," << win.pos().y();
    EXPECT_EQ(ContentWidth(win), 300);
    EXPECT_EQ(win.Pict()->height(), 250);
}

TEST_F(GraphWindow, DrawsOnAfterItsOpenerLetTheModelGo)
{
    winGraph2D& win = Open(1);
    std::weak_ptr<Barre2D> weak = model;
    // The window keeps its own owner of the model, so the weak pointer survives the fixture's
    // reset and expires only once the window is deleted.
    model.reset();
    ASSERT_FALSE(weak.expired());
    RecordingGraphics g(600, 400);
    win.Pict()->DrawScene(g);
    EXPECT_EQ(Lines(g, "DrawPolygon").size(), 3u);
    delete w.data();
    EXPECT_TRUE(weak.expired());
}

TEST_F(GraphWindow, CanvasErasesToWhiteAndDrawsItsScene)
{
    winGraph2D& win = Open(1);
    // grab renders the canvas; a corner pixel shows the white erase, and more than 60 blue pixels
    // (22,33,204) need the three node dots.
    const QImage img = win.Pict()->grab().toImage();
    EXPECT_EQ(img.pixel(2, 2), qRgb(255, 255, 255));
    int blue = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            blue += img.pixel(x, y) == qRgb(22, 33, 204);
    EXPECT_GT(blue, 3 * 20); // three node dots at least
}

TEST_F(GraphWindow, AWindowNotYetBoundIgnoresItsButtons)
{
    // A window never bound to a model leaves its handlers without effect: after ButFlecheG, XEcran
    // would read 40 rather than 20 if the handler had run.
    auto* bare = new winGraph2D;
    bare->ButLoupe_Action();
    bare->ButNumNoeud_Action();
    bare->ButFlecheG_Action();
    EXPECT_EQ(bare->Pict()->XEcran, 20);
    EXPECT_EQ(bare->Pict()->TypeAff, 0);
    delete bare;
}
