// What the three dialogs share: one instance reused and refilled at each
// opening, Cancel storing nothing, Esc doing nothing, a close by the frame
// destroying the instance, and unit texts shown as they are at the opening.
#include "SettingsFixture.h"

#include "platform/NumberText.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// Declared ahead so that DialogKind's open function can take the fixture by reference.
class LifecycleTest;

// One row per dialog, so each lifecycle test runs the same steps on all three dialogs.
struct DialogKind {
    const char* name;
    // Opens the shared dialog on a model as the main window's command does.
    std::function<SettingsDialog&(LifecycleTest&, const ElemFinRef&)> open;
    // After a close by the frame this is expected to give nullptr, meaning no instance remains.
    std::function<SettingsDialog*()> made;
    const char* field;            // a field showing a model value
    // The pointer to member is read and written as (*m).*value, so one test body serves three
    // different model fields.
    double ElemFin::*value;       // that value
    std::function<std::string(SettingsDialog&)> units; // the unit texts shown
};

// Takes the label text as a std::string, ready for comparison.
std::string Label(SettingsDialog& d, const char* name) { return d.Control<QLabel>(name)->text().toStdString(); }

class LifecycleTest : public SettingsTest {
protected:
    // Preferences is opened through the main window's command; the other two are opened directly
    // with Open. The colours dialog's units function also checks that its four unit labels agree
    // before returning one of them.
    std::vector<DialogKind> Kinds()
    {
        return {
            {"Preferences",
             [](LifecycleTest& t, const ElemFinRef& m) -> SettingsDialog& { return t.OpenPreferences(t.MainWindow(m)); },
             [] { return SharedWindowIfMade<Preferences>(); }, "EditAmpli", &ElemFin::ampli,
             [](SettingsDialog& d) {
                 return d.Control<QComboBox>("PopUniteF")->currentText().toStdString() + "/"
                     + d.Control<QComboBox>("PopUniteLg")->currentText().toStdString();
             }},
            {"CodeCouleurs", [](LifecycleTest&, const ElemFinRef& m) -> SettingsDialog& { return Open<CodeCouleurs>(m); },
             [] { return SharedWindowIfMade<CodeCouleurs>(); }, "FldJaune", &ElemFin::contrainte3,
             [](SettingsDialog& d) {
                 const std::string all = Label(d, "Unite1");
                 for (const char* u : {"Unite2", "Unite3", "Unite4"})
                     EXPECT_EQ(Label(d, u), all) << u;
                 return all;
             }},
            {"Caracteristiques",
             [](LifecycleTest&, const ElemFinRef& m) -> SettingsDialog& { return Open<Caracteristiques>(m); },
             [] { return SharedWindowIfMade<Caracteristiques>(); }, "EditSection", &ElemFin::section,
             [](SettingsDialog& d) { return Label(d, "Unite1") + "|" + Label(d, "Unite2"); }},
        };
    }

    SettingsDialog& OpenOn(const DialogKind& k, const ElemFinRef& m) { return k.open(*this, m); }
};

} // namespace

// Two models with different values (7 and 9) show whether reopening on another model refills the
// same instance rather than keeping the first model's text.
TEST_F(LifecycleTest, OneInstanceRefilledAtEachOpeningAndCancelStoresNothing)
{
    for (const DialogKind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        ElemFinRef first = Example(TypeCode::PlaneStress), second = Example(TypeCode::Plate);
        (*first).*k.value = 7;
        (*second).*k.value = 9;
        const std::vector<std::uint8_t> before = Document(*first);

        SettingsDialog& d = OpenOn(k, first);
        EXPECT_EQ(d.windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(d.Text(k.field), "7");
        Type(d, k.field, "123");
        d.Control<QWidget>(k.field)->setFocus();
        // The key goes to the focused field, and the dialog stays open.
        QTest::keyClick(d.Control<QWidget>(k.field), Qt::Key_Escape); // no cancel button
        EXPECT_TRUE(d.isVisible());
        QTest::mouseClick(d.Control<QPushButton>("PushAnnuler"), Qt::LeftButton);
        EXPECT_TRUE(d.isHidden());
        // Cancel after typing "123" leaves the serialised model byte for byte as before.
        EXPECT_EQ(Document(*first), before);

        SettingsDialog& again = OpenOn(k, second);
        EXPECT_EQ(&again, &d);
        EXPECT_EQ(again.Text(k.field), "9");
        again.Control<QPushButton>("PushAnnuler")->click();
    }
    // Over all three dialogs, none of these steps beeps or shows a message.
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(LifecycleTest, CloseByTheFrameMakesTheNextOpeningANewInstance)
{
    for (const DialogKind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        ElemFinRef m = Example(TypeCode::PlaneStress);
        const std::vector<std::uint8_t> before = Document(*m);
        // QPointer becomes null once the dialog object is destroyed, so the check after
        // FlushDeletes shows that closing by the frame destroyed it.
        QPointer<SettingsDialog> d = &OpenOn(k, m);
        const QString title = d->windowTitle();
        Type(*d, k.field, "55");
        d->close();
        FlushDeletes();
        EXPECT_TRUE(d.isNull());
        EXPECT_EQ(k.made(), nullptr);
        EXPECT_EQ(Document(*m), before);

        SettingsDialog& fresh = OpenOn(k, m);
        EXPECT_EQ(fresh.windowTitle(), title);
        // The new instance shows the model's value formatted by FixedNumberText, not the "55"
        // typed into the destroyed one.
        EXPECT_EQ(fresh.Text(k.field), QString::fromStdString(FixedNumberText((*m).*k.value)));
        EXPECT_TRUE(fresh.isVisible());
    }
}

TEST_F(LifecycleTest, UnitsShownAreThoseOfTheOpening)
{
    // One row per kind, in the order Kinds lists them: the units at the first opening, then after
    // the change to lbf and in. The material dialog shows force over length for the modulus, and
    // length alone for the thickness.
    const std::string expected[][2] = {{"N/mm", "lbf/in"}, {"N/mm", "lbf/in"}, {"N/mm|mm", "lbf/in|in"}};
    int i = 0;
    for (const DialogKind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        // Reset on each pass, because the previous kind's pass left lbf and in.
        Module1::PrefUniteF = "N", Module1::PrefUniteLg = "mm";
        ElemFinRef m = Example(TypeCode::PlaneStress);
        SettingsDialog& d = OpenOn(k, m);
        EXPECT_EQ(k.units(d), expected[i][0]);
        d.Control<QPushButton>("PushAnnuler")->click();
        // Changed in between, by the preferences dialog or by opening a document.
        Module1::PrefUniteF = "lbf", Module1::PrefUniteLg = "in";
        // Reopening the same dialog shows the new units, so unit texts are refilled at each
        // opening.
        EXPECT_EQ(k.units(OpenOn(k, m)), expected[i][1]);
        ++i;
    }
}

// Return in a field acts as OK: it stores 4, hides the dialog and logs nothing.
TEST_F(LifecycleTest, ReturnPressesOk)
{
    for (const DialogKind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        ElemFinRef m = Example(TypeCode::PlaneStress);
        SettingsDialog& d = OpenOn(k, m);
        Type(d, k.field, "4");
        QTest::keyClick(d.Control<QWidget>(k.field), Qt::Key_Return);
        EXPECT_TRUE(d.isHidden());
        EXPECT_EQ((*m).*k.value, 4.0);
    }
    EXPECT_TRUE(ui.log.empty());
}

namespace {

// A window that counts its paints.
class PaintCounter : public QWidget {
public:
    // Reset by the test just before the action it measures.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

} // namespace

// A view open beside the dialog repaints as the dialog hides, so that no part
// of it keeps the old settings.
TEST_F(LifecycleTest, OtherWindowsRepaintWhenTheDialogHides)
{
    PaintCounter view;
    view.resize(200, 100);
    view.show();
    // The first paints of the view happen before this wait returns, so they are not counted later.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    for (const DialogKind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        ElemFinRef m = Example(TypeCode::PlaneStress);
        SettingsDialog& d = OpenOn(k, m);
        Type(d, k.field, "4");
        // Processing pending events before resetting the counter keeps paints caused by opening
        // and typing out of the count.
        QApplication::processEvents();
        view.paints = 0;
        QTest::keyClick(d.Control<QWidget>(k.field), Qt::Key_Return);
        ASSERT_TRUE(d.isHidden());
        // The paints caused by hiding are delivered only once events are processed, so the count
        // is read after this call.
        QApplication::processEvents();
        EXPECT_GT(view.paints, 0);
    }
}
