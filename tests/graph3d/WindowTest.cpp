/*
 * Drives a 3-D graph window on the portal frame through its buttons, keys, mouse and wheel. The
 * tests check the layout of its fifteen controls and the step each control gives to the scale, the
 * turns or the screen origin. They also check the switches the buttons toggle in the model, that
 * views sharing one model stay apart, and that the window reads and writes the remembered
 * geometry. After each kind of navigation ExpectCentreOnOrigin confirms that the view centre still
 * projects onto the screen origin.
 */
#include "WindowFixture.h"

#include "qtsupport/PaintCounter.h"
#include "widgets/MenuItems.h"
#include "widgets/WindowGeometry.h"

#include <QAction>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>

using namespace g3dtest;

namespace {

// Seventy-two of these steps make a full turn, which RotationsComeRoundAndDragTurnsADegreeAPixel
// relies on.
const double kStep = 0.08726646261111111;

struct ControlCase {
    const char* name;
    int left, top, width, height;
    const char* help;
};

const char* const kTurnY =
    "Turn the graph around Y axis (vertical). The movement left/right of mouse and click has the same effect.";
const char* const kTurnX =
    "Turn the graph around X axis (horizontal). The movement up/down of mouse, and click has the same effect.";
const char* const kMove = "Move the graph inside the window. The mouse roller has the same effect.";

// Pict, the canvas, starts at x = 48, to the right of the button strip, and has no help text.
const ControlCase kControlCases[] = {
    {"Pict", 48, 0, 588, 449, ""},
    {"ButLoupe", 24, 5, 24, 24, "Zoom the graph. The key \"+\" of KeyBoard, and , alt-scroll has the same effcet."},
    {"ButRotationY1", 1, 5, 24, 24, kTurnY},
    {"ButRotationY", 1, 28, 24, 24, kTurnY},
    {"ButLoupe1", 24, 28, 24, 24, "diZoom the graph. The Key \"-\" of KeyBoard, and alt-scroll has the same effect."},
    {"ButRotationX", 1, 52, 24, 24, kTurnX},
    {"ButRotationX1", 24, 52, 24, 24, kTurnX},
    {"ButFlecheH", 14, 76, 24, 24, kMove},
    {"ButFlecheG", 1, 98, 24, 24, kMove},
    {"ButFlecheD", 24, 98, 24, 24, kMove},
    {"ButFlecheB", 14, 121, 24, 24, kMove},
    {"ButNumNoeud", 13, 165, 24, 24, "Show or not the number of the nodes"},
    {"ButNumElt", 13, 192, 24, 24, "Show or not the numbers of the elements"},
    {"ButReact", 13, 220, 24, 24, "Show or not the reactions"},
    {"ButForce", 13, 248, 24, 24, "Show or not the loads."},
};

// The pixels of the user nodes as the view draws them.
std::vector<std::pair<Int32, Int32>> NodePixels(cGraphique3D& v)
{
    // Projects each user node from rows 1 to NNTu of cCORGu through the view's own Project, so any
    // change to the projection moves these pixels.
    std::vector<std::pair<Int32, Int32>> out;
    ElemFin& m = *v.cElFin;
    for (Int32 n = 1; n <= m.NNTu; ++n) {
        Int32 x = 0, y = 0;
        v.Project(x, y, m.cCORGu->Get(n, 1), m.cCORGu->Get(n, 2), m.cCORGu->Get(n, 3));
        out.emplace_back(x, y);
    }
    return out;
}

// The view centre (VUEX, VUEY, 0) must land exactly on the screen origin (XEcran, YEcran).
void ExpectCentreOnOrigin(cGraphique3D& v, const std::string& what)
{
    Int32 x, y;
    ASSERT_TRUE(v.Project(x, y, v.VUEX, v.VUEY, 0)) << what;
    EXPECT_EQ(x, v.XEcran) << what;
    EXPECT_EQ(y, v.YEcran) << what;
}

// A menu with only FileClose, created disabled and never auto-enabled, so it can only become
// enabled through the window's own handler.
class OneItem final : public MenuItems {
public:
    OneItem() { close_.setObjectName(QStringLiteral("FileClose")); close_.setEnabled(false); }
    QAction* Item(const std::string& name) const override
    {
        return name == "FileClose" ? const_cast<QAction*>(&close_) : nullptr;
    }
    const std::vector<QAction*>& Commands() const override { return commands_; }
    bool AutoEnable(const QAction*) const override { return false; }
    QAction close_;
    std::vector<QAction*> commands_;
};

} // namespace

TEST_F(WindowTest, FifteenControlsAsDesigned)
{
    auto* w = Open(Make<Poutre3D>(Portal()));
    for (const auto& c : kControlCases) {
        QWidget* control = w->Control(c.name);
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->geometry(), QRect(c.left, c.top, c.width, c.height)) << c.name;
        EXPECT_EQ(control->toolTip().toStdString(), c.help) << c.name;
        EXPECT_EQ(control->focusPolicy(), Qt::NoFocus) << c.name;
        // The canvas is the only control that is a cGraphique3D rather than a tool button.
        if (std::string(c.name) == "Pict") {
            EXPECT_NE(dynamic_cast<cGraphique3D*>(control), nullptr);
            continue;
        }
        auto* b = dynamic_cast<QToolButton*>(control);
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_FALSE(b->icon().isNull()) << c.name;
        EXPECT_TRUE(b->text().isEmpty()) << c.name;
    }
    EXPECT_EQ(w->centralWidget()->minimumSize(), QSize(300, 250));
}

TEST_F(WindowTest, TitledGraphicOnOpening)
{
    std::vector<std::string> titles;
    struct Spy : QObject {
        std::vector<std::string>* titles;
        // Records the title each time the title of a winGraph3D changes, and returns false so that
        // the event still reaches the window.
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::WindowTitleChange && qobject_cast<winGraph3D*>(o))
                titles->push_back(static_cast<QWidget*>(o)->windowTitle().toStdString());
            return false;
        }
    } spy;
    spy.titles = &titles;
    // The filter sits on the application so that titles set while a window opens are caught; it is
    // removed before spy goes out of scope.
    qApp->installEventFilter(&spy);
    for (Int32 mode : {1, 2}) {
        auto* w = Open(Solve<Poutre3D>(Portal()), mode);
        w->setWindowTitle(mode == 1 ? "Graphic - Datas" : "Graphic - Results");
    }
    qApp->removeEventFilter(&spy);
    // Each opening gives "Graphique" and then "Graphic" before the title that the test sets.
    const std::vector<std::string> want{"Graphique", "Graphic", "Graphic - Datas",
                                        "Graphique", "Graphic", "Graphic - Results"};
    EXPECT_EQ(titles, want);
}

TEST_F(WindowTest, ButtonsChangeTheViewOrTheSwitches)
{
    struct Case {
        const char* button;
        double dEch; // factor of echX
        double dRotY, dRotX;
        Int32 dX, dY;
        // flipped points at the model switch that a button toggles, and is null for buttons that
        // move the view.
        Int32 ElemFin::*flipped;
    };
    const Case cases[] = {
        {"ButLoupe", 1.1, 0, 0, 0, 0, nullptr},
        {"ButLoupe1", 0.9, 0, 0, 0, 0, nullptr},
        {"ButRotationY1", 1, kStep, 0, 0, 0, nullptr},
        {"ButRotationY", 1, -kStep, 0, 0, 0, nullptr},
        {"ButRotationX1", 1, 0, kStep, 0, 0, nullptr},
        {"ButRotationX", 1, 0, -kStep, 0, 0, nullptr},
        {"ButFlecheH", 1, 0, 0, 0, 20, nullptr},
        {"ButFlecheB", 1, 0, 0, 0, -20, nullptr},
        {"ButFlecheG", 1, 0, 0, 20, 0, nullptr},
        {"ButFlecheD", 1, 0, 0, -20, 0, nullptr},
        {"ButNumNoeud", 1, 0, 0, 0, 0, &ElemFin::PrefAffNumNoeud},
        {"ButNumElt", 1, 0, 0, 0, 0, &ElemFin::PrefAffNumElem},
        {"ButReact", 1, 0, 0, 0, 0, &ElemFin::PrefAffReac},
        {"ButForce", 1, 0, 0, 0, 0, &ElemFin::PrefAffFext},
    };
    for (const auto& c : cases) {
        auto m = Make<Poutre3D>(Portal());
        auto* w = Open(m);
        cGraphique3D& v = w->Pict();
        const double ech = v.echX, rotY = v.ROTY, rotX = v.ROTX;
        const Int32 X = v.XEcran, Y = v.YEcran;
        const auto before = NodePixels(v);
        if (c.flipped)
            m.get()->*c.flipped = 2; // any value but 1 becomes 1
        QTest::mouseClick(static_cast<QToolButton*>(w->Control(c.button)), Qt::LeftButton);
        EXPECT_DOUBLE_EQ(v.echX, ech * c.dEch) << c.button;
        EXPECT_DOUBLE_EQ(v.ROTY, rotY + c.dRotY) << c.button;
        EXPECT_DOUBLE_EQ(v.ROTX, rotX + c.dRotX) << c.button;
        EXPECT_EQ(v.XEcran, X + c.dX) << c.button;
        EXPECT_EQ(v.YEcran, Y + c.dY) << c.button;
        EXPECT_EQ(v.ROTZ, 0.0);
        ExpectCentreOnOrigin(v, c.button);
        // The projection follows: the nodes move unless a switch was flipped.
        EXPECT_EQ(NodePixels(v) == before, c.flipped != nullptr) << c.button;
        if (c.flipped) {
            EXPECT_EQ(m.get()->*c.flipped, 1) << c.button;
            // A second click takes the switch from 1 to 0, so these buttons toggle.
            QTest::mouseClick(static_cast<QToolButton*>(w->Control(c.button)), Qt::LeftButton);
            EXPECT_EQ(m.get()->*c.flipped, 0) << c.button;
        }
        // No button marks the model as modified.
        EXPECT_FALSE(m->bModif) << c.button;
    }
}

TEST_F(WindowTest, RotationsComeRoundAndDragTurnsADegreeAPixel)
{
    auto* w = Open(Make<Poutre3D>(Portal()));
    cGraphique3D& v = w->Pict();
    const auto start = NodePixels(v);
    // Seventy-two steps one way about Y, then seventy-two about X, must bring every node back to
    // within a pixel.
    for (int k = 0; k < 72; ++k)
        w->ButRotationY1_Action();
    for (int k = 0; k < 72; ++k)
        w->ButRotationX_Action();
    const auto after = NodePixels(v);
    for (std::size_t n = 0; n < start.size(); ++n) {
        EXPECT_NEAR(after[n].first, start[n].first, 1) << n;
        EXPECT_NEAR(after[n].second, start[n].second, 1) << n;
    }
    // A drag of 90 pixels to the right: a quarter turn about Y.
    const double rotY = v.ROTY, rotX = v.ROTX;
    EXPECT_TRUE(w->Pict_MouseDown(100, 100));
    // Xdown follows each drag position, so the two drags add 30 and then 60 pixels, 90 in all, for
    // one degree per pixel.
    w->Pict_MouseDrag(130, 100);
    w->Pict_MouseDrag(190, 100);
    EXPECT_NEAR(v.ROTY, rotY + 3.141592654 / 2, 1e-12);
    EXPECT_DOUBLE_EQ(v.ROTX, rotX);
    EXPECT_EQ(v.Xdown, 190);
    // The same through the mouse, downwards: about X.
    QTest::mousePress(&v, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(&v, QPoint(50, 60));
    QTest::mouseRelease(&v, Qt::LeftButton, {}, QPoint(50, 60));
    // Ten pixels down turns ROTX by ten degrees.
    EXPECT_NEAR(v.ROTX, rotX + 10 * 3.141592654 / 180, 1e-12);
    ExpectCentreOnOrigin(v, "after the drags");
}

TEST_F(WindowTest, KeysHeldTogetherActTogether)
{
    auto* w = Open(Make<Poutre3D>(Portal()));
    cGraphique3D& v = w->Pict();
    QWidget elsewhere;
    const Int32 X = v.XEcran, Y = v.YEcran;
    // Left held (seen by the key state only), then Up typed in the window.
    QTest::keyPress(&elsewhere, Qt::Key_Left);
    QTest::keyPress(w, Qt::Key_Up);
    EXPECT_EQ(v.XEcran, X + 20);
    EXPECT_EQ(v.YEcran, Y + 20);
    QTest::keyRelease(&elsewhere, Qt::Key_Left);
    QTest::keyRelease(w, Qt::Key_Up);
    // Keypad plus and minus: 1.1 then 0.9.
    const double ech = v.echX;
    // In the same way, the keypad plus held elsewhere combines with the keypad minus typed in the
    // window, one factor each.
    QTest::keyPress(&elsewhere, Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyPress(w, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_DOUBLE_EQ(v.echX, ech * 1.1 * 0.9);
    ExpectCentreOnOrigin(v, "after the keypad");
    QTest::keyRelease(&elsewhere, Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyRelease(w, Qt::Key_Minus, Qt::KeypadModifier);
    // The plus of the main keyboard does not zoom.
    QTest::keyClick(w, Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(v.echX, ech * 1.1 * 0.9);
}

TEST_F(WindowTest, AnyKeyRepaints)
{
    auto* w = Open(Make<Poutre3D>(Portal()));
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    PaintCounter counter;
    w->Pict().installEventFilter(&counter);
    QCoreApplication::processEvents();
    // Pending paints are flushed and the count is reset, so only the repaint caused by the key is
    // counted; the 50 ms wait lets it arrive.
    counter.paints = 0;
    QTest::keyClick(w, Qt::Key_A);
    QTest::qWait(50);
    EXPECT_GE(counter.paints, 1);
    w->Pict().removeEventFilter(&counter);
}

TEST_F(WindowTest, WheelPansAndWithOptionZooms)
{
    auto* w = Open(Make<Poutre3D>(Portal()));
    cGraphique3D& v = w->Pict();
    // At the handler, in wheel units.
    const Int32 X = v.XEcran, Y = v.YEcran;
    // The handler subtracts the wheel deltas from XEcran and YEcran and returns false.
    EXPECT_FALSE(w->Pict_MouseWheel(0, 0, 3, 20));
    EXPECT_EQ(v.XEcran, X - 3);
    EXPECT_EQ(v.YEcran, Y - 20);
    QWidget elsewhere;
    QTest::keyPress(&elsewhere, Qt::Key_Alt);
    v.echX = 0.005;
    w->Pict_MouseWheel(0, 0, 0, 10);
    // With Alt held, 10 wheel units take a scale of 0.005, and later a scale of 0, to 0.011, so a
    // scale that has fallen to zero can grow again; -100 on 1.0 stops at 0.
    EXPECT_DOUBLE_EQ(v.echX, 0.011);
    v.echX = 1.0;
    w->Pict_MouseWheel(0, 0, 0, -100); // a scale of 0 draws at the origin, no NaN
    EXPECT_EQ(v.echX, 0.0);
    RecordingGraphics g(600, 400);
    Paint(v, g);
    w->Pict_MouseWheel(0, 0, 0, 10);
    EXPECT_DOUBLE_EQ(v.echX, 0.011);
    QTest::keyRelease(&elsewhere, Qt::Key_Alt);

    // Through the canvas: a notch down pans 20 pixels; with Alt (which Qt
    // turns into a horizontal turn) it zooms by a fifth.
    auto wheel = [&](QPoint delta, Qt::KeyboardModifiers mods) {
        // The wheel event is sent straight to the canvas at (50, 50); a delta of 120 is one notch.
        QWheelEvent e(QPointF(50, 50), QPointF(50, 50), QPoint(), delta, Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&v, &e);
    };
    const Int32 Y2 = v.YEcran;
    wheel(QPoint(0, -120), Qt::NoModifier);
    EXPECT_EQ(v.YEcran, Y2 - 20);
    v.echX = 2.0;
    wheel(QPoint(-120, 0), Qt::AltModifier);
    // At a scale of 2, one notch with Alt gives 2 times 1.2.
    EXPECT_DOUBLE_EQ(v.echX, 2.4);
    ExpectCentreOnOrigin(v, "after the wheel");
}

TEST_F(WindowTest, WindowsOnOneModelKeepTheirOwnViews)
{
    auto m = Make<Poutre3D>(Portal());
    auto* a = Open(m);
    auto* b = Open(m);
    const double ech = b->Pict().echX;
    a->ButLoupe_Action();
    a->ButRotationX1_Action();
    a->ButFlecheG_Action();
    EXPECT_DOUBLE_EQ(b->Pict().echX, ech);
    // Both windows open with the same ROTX, so after a turns by +kStep, b stays one step behind,
    // and a's zoom and pan leave b's scale alone.
    EXPECT_NEAR(b->Pict().ROTX, a->Pict().ROTX - kStep, 1e-15);
    a->ButNumNoeud_Action();
    // The node-number switch belongs to the shared model, so a's click turns it off for b too.
    EXPECT_EQ(m->PrefAffNumNoeud, 0); // the other window draws it at its next paint
    RecordingGraphics g(600, 400);
    Paint(b->Pict(), g);
    int labels = 0;
    for (const auto& l : g.log)
        labels += l.rfind("DrawString", 0) == 0;
    EXPECT_EQ(labels, 3); // the element numbers, no node number
}

TEST_F(WindowTest, GeometrySharedWithTheOtherGraphWindows)
{
    Remember(120, 90, 500, 420);
    auto* w = Open(Make<Poutre3D>(Portal()));
    const WindowGeometry opened = ReadGeometry(*w);
    EXPECT_EQ(opened, (WindowGeometry{120, 90, 500, 420}));
    // The canvas is the window less the 48-pixel button strip, and dXEcran is that canvas less
    // 100: 452 - 100 = 352.
    EXPECT_EQ(w->Pict().width(), 500 - 48);
    EXPECT_EQ(w->Pict().height(), 420);
    EXPECT_EQ(w->Pict().dXEcran, 500 - 48 - 100); // fitted to the canvas it shows
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->setGeometry(QRect(QPoint(140, 110), w->size())); // the client area's place
    SetContentSize(*w, 610, 430);
    QTest::qWait(20);
    EXPECT_EQ(w->Pict().width(), 610 - 48); // the canvas follows the window
    w->close();
    // On close the window writes back its current place and content size for the next graph window
    // to use.
    EXPECT_EQ(RememberedGraphGeometry(), (WindowGeometry{140, 110, 610, 430}));
    // Too small or off every screen: held to the minimum and brought back.
    Remember(-30000, -30000, 100, 100);
    auto* small = Open(Make<Poutre3D>(Portal()));
    const WindowGeometry g = ReadGeometry(*small);
    // The clamp gives 300 by 250, the same as the central widget's minimum size.
    EXPECT_EQ(g.width, 300);
    EXPECT_EQ(g.height, 250);
    EXPECT_GT(g.left, -30000);
}

TEST_F(WindowTest, CloseCommandAndAFrontWindowWithoutItsMainWindow)
{
    OneItem items;
    SetMenuItems(&items);
    auto m = Solve<Poutre3D>(Portal());
    QPointer<winGraph3D> w = Open(m, 2);
    m.reset(); // the main window and its document are gone
    w->Event_EnableMenuItems();
    // FileClose is enabled by the window's own handler, because OneItem never auto-enables it.
    EXPECT_TRUE(items.close_.isEnabled());
    w->ButLoupe_Action();
    w->ButRotationY_Action();
    RecordingGraphics g(600, 400);
    Paint(w->Pict(), g);
    // With the main window gone, the window still zooms and turns, and its paint still draws.
    EXPECT_FALSE(g.log.empty());
    const auto* handler = w->MenuHandler("FileClose");
    ASSERT_NE(handler, nullptr);
    // The close handler returns false, and the deferred-delete pass then deletes the window; the
    // QPointer reads null afterwards, so TearDown's delete of that entry does nothing.
    EXPECT_FALSE((*handler)());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    // Unhooks the test menu so that later tests do not reach items that have gone out of scope.
    SetMenuItems(nullptr);
}
