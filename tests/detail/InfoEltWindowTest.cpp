// The two element detail windows, headless: their controls, their opening,
// the radio buttons, the slider and the close command.
#include "DetailModels.h"

#include "detail/InfoElt2D.h"
#include "detail/InfoElt3D.h"
#include "platform/RecordingGraphics.h"
#include "qtsupport/PaintCounter.h"
#include "support/RecordingUi.h"
#include "widgets/MenuHandlers.h"
#include "widgets/MenuItems.h"
#include "widgets/Pictures.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QSlider>
#include <QTest>

using namespace detailtest;
using detail::Curve;

namespace {

// Three bars, the first two loaded; element 3 is the one the title shows.
Data Truss3Bars()
{
    // Element 3 joins node 3 back to node 1, and the only load is -1000 in y at node 2.
    return {{{0, 0}, {400, 200}, {0, 400}},
            {{1, 2, 200000, 12, 0}, {2, 3, 200000, 12, 0}, {3, 1, 200000, 12, 0}},
            {{2, 0, -1000}},
            {{1, 1, 0}, {3, 1, 1}},
            {}};
}

// SetUp points Pictures at the resources folder found from this source file's path, so the canvas
// backdrop loads whatever the working directory is. TearDown deletes every tracked window. A
// window that was already destroyed leaves its QPointer null, and deleting null does nothing.
class DetailWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUnits();
        Pictures::SetFolder(QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../../resources")));
    }
    void TearDown() override
    {
        for (auto& w : windows_)
            delete w.data();
    }
    // Records a window so TearDown can delete it, whether or not the test keeps the pointer.
    template <class W>
    W* Track(W* w)
    {
        windows_.emplace_back(w);
        return w;
    }
    // Opens a 2-D window on element n. The window holds the model itself, which
    // AWindowOutlivesItsMainWindow relies on.
    InfoElt2D* Open2D(ElemFinRef m, Int32 n)
    {
        auto* w = Track(new InfoElt2D);
        w->iInfoElt2D(std::move(m), n);
        return w;
    }
    InfoElt3D* Open3D(ElemFinRef m, Int32 n)
    {
        auto* w = Track(new InfoElt3D);
        w->iInfoElt3D(std::move(m), n);
        return w;
    }
    RecordingUi ui;
    std::vector<QPointer<QWidget>> windows_;
};

// A click on the button's indicator: Qt takes clicks on the indicator and
// the caption only, not on the rest of a wide button.
void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

// The texts of w.fields in their own order, which is the order EndTexts returns.
std::vector<std::string> FieldTexts(const DetailWindow& w)
{
    std::vector<std::string> t;
    for (const QLineEdit* f : w.fields)
        t.push_back(f->text().toStdString());
    return t;
}

// What the curve canvas draws, at its own size.
RecordingGraphics Painted(DetailWindow& w)
{
    // The recording takes the canvas's own size, so coordinates match the curve-scene tests, for
    // example 669 x 166 for the 2-D window.
    RecordingGraphics g(w.CourbeElem->Width(), w.CourbeElem->Height());
    w.CourbeElem_Paint(g);
    return g;
}

// Keeps each recorded DrawString up to its last space, dropping the coordinates, which depend on
// the width of the text.
std::vector<std::string> Strings(const RecordingGraphics& g)
{
    std::vector<std::string> out;
    for (const auto& l : g.Draws())
        if (l.rfind("DrawString", 0) == 0)
            out.push_back(l.substr(0, l.rfind(' ')));
    return out;
}

// Compares everything the Y side and the points show. NomX and UniteX are left out.
bool SameCurve(const Curve& a, const Curve& b)
{
    return a.CourbeX == b.CourbeX && a.CourbeY == b.CourbeY && a.lg == b.lg && a.NomY == b.NomY &&
           a.UniteY == b.UniteY && a.bPoints == b.bPoints;
}

// ---- The controls ----

struct ControlRow {
    const char* name;
    const char* cls;
    // A control's rectangle is taken in the central widget's coordinates, even when its parent is
    // a canvas or a frame.
    int left, top, width, height; // window coordinates below the menu bar
    const char* caption;
    const char* help;
    // Read-only fields use 1 or 2 here. ExpectControls treats any value other than 1 as pink.
    int back; // 0 none, 1 green, 2 pink
};

// Tooltips are compared with these texts character for character, spacing included.
constexpr const char* kEfforts = "Show efforts value apply on element extremity in local reference.";
constexpr const char* kDefs = "Show deformations value on element extremity in local reference.";
constexpr const char* kShape = "Draw the deformation curve on local reference of element.";
constexpr const char* kMises = "Draw the  von Mise stresse curve of element.";
constexpr const char* kPicture = "Show effort or deformation values in local reference of element.";
constexpr const char* kCurve = "Show deformation or von Mise stresse on element.";
constexpr const char* kSlider = "Move the slider to show a specific value of the curve.";

// CourbeElem's 669 x 166 is the 2-D size the curve-scene tests draw at.
const ControlRow k2DControls[] = {
    {"CvsEffortDef", "Canvas", 6, 37, 670, 150, "", kPicture, 0},
    {"Efx1", "QLineEdit", 12, 66, 130, 22, "", "", 1},
    {"Efy1", "QLineEdit", 177, 153, 130, 22, "", "", 1},
    {"Efy2", "QLineEdit", 376, 153, 130, 22, "", "", 1},
    {"Efx2", "QLineEdit", 539, 66, 130, 22, "", "", 1},
    {"Efm2", "QLineEdit", 347, 59, 130, 22, "", "", 2},
    {"Efm1", "QLineEdit", 200, 59, 130, 22, "", "", 2},
    {"Line1", "QWidget", 5, 194, 7, 3, "", "", 0},
    {"Placard1", "QFrame", 6, 2, 669, 32, "", "", 0},
    {"RBeffort", "QRadioButton", 26, 9, 315, 20, "Element efforts in local reference :", kEfforts, 0},
    {"RBdef", "QRadioButton", 353, 9, 316, 20, "Element deformations in local reference :", kDefs, 0},
    {"CourbeElem", "Courbe", 6, 233, 669, 166, "", kCurve, 0},
    {"Curseur", "QSlider", 56, 411, 563, 19, "", kSlider, 0},
    {"Placard2", "QFrame", 6, 199, 669, 32, "", "", 0},
    {"RBAllure", "QRadioButton", 26, 205, 304, 20, "Shape of elastic curve", kShape, 0},
    {"RBMises", "QRadioButton", 353, 205, 316, 20, "von mises stress", kMises, 0},
};

// CourbeElem's 737 x 159 is the 3-D size the curve-scene tests draw at.
const ControlRow k3DControls[] = {
    {"CvsEffortDef", "Canvas", 5, 39, 740, 185, "", kPicture, 0},
    {"Efx1", "QLineEdit", 14, 102, 130, 22, "", "", 1},
    {"Efy1", "QLineEdit", 80, 192, 130, 22, "", "", 1},
    {"Efy2", "QLineEdit", 419, 192, 130, 22, "", "", 1},
    {"Efx2", "QLineEdit", 603, 102, 130, 22, "", "", 1},
    {"Efz2", "QLineEdit", 420, 89, 130, 22, "", "", 1},
    {"Efz1", "QLineEdit", 236, 98, 130, 22, "", "", 1},
    {"EfRx1", "QLineEdit", 34, 141, 130, 22, "", "", 2},
    {"EfRx2", "QLineEdit", 587, 147, 130, 22, "", "", 2},
    {"EfRz1", "QLineEdit", 126, 44, 130, 22, "", "", 2},
    {"EfRz2", "QLineEdit", 572, 44, 130, 22, "", "", 2},
    {"EfRy1", "QLineEdit", 221, 150, 130, 22, "", "", 2},
    {"EfRy2", "QLineEdit", 398, 150, 130, 22, "", "", 2},
    {"Line1", "QWidget", 5, 233, 8, 3, "", "", 0},
    {"Placard1", "QFrame", 3, 5, 739, 29, "", "", 0},
    {"RBeffort", "QRadioButton", 15, 10, 370, 20, "Element efforts in local reference :", kEfforts, 0},
    {"RBdef", "QRadioButton", 394, 10, 346, 20, "Element deformations in local reference :", kDefs, 0},
    {"CourbeElem", "Courbe", 5, 281, 737, 159, "", kCurve, 0},
    {"Curseur", "QSlider", 83, 457, 563, 19, "", kSlider, 0},
    {"Placard2", "QFrame", 5, 245, 740, 32, "", "", 0},
    {"RBAllureY", "QRadioButton", 25, 248, 240, 26, "v Shape of elastic curve", kShape, 0},
    {"RBMises", "QRadioButton", 534, 251, 200, 20, "von mises stress", kMises, 0},
    {"RBAllureZ", "QRadioButton", 279, 251, 240, 20, "w Shape of elastic curve", kShape, 0},
};

// Checks the window frame first, then each listed control by name: its class, place, size, tooltip
// and the settings of its kind. It ends with the backdrop and the slider range.
void ExpectControls(DetailWindow& w, std::span<const ControlRow> rows, QSize content)
{
    QWidget* area = w.centralWidget();
    EXPECT_EQ(area->size(), content);
    EXPECT_EQ(area->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w.testAttribute(Qt::WA_DeleteOnClose));
    const QColor green(130, 255, 127), pink(255, 191, 191);
    for (const ControlRow& r : rows) {
        SCOPED_TRACE(r.name);
        QWidget* c = w.Controls().Find(r.name);
        ASSERT_NE(c, nullptr);
        EXPECT_STREQ(c->metaObject()->className(), r.cls);
        // mapTo gives one coordinate system for fields inside CvsEffortDef and buttons inside the
        // frames.
        const QPoint at = c->mapTo(area, QPoint(0, 0));
        EXPECT_EQ(QRect(at, c->size()), QRect(r.left, r.top, r.width, r.height));
        EXPECT_EQ(c->toolTip().toStdString(), r.help);
        if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            EXPECT_EQ(b->text().toStdString(), r.caption);
            EXPECT_EQ(b->font().pixelSize(), 12);
        }
        if (auto* f = qobject_cast<QLineEdit*>(c)) {
            EXPECT_TRUE(f->isReadOnly());
            EXPECT_TRUE(f->isEnabled());
            EXPECT_TRUE(f->hasFrame());
            EXPECT_EQ(f->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
            EXPECT_EQ(f->parentWidget(), w.CvsEffortDef);
            EXPECT_EQ(f->font().pixelSize(), 12);
            EXPECT_EQ(f->focusPolicy(), Qt::ClickFocus);
            // The base colour is checked in all three groups, so a field looks the same focused,
            // unfocused or disabled.
            for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                EXPECT_EQ(f->palette().color(group, QPalette::Base), r.back == 1 ? green : pink);
                EXPECT_EQ(f->palette().color(group, QPalette::Text), QColor(Qt::black));
            }
        }
        if (auto* k = qobject_cast<Canvas*>(c)) {
            EXPECT_EQ(k->focusPolicy(), Qt::NoFocus);
            EXPECT_TRUE(k->EraseBackground);
        }
    }
    EXPECT_FALSE(w.CvsEffortDef->Backdrop().isNull());
    EXPECT_EQ(w.CvsEffortDef->Backdrop().size(), w.CvsEffortDef->size());
    EXPECT_EQ(w.RBeffort->parentWidget(), w.Controls().Find("Placard1"));
    EXPECT_EQ(w.Curseur->minimum(), 0);
    EXPECT_EQ(w.Curseur->maximum(), 100);
    EXPECT_EQ(w.Curseur->singleStep(), 1);
    EXPECT_EQ(w.Curseur->pageStep(), 20);
    // Without tracking, the value changes only when the thumb is let go, which
    // TheSliderRepaintsTheCurve relies on.
    EXPECT_FALSE(w.Curseur->hasTracking());
}

} // namespace

TEST_F(DetailWindows, ControlsOfTheTwoWindows)
{
    // Neither window is given a model here, so only the controls and their defaults are checked.
    auto* w2 = Track(new InfoElt2D);
    ExpectControls(*w2, k2DControls, QSize(682, 450));
    EXPECT_EQ(w2->RBAllure->parentWidget(), w2->Controls().Find("Placard2"));
    EXPECT_TRUE(w2->RBeffort->isChecked());
    EXPECT_TRUE(w2->RBAllure->isChecked());
    EXPECT_FALSE(w2->RBdef->isChecked() || w2->RBMises->isChecked());

    auto* w3 = Track(new InfoElt3D);
    ExpectControls(*w3, k3DControls, QSize(749, 492));
    EXPECT_EQ(w3->windowTitle(), QStringLiteral("Sans titre"));
    EXPECT_EQ(w3->RBAllureZ->parentWidget(), w3->Controls().Find("Placard2"));
    EXPECT_TRUE(w3->RBeffort->isChecked());
    EXPECT_TRUE(w3->RBAllureY->isChecked());
    EXPECT_FALSE(w3->RBdef->isChecked() || w3->RBAllureZ->isChecked() || w3->RBMises->isChecked());
}

// The window title shows the element number, and the fields and the curve must equal what EndTexts
// and CalculDef give for the same element.
TEST_F(DetailWindows, ANewWindowShowsTheEndForcesTheDeflectionAndTheCursorAtNode1)
{
    auto m = Solved<Barre2D>(Truss3Bars());
    auto* w = Open2D(m, 3);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Element N\u00B0 3"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(FieldTexts(*w), detail::EndTexts(*m, 3, detail::k2D, detail::EndMode::Forces, detail::kEndFields2D));
    EXPECT_NE(FieldTexts(*w)[0], "0.000");
    Curve c;
    detail::CalculDef(*m, 3, c);
    EXPECT_TRUE(SameCurve(w->curve, c));
    EXPECT_EQ(w->curve.NomY, "dv=");

    const auto g = Painted(*w);
    const auto draws = g.Draws();
    // With the slider at 0, the cursor line stands at the axis start x = 80 and runs from y = 20
    // to 166 - 20 = 146.
    EXPECT_NE(std::find(draws.begin(), draws.end(), "DrawLine 80,20,80,146"), draws.end());
    EXPECT_EQ(Strings(g), (std::vector<std::string>{"DrawString \"u=0.000mm\"",
                                                    "DrawString \"dv=" + Module1::FormatNum(c.CourbeY[0]) + "mm\""}));

    // For the 3-D cantilever loaded along Y, Efy1 is the root shear 1200, and the v curve ends at
    // the tip deflection -2.
    auto* w3 = Open3D(Solved<Poutre3D>(Cantilever3D(1)), 1);
    EXPECT_EQ(w3->windowTitle(), QStringLiteral("Element N\u00B0 1"));
    EXPECT_EQ(FieldTexts(*w3)[1], "1200.000"); // Efy1
    EXPECT_EQ(w3->curve.NomY, "dv=");
    EXPECT_NEAR(w3->curve.CourbeY[10], -2.0, 1e-9);
    EXPECT_EQ(w3->Curseur->value(), 0);
}

// Each radio button changes what its group shows and nothing else.
TEST_F(DetailWindows, RadioButtonsSwapWhatTheyGovern)
{
    auto m2 = Solved<Poutre2D>(Cantilever2D());
    auto m3 = Solved<Poutre3D>(Cantilever3D(2));
    // Cleared before the windows open, so the final check sees only what the windows themselves
    // logged.
    ui.Clear(); // the calculations' progress and beeps
    auto* w2 = Open2D(m2, 1);
    auto* w3 = Open3D(m3, 1);
    using detail::EndMode;
    auto ends2 = [&](EndMode e) { return detail::EndTexts(*m2, 1, detail::k2D, e, detail::kEndFields2D); };
    auto ends3 = [&](EndMode e) { return detail::EndTexts(*m3, 1, detail::k3D, e, detail::kEndFields3D); };
    auto curve = [](auto compute) {
        Curve c;
        compute(c);
        return c;
    };
    const Curve def2 = curve([&](Curve& c) { detail::CalculDef(*m2, 1, c); });
    const Curve mises2 = curve([&](Curve& c) { detail::CalculCont(*m2, 1, detail::k2D, c); });
    const Curve defY = curve([&](Curve& c) { detail::CalculDefY(*m3, 1, c); });
    const Curve defZ = curve([&](Curve& c) { detail::CalculDefZ(*m3, 1, c); });
    const Curve mises3 = curve([&](Curve& c) { detail::CalculCont(*m3, 1, detail::k3D, c); });

    struct Step {
        DetailWindow* w;
        QRadioButton* button;
        std::vector<std::string> fields;
        Curve curve;
    };
    // Each row is the state expected after its click. One group's button changes the fields and
    // leaves the curve as the previous row had it, and the other group's button does the reverse.
    const Step steps[] = {
        {w2, w2->RBdef, ends2(EndMode::Displacements), def2},
        {w2, w2->RBMises, ends2(EndMode::Displacements), mises2},
        {w2, w2->RBeffort, ends2(EndMode::Forces), mises2},
        {w2, w2->RBAllure, ends2(EndMode::Forces), def2},
        {w3, w3->RBAllureZ, ends3(EndMode::Forces), defZ},
        {w3, w3->RBdef, ends3(EndMode::Displacements), defZ},
        {w3, w3->RBMises, ends3(EndMode::Displacements), mises3},
        {w3, w3->RBAllureY, ends3(EndMode::Displacements), defY},
        {w3, w3->RBeffort, ends3(EndMode::Forces), defY},
    };
    // Set before the clicks, so the checks after the loop show that a new curve does not reset the
    // slider.
    w2->Curseur->setValue(35);
    w3->Curseur->setValue(60);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button->objectName().toStdString());
        Click(s.button);
        EXPECT_TRUE(s.button->isChecked());
        EXPECT_EQ(FieldTexts(*s.w), s.fields);
        EXPECT_TRUE(SameCurve(s.w->curve, s.curve));
    }
    // A new curve keeps the slider.
    EXPECT_EQ(w2->Curseur->value(), 35);
    EXPECT_EQ(w3->Curseur->value(), 60);
    EXPECT_NE(defY.CourbeY, defZ.CourbeY);
    EXPECT_EQ(mises3.NomY, "s=");
    EXPECT_EQ(ui.log, std::vector<std::string>{});
}

// The slider repaints the curve canvas once the thumb is let go, and at
// once for a key or a click.
TEST_F(DetailWindows, TheSliderRepaintsTheCurve)
{
    // Pending paints are flushed before the counter is installed, so it counts only what the
    // slider causes.
    auto* w = Open2D(Solved<Poutre2D>(Cantilever2D()), 1);
    QApplication::processEvents();
    PaintCounter counter;
    w->CourbeElem->installEventFilter(&counter);

    // While the thumb is held down, moving it leaves the value at 0, because tracking is off.
    // Releasing it commits 40.
    w->Curseur->setSliderDown(true);
    w->Curseur->setSliderPosition(40);
    EXPECT_EQ(w->Curseur->value(), 0);
    w->Curseur->setSliderDown(false);
    EXPECT_EQ(w->Curseur->value(), 40);
    QApplication::processEvents();
    EXPECT_GE(counter.paints, 1);

    counter.paints = 0;
    w->Curseur->setFocus();
    // One Right key adds the single step of 1, and 41 hundredths of 1000 mm give u = 410.
    QTest::keyClick(w->Curseur, Qt::Key_Right);
    EXPECT_EQ(w->Curseur->value(), 41);
    QApplication::processEvents();
    EXPECT_GE(counter.paints, 1);
    const auto g = Painted(*w);
    EXPECT_EQ(Strings(g).front(), "DrawString \"u=410.000mm\"");
}

// Both windows share one model, and changing a's buttons and slider must leave b at its opening
// state.
TEST_F(DetailWindows, TwoWindowsAreIndependent)
{
    auto m = Solved<Barre2D>(Truss3Bars());
    auto* a = Open2D(m, 1);
    auto* b = Open2D(m, 2);
    Click(a->RBdef);
    Click(a->RBMises);
    a->Curseur->setValue(70);
    EXPECT_TRUE(b->RBeffort->isChecked());
    EXPECT_TRUE(b->RBAllure->isChecked());
    EXPECT_EQ(b->Curseur->value(), 0);
    EXPECT_EQ(b->curve.NomY, "dv=");
    EXPECT_EQ(FieldTexts(*b), detail::EndTexts(*m, 2, detail::k2D, detail::EndMode::Forces, detail::kEndFields2D));
    EXPECT_EQ(a->curve.NomY, "s=");
}

TEST_F(DetailWindows, CloseClosesOnlyThe2DWindowAndIsDisabledOverThe3DOne)
{
    // A stub with only a FileClose action. NewBar names its bars, so the test can tell each window
    // built its bar from these items. `close` is mutable because the const Item returns it as a
    // non-const pointer.
    struct Bar : MenuItems {
        Bar() { close.setObjectName(QStringLiteral("FileClose")); }
        QAction* Item(const std::string& n) const override { return n == "FileClose" ? &close : nullptr; }
        const std::vector<QAction*>& Commands() const override { return commands; }
        bool AutoEnable(const QAction*) const override { return false; }
        QMenuBar* NewBar(QWidget* parent) const override
        {
            auto* b = new QMenuBar(parent);
            b->setObjectName(QStringLiteral("TheBar"));
            return b;
        }
        mutable QAction close;
        std::vector<QAction*> commands{&close};
    } bar;
    // The stub is installed before the windows open, so the bars checked below come from it. It is
    // removed at the end because `bar` is local.
    SetMenuItems(&bar);
    QPointer<InfoElt2D> w2 = Open2D(Solved<Barre2D>(Bar2D()), 1);
    QPointer<InfoElt3D> w3 = Open3D(Solved<Barre3D>(Bar3D()), 1);
    MenuHandlers app;
    // Each window shows the application's menus in a bar of its own.
    EXPECT_EQ(w2->menuBar()->objectName(), QStringLiteral("TheBar"));
    EXPECT_EQ(w3->menuBar()->objectName(), QStringLiteral("TheBar"));
    EXPECT_EQ(w3->centralWidget()->size(), QSize(749, 492));

    // The 2-D window's handlers enable Close. The 3-D window has none, so the same call disables
    // it.
    EnableMenuItems(bar, HandlersOf(w2), app);
    EXPECT_TRUE(bar.close.isEnabled());
    EXPECT_EQ(HandlersOf(w3), nullptr); // answers no command
    EnableMenuItems(bar, HandlersOf(w3), app);
    EXPECT_FALSE(bar.close.isEnabled());

    // The window deletes itself on close through a deferred delete, which qWait and
    // sendPostedEvents carry out before the QPointer is checked.
    EXPECT_TRUE(RouteMenuCommand("FileClose", HandlersOf(w2), app));
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w2.isNull());
    EXPECT_FALSE(w3.isNull());
    EXPECT_TRUE(w3->isVisible());
    SetMenuItems(nullptr);
}

// The main window going takes the model's last other owner: the detail
// window keeps it and still answers its buttons.
TEST_F(DetailWindows, AWindowOutlivesItsMainWindow)
{
    // The weak pointer watches the model. After the test's own reference is dropped, only the
    // window keeps it alive, and deleting the window releases it.
    auto m = Solved<Poutre2D>(Cantilever2D());
    std::weak_ptr<ElemFin> alive = m;
    auto* w = Open2D(m, 1);
    const auto forces = FieldTexts(*w);
    m.reset();
    EXPECT_FALSE(alive.expired());
    Click(w->RBdef);
    // Field 4 is Efy2, the tip deflection.
    EXPECT_EQ(FieldTexts(*w)[4], "-2.000");
    Click(w->RBMises);
    EXPECT_NEAR(w->curve.CourbeY[0], 60.036, 5e-4);
    Click(w->RBeffort);
    EXPECT_EQ(FieldTexts(*w), forces);
    delete w;
    EXPECT_TRUE(alive.expired());
}

// An element the last calculation did not compute: empty fields, and the
// canvas shows the axis and the nodes only.
TEST_F(DetailWindows, AnElementWithoutResultsShowsNothing)
{
    // With bCalcul false, the fields stay empty, and even with the slider at 50 the canvas draws
    // only the 2-D axis and its two end nodes.
    auto m = Solved<Poutre2D>(Cantilever2D());
    m->bCalcul = false;
    ui.Clear();
    auto* w = Open2D(m, 1);
    EXPECT_EQ(FieldTexts(*w), std::vector<std::string>(6));
    w->Curseur->setValue(50);
    const auto g = Painted(*w);
    EXPECT_EQ(g.Draws(), (std::vector<std::string>{"PenHeight 3", "DrawLine 80,83,589,83", "FillOval 74,77,12,12",
                                                   "FillOval 583,77,12,12"}));
    EXPECT_EQ(ui.log, std::vector<std::string>{});
}

// A field never shows part of a number: the whole value when it fits, else
// a run of '#' as in the grid. Qt scrolls a text that does not fit so that
// the cursor shows, so a field looks the same with its cursor at either end
// only when nothing is cut. The cantilevers, 1e10 mm long, carry 1e9 N: a
// shear of 1000000000.000 fits, a root moment of 1e19 N.mm does not, in
// the narrower fonts a machine may have as well.
TEST_F(DetailWindows, EndFieldsShowWholeNumbersOrHashes)
{
    // The text fits only if the images grabbed with the cursor at the end and at the start are the
    // same, since Qt scrolls a text that does not fit.
    const auto showsWhole = [](QLineEdit* f) {
        f->setCursorPosition(static_cast<int>(f->text().size()));
        const QImage end = f->grab().toImage();
        f->setCursorPosition(0);
        return end == f->grab().toImage();
    };
    Data d2 = Cantilever2D();
    // With the tip at 1e10 and a 1e9 N load, the shear is 1e9, which fits, while the root moment
    // is 1e9·1e10 = 1e19, which does not.
    d2.nodes[1][0] = 1e10;
    d2.loads = {{2, 0, -1e9, 0}};
    Data d3 = Cantilever3D(1);
    d3.nodes[1][0] = 1e10;
    d3.loads = {{2, 0, -1e9, 0, 0, 0, 0}};
    auto m2 = Solved<Poutre2D>(d2);
    auto m3 = Solved<Poutre3D>(d3);
    DetailWindow* windows[] = {Open2D(m2, 1), Open3D(m3, 1)};
    const std::vector<std::string> whole[] = {
        detail::EndTexts(*m2, 1, detail::k2D, detail::EndMode::Forces, detail::kEndFields2D),
        detail::EndTexts(*m3, 1, detail::k3D, detail::EndMode::Forces, detail::kEndFields3D),
    };
    for (int k = 0; k < 2; ++k) {
        DetailWindow& w = *windows[k];
        int hashed = 0;
        for (std::size_t i = 0; i < w.fields.size(); ++i) {
            QLineEdit* f = w.fields[i];
            SCOPED_TRACE(f->objectName().toStdString() + " " + whole[k][i]);
            const std::string text = f->text().toStdString();
            // A field that differs from the full EndTexts value must hold only '#' and must not be
            // empty.
            if (text != whole[k][i]) {
                EXPECT_FALSE(text.empty());
                EXPECT_EQ(text.find_first_not_of('#'), std::string::npos);
                ++hashed;
            }
            EXPECT_TRUE(showsWhole(f));
        }
        // In each window, exactly one field, the root moment, falls back to hashes.
        EXPECT_EQ(hashed, 1); // the root moment
        EXPECT_EQ(FieldTexts(w)[1], "1000000000.000");
    }
}
