// Every control of the three dialogs as designed: class, name, place and
// size, caption and help tag word for word, tab order and default button;
// and each dialog's title and fixed size.
#include "SettingsFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

// One control as designed. Its caption is a label's, button's or field's text, or a popup's items
// joined by "|", and it is empty for lines.
struct ControlCase {
    const char* name;
    const char* cls;
    QRect geometry;
    const char* caption; // a popup's items joined by "|"
    const char* help;
};

// One dialog as designed: the title, the single fixed size, every named control and the focus
// order.
struct DialogCase {
    const char* title;
    QSize size;
    std::vector<ControlCase> controls;  // in creation order
    std::vector<const char*> tabOrder;  // the controls that take the focus, in turn
    const char* defaultButton;
};

// Check boxes and push buttons are both QAbstractButton, so one branch covers both. A QFrame line
// matches no branch and gives an empty caption, which is what the line cases expect.
QString Caption(QWidget* w)
{
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* f = qobject_cast<QLineEdit*>(w))
        return f->text();
    if (auto* p = qobject_cast<QComboBox*>(w)) {
        QStringList items;
        for (int i = 0; i < p->count(); ++i)
            items << p->itemText(i);
        return items.join(QLatin1Char('|'));
    }
    return QString();
}

// Minimum and maximum both equal to the size means the dialog cannot be resized.
void CheckDialog(SettingsDialog& d, const DialogCase& c)
{
    EXPECT_EQ(d.windowTitle(), QString::fromLatin1(c.title));
    EXPECT_EQ(d.size(), c.size);
    EXPECT_EQ(d.minimumSize(), c.size);
    EXPECT_EQ(d.maximumSize(), c.size);

    // Only named widgets that are direct children are taken, and they are taken in the order
    // children() lists them. The comparison with the design list therefore fails on an extra
    // control, a missing one or a change in creation order.
    std::vector<std::string> made;
    for (QObject* o : d.children())
        if (o->isWidgetType() && !o->objectName().isEmpty())
            made.push_back(o->objectName().toStdString());
    std::vector<std::string> designed;
    for (const ControlCase& k : c.controls)
        designed.push_back(k.name);
    EXPECT_EQ(made, designed);

    for (const ControlCase& k : c.controls) {
        SCOPED_TRACE(k.name);
        // ASSERT_NE returns from CheckDialog itself, so a missing control also skips the remaining
        // controls and the focus chain.
        auto* w = d.Control<QWidget>(k.name);
        ASSERT_NE(w, nullptr);
        EXPECT_STREQ(w->metaObject()->className(), k.cls);
        // A caption wider than its design widens its control, within the window.
        const int fitted = std::max(k.geometry.width(), std::min(CaptionWidth(w), c.size.width() - k.geometry.left()));
        EXPECT_EQ(w->geometry(), QRect(k.geometry.topLeft(), QSize(fitted, k.geometry.height())));
        EXPECT_LE(CaptionWidth(w), w->width()) << "clipped";
        EXPECT_EQ(Caption(w), QString::fromUtf8(k.caption));
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(k.help));
        // Lines carry no text, so the font checks skip them.
        if (std::string(k.cls) != "QFrame") {
            EXPECT_EQ(w->font().pixelSize(), 12);
            EXPECT_FALSE(w->font().bold() || w->font().italic());
        }
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            // Only the designed default button may be default. With autoDefault off, giving focus
            // to another push button does not make that button the one Return presses.
            EXPECT_EQ(b->isDefault(), std::string(k.name) == c.defaultButton);
            EXPECT_FALSE(b->autoDefault());
        }
    }

    // The focus chain from the first control that takes the focus.
    std::vector<std::string> chain;
    // tabOrder must not be empty, because the walk starts at its first entry.
    QWidget* first = d.Control<QWidget>(c.tabOrder.front());
    QWidget* w = first;
    do {
        // The chain also passes through widgets that take no tab focus or belong to another
        // parent. Only the dialog's own tab-focus controls are recorded.
        if (w->focusPolicy() & Qt::TabFocus && w->parentWidget() == &d)
            chain.push_back(w->objectName().toStdString());
        w = w->nextInFocusChain();
    } while (w != first && chain.size() <= c.controls.size());
    EXPECT_EQ(chain, std::vector<std::string>(c.tabOrder.begin(), c.tabOrder.end()));
}

// Expected class names as the meta-object reports them; every line is a plain QFrame.
const char* const kPushButton = "QPushButton";
const char* const kCheck = "QCheckBox";
const char* const kLabel = "QLabel";
const char* const kField = "QLineEdit";
const char* const kPopup = "QComboBox";
const char* const kLine = "QFrame";

class ControlsTest : public SettingsTest {};

} // namespace

// The tab order follows creation order rather than position. PushButton1, made first, takes the
// focus first, and PopUniteF precedes PopUniteLg although it sits below it.
TEST_F(ControlsTest, Preferences)
{
    const DialogCase c{
        "Preferences",
        {305, 410},
        {
            {"PushButton1", kPushButton, {196, 367, 71, 25}, "OK", ""},
            {"CheckVerif", kCheck, {13, 3, 274, 25}, "Checking of the data before calculation",
             "If on: the program will check the coherence of the data before undertaking calculation. "},
            {"Line1", kLine, {4, 30, 2, 1}, "", ""},
            {"StaticVisuGraph", kLabel, {20, 39, 167, 16}, "Graphic view :", ""},
            {"CheckAffNoeud", kCheck, {13, 64, 254, 20}, "Display of the numbers of the nodes",
             "If on: the numbers of the nodes will be showed next to representatives points of the nodes of the "
             "structure."},
            {"CheckAffElem", kCheck, {13, 84, 254, 20}, "Display of the numbers of the elements",
             "If on: the numbers of the elements will be showed next to elements or in the triangles representatives "
             "the elements of the structure."},
            {"CheckAffFext", kCheck, {13, 106, 254, 20}, "Display of external forces",
             "If on: the forces will be represented by vectors."},
            {"CheckAffReac", kCheck, {13, 132, 254, 20}, "Display of the supports",
             "If on: the supports will be symbolized with the nodes where they are applied. "},
            {"StaticCoef", kLabel, {13, 210, 169, 16}, "Multiplying coefficient", ""},
            {"EditAmpli", kField, {197, 207, 80, 22}, "",
             "To represent the deformed structure it is necessary to amplify the deformations so that they are "
             "visible."},
            {"PushAnnuler", kPushButton, {80, 367, 71, 25}, "Cancel", ""},
            {"CheckAffInit", kCheck, {13, 170, 254, 20}, "Display initial structure",
             "If on: the structure in initial position will be represented during the graphic display of the "
             "results. "},
            {"Separator1", kLine, {4, 241, 292, 4}, "", ""},
            {"StaticUniteLg", kLabel, {20, 257, 112, 20}, "Lenght unit", ""},
            {"StaticUniteF", kLabel, {20, 283, 112, 20}, "Force unit", ""},
            {"PopUniteF", kPopup, {172, 283, 80, 25}, "N|Kg|ton|lbf", "Choose the force unit wanted."},
            {"PopUniteLg", kPopup, {172, 257, 80, 25}, "mm|cm|dm|m|in|ft|yd", "Choose the lenght unit wanted."},
            {"Separator2", kLine, {4, 307, 292, 6}, "", ""},
            {"Separator3", kLine, {4, 355, 292, 6}, "", ""},
            {"EditNbEntier", kField, {135, 325, 35, 22}, "", ""},
            {"EditNbDeci", kField, {264, 325, 32, 22}, "", ""},
            {"StaticUniteF1", kLabel, {13, 325, 112, 20}, "Lenght of integer", ""},
            {"StaticUniteF11", kLabel, {184, 326, 68, 20}, "Decimal", ""},
        },
        {"PushButton1", "CheckVerif", "CheckAffNoeud", "CheckAffElem", "CheckAffFext", "CheckAffReac", "EditAmpli",
         "PushAnnuler", "CheckAffInit", "PopUniteF", "PopUniteLg", "EditNbEntier", "EditNbDeci"},
        "PushButton1",
    };
    Preferences& d = SharedWindow<Preferences>();
    CheckDialog(d, c);
    EXPECT_TRUE(d.Control<QLabel>("StaticVisuGraph")->font().underline());
    // All six check boxes start unchecked on the shared instance.
    for (const char* box :
         {"CheckVerif", "CheckAffNoeud", "CheckAffElem", "CheckAffFext", "CheckAffReac", "CheckAffInit"})
        EXPECT_FALSE(d.Control<QCheckBox>(box)->isChecked()) << box;
}

TEST_F(ControlsTest, CodeCouleurs)
{
    const DialogCase c{
        "Colors code",
        {366, 320},
        {
            {"StaticTitre", kLabel, {7, 8, 327, 40},
             "Colors definition of the elements according to the level of stress (criterion of vonMises):", ""},
            {"Line1", kLine, {58, 48, 2, 1}, "", ""},
            {"StaticRouge", kLabel, {45, 74, 60, 16}, "Red", ""},
            {"StaticJaune", kLabel, {45, 108, 60, 16}, "Yellow", ""},
            {"Staticvert", kLabel, {45, 142, 60, 16}, "Green", ""},
            {"StaticBleu", kLabel, {45, 180, 60, 16}, "Blue", ""},
            {"StaticViolet", kLabel, {45, 218, 60, 16}, "Purple", ""},
            {"StaticAu1", kLabel, {111, 74, 73, 16}, "beyond", ""},
            {"StaticAu2", kLabel, {111, 108, 73, 16}, "beyond", ""},
            {"StaticAu3", kLabel, {111, 142, 73, 16}, "beyond", ""},
            {"StaticAu4", kLabel, {111, 180, 73, 16}, "beyond", ""},
            {"StaticDe0", kLabel, {111, 218, 131, 16}, "from 0 until blue", ""},
            {"FldRouge", kField, {196, 71, 80, 22}, "", "Valeur from which the elements will be displayed in red."},
            {"FldJaune", kField, {196, 105, 80, 22}, "", "Valeur from which the elements will be displayed in yellow."},
            {"FldVert", kField, {196, 139, 80, 22}, "", "Valeur from which the elements will be displayed in green."},
            {"FldBleu", kField, {196, 177, 80, 22}, "", "Valeur from which the elements will be displayed in blue."},
            {"PushButton1", kPushButton, {230, 271, 71, 25}, "OK", ""},
            {"PushAnnuler", kPushButton, {111, 271, 71, 25}, "Cancel", ""},
            {"Unite1", kLabel, {302, 72, 48, 18}, "N/mm", ""},
            {"Unite2", kLabel, {302, 107, 48, 18}, "N/mm", ""},
            {"Unite3", kLabel, {302, 142, 48, 18}, "N/mm", ""},
            {"Unite4", kLabel, {302, 179, 48, 18}, "N/mm", ""},
            {"StaticText16", kLabel, {353, 65, 8, 20}, "2", ""},
            {"StaticText17", kLabel, {353, 101, 8, 20}, "2", ""},
            {"StaticText18", kLabel, {353, 136, 8, 20}, "2", ""},
            {"StaticText19", kLabel, {353, 172, 8, 20}, "2", ""},
        },
        {"FldRouge", "FldJaune", "FldVert", "FldBleu", "PushButton1", "PushAnnuler"},
        "PushButton1",
    };
    CodeCouleurs& d = SharedWindow<CodeCouleurs>();
    CheckDialog(d, c);
    auto* title = d.Control<QLabel>("StaticTitre");
    // The long title needs word wrap to fit its 327-pixel width over two lines of height.
    EXPECT_TRUE(title->wordWrap());
    EXPECT_TRUE(title->alignment() & Qt::AlignHCenter);
    for (const char* unit : {"Unite1", "Unite2", "Unite3", "Unite4"})
        EXPECT_TRUE(d.Control<QLabel>(unit)->alignment() & Qt::AlignRight) << unit;
}

// Each of the 4 × 7 = 28 unit pairs is set before opening. Opening fills the unit labels from
// these preferences, and no combination may clip its label.
TEST_F(ControlsTest, EveryUnitFitsItsLabel)
{
    ElemFinRef m = Example(TypeCode::PlaneStress);
    for (const char* force : {"N", "Kg", "ton", "lbf"})
        for (const char* length : {"mm", "cm", "dm", "m", "in", "ft", "yd"}) {
            Module1::PrefUniteF = force, Module1::PrefUniteLg = length;
            CodeCouleurs& colours = Open<CodeCouleurs>(m);
            Caracteristiques& material = Open<Caracteristiques>(m);
            // Only Unite1 is measured in the colours dialog; LifecycleTest checks that its other
            // three unit labels show the same text.
            for (QLabel* l : {colours.Control<QLabel>("Unite1"), material.Control<QLabel>("Unite1"),
                              material.Control<QLabel>("Unite2")})
                EXPECT_LE(CaptionWidth(l), l->width()) << l->text().toStdString();
        }
}

TEST_F(ControlsTest, Caracteristiques)
{
    // EditDensite, made last, comes after both buttons in the tab order even though it sits above
    // them.
    const DialogCase c{
        "Plane elasticity",
        {294, 210},
        {
            {"StaticYoung", kLabel, {13, 18, 115, 16}, "Young's modulus", ""},
            {"StaticPoisson", kLabel, {13, 54, 115, 16}, "Poisson's ratio", ""},
            {"StaticEpaisseur", kLabel, {13, 90, 115, 16}, "Thickness", ""},
            {"EditYoung", kField, {115, 15, 80, 22}, "",
             "Longitudinal modulus of elasticity of material employed, it is often called ' E'."},
            {"EditPoisson", kField, {115, 51, 80, 22}, "",
             "Coefficient which connects dilations longitudinal and transverse ey = - v.ex."},
            {"EditSection", kField, {115, 87, 80, 22}, "", "Thickness of the plate or the slice considered."},
            {"PushAnnuler", kPushButton, {41, 177, 71, 25}, "Cancel", ""},
            {"PushButton2", kPushButton, {180, 177, 71, 25}, "OK", ""},
            {"Unite2", kLabel, {207, 88, 67, 18}, "mm", ""},
            {"Unite1", kLabel, {202, 16, 67, 20}, "N/mm", ""},
            {"StaticText6", kLabel, {272, 14, 11, 18}, "2", ""},
            {"StaticGravity", kLabel, {13, 127, 115, 16}, "SpecG", ""},
            {"EditDensite", kField, {115, 124, 80, 22}, "", "Density of material used. (ex: 7.85 for steel)"},
        },
        {"EditYoung", "EditPoisson", "EditSection", "PushAnnuler", "PushButton2", "EditDensite"},
        "PushButton2",
    };
    Caracteristiques& d = SharedWindow<Caracteristiques>();
    CheckDialog(d, c);
    EXPECT_TRUE(d.Control<QLabel>("Unite2")->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(d.Control<QLabel>("Unite1")->alignment() & Qt::AlignRight);
}
