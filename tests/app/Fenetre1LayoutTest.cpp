// The main window's controls as built, their tab order, their moves on
// resizing, the size limits and the remembered geometry.
#include "Fenetre1TestSupport.h"

#include "platform/Canvas.h"
#include "qtsupport/FocusChain.h"

#include <QAbstractButton>
#include <QMenuBar>
#include <QPointer>

#include <algorithm>
#include <map>

namespace {

// Bit flags, each a power of two so several combine with |, for the edges of the content area that
// a control's box follows; the resizing test shows that R with L stretches the width while R alone
// moves the control, and B with T stretches the height while B alone moves it.
enum Lock { L = 1, T = 2, R = 4, B = 8 };

// One row per control as the window builds it: the object name, the Qt class name, the design
// geometry, the edge locks, the shown text, the tooltip, the enabled state and the tab index.
struct Expected {
    const char* name;
    const char* cls;
    int left, top, width, height;
    int locks;
    const char* text;
    const char* help;
    bool enabled;
    int tabIndex; // -1: never takes the focus
};

// Shorthand for the controls that keep their design place on any resize.
constexpr int LT = L | T;

// In building order (which is the stacking order).
const Expected kExpected[] = {
    {"Titre", "QLineEdit", 13, 13, 226, 22, LT, "", "Display the type of problem treated.", true, 0},
    {"StaticNbreNoeuds", "QLabel", 13, 67, 115, 16, LT, "Nodes number", "", true, -1},
    {"StaticNbreElts", "QLabel", 13, 96, 115, 16, LT, "Elements number", "", true, -1},
    {"StaticNbreForces", "QLabel", 14, 127, 115, 16, LT, "Point Load nber", "", true, -1},
    {"StaticNbreFrepart", "QLabel", 13, 158, 126, 16, LT, "Unif. Load nber", "", true, -1},
    {"NbreNoeuds", "QLineEdit", 140, 63, 80, 22, LT, "", "Display the number of nodes", true, 5},
    {"NbreElts", "QLineEdit", 140, 93, 80, 22, LT, "", "Display the number of elements", true, 6},
    {"NbreFponct", "QLineEdit", 140, 124, 80, 22, LT, "", "Display the number of point loads.", true, 7},
    {"NbreFrepart", "QLineEdit", 140, 154, 80, 22, LT, "", "Display the number of uniform loads on structure", true,
     8},
    {"ButEditNoeuds", "QPushButton", 235, 61, 71, 25, LT, "Edit",
     "Display the list of the nodes with their co-ordinates in the Table field, and allows their edition. ", true, 9},
    {"ButEditElts", "QPushButton", 235, 91, 71, 25, LT, "Edit",
     "Display the list of the elements with their definition in the Table field, and allows their edition.", true,
     10},
    {"ButEditFponct", "QPushButton", 235, 121, 71, 25, LT, "Edit",
     "Display the list of the point loads with their definition in the Table field, and allows their edition.",
     true, 11},
    {"ButEditFrepart", "QPushButton", 235, 151, 71, 25, LT, "Edit",
     "Display the list of the uniform loads with their definition in the Table field, and allows their edition.",
     true, 12},
    {"ButVerif", "QPushButton", 252, 11, 52, 25, LT, "Verif.", "Launch the checking of the coherence of the data.",
     true, 14},
    {"ButCalcul", "QPushButton", 312, 11, 68, 25, LT, "Comput",
     "Launch the calculation of the deformations and reactions.", true, 15},
    {"ButDeplts", "QPushButton", 312, 61, 102, 25, LT, "Displacement",
     "Display the nodes displacements in the table field.", false, 16},
    {"ButContraintes", "QPushButton", 312, 91, 87, 25, LT, "Stresses",
     "Calculation and Displays the constraints of the elements in the field table.", false, 17},
    {"ButReacts", "QPushButton", 315, 182, 102, 25, LT, "Reactions", "Display the reactions in the field table.",
     false, 18},
    {"ButGraphData", "QPushButton", 234, 217, 71, 25, LT, "Datas", "Display the structure in graphic form.", true,
     20},
    {"ButGraphResult", "QPushButton", 330, 217, 83, 25, LT, "Result",
     "Display the structure in graphic form in deformed state.", false, 21},
    {"EditCell", "QLineEdit", 13, 251, 295, 22, LT, "", "Field for the edition of a cell of the table.", true, 23},
    {"ButEditCell", "QPushButton", 329, 250, 83, 25, LT, "OK",
     "To validate here after data entry or modification of a cell. ", true, 24},
    {"Tableau", "CTableau", 73, 298, 437, 114, L | T | R | B, "", "Table field. ", true, 25},
    {"TitreRan", "CTitreRangees", 14, 299, 60, 114, L | T | B, "", "", true, -1},
    {"TitreCol", "CTitreCol", 73, 280, 437, 20, L | T | R, "", "", true, -1},
    {"TitreTab", "QLabel", 13, 280, 60, 16, LT, "", "", true, -1},
    {"ScrollBarVert", "QScrollBar", 508, 299, 16, 113, T | R | B, "", "", true, 29},
    {"ScrollBarHori", "QScrollBar", 73, 411, 437, 16, L | R | B, "", "", true, 30},
    {"CBpoids", "QCheckBox", 29, 39, 223, 20, LT, "Consider the gravity",
     "If checked, the calculation will consider the mass of each element, the vertical direction is indicate by Y "
     "axis.",
     true, 31},
    {"StaticNbreReacts", "QLabel", 13, 188, 115, 16, LT, "Reactions number", "", true, -1},
    {"NbreReacts", "QLineEdit", 140, 184, 80, 22, LT, "", "Display the number of reactions", true, 33},
    {"ButEditReac", "QPushButton", 234, 182, 71, 25, LT, "Edit",
     "Display the list of the reactions with their definition in the Table field, and allows their edition.", true,
     34},
    {"ButDetails", "QPushButton", 420, 91, 70, 25, LT, "Details",
     "Display a new window with efforts, displacement and stresse of element.", false, 35},
    {"Canvas1", "Canvas", 431, 2, 89, 87, LT, "", "", true, -1},
    {"StaticVisuGraph", "QLabel", 13, 222, 207, 16, LT, "Graphic view :", "", true, -1},
};

// Tries the three text-bearing widget kinds in turn; QPushButton and QCheckBox both come through
// QAbstractButton, and anything else gives an empty string, which matches the "" entries for the
// grid, the scroll bars and the canvas.
QString TextOf(QWidget* c)
{
    if (auto* f = qobject_cast<QLineEdit*>(c))
        return f->text();
    if (auto* l = qobject_cast<QLabel*>(c))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(c))
        return b->text();
    return {};
}

// The same three kinds as TextOf; only these controls get the 12-pixel font check.
bool TextBearing(QWidget* c)
{
    return qobject_cast<QLineEdit*>(c) || qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c);
}

using Fenetre1Layout = Fenetre1Fixture;

} // namespace

TEST_F(Fenetre1Layout, EveryControlAsDesigned)
{
    QWidget* content = w->centralWidget();
    // Exactly 35 direct children, the size of kExpected, so together with the order check below no
    // control may be added or dropped without updating the table.
    ASSERT_EQ(content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 35);
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.name);
        QWidget* c = w->Control<QWidget>(e.name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->parentWidget(), content);
        EXPECT_STREQ(c->metaObject()->className(), e.cls);
        EXPECT_EQ(c->geometry(), QRect(e.left, e.top, e.width, e.height));
        EXPECT_EQ(TextOf(c), QString::fromUtf8(e.text));
        EXPECT_EQ(c->toolTip(), QString::fromUtf8(e.help));
        EXPECT_EQ(c->isEnabled(), e.enabled);
        EXPECT_TRUE(c->isVisible());
        // A control must accept Tab focus exactly when its table row gives a tab index of 0 or
        // more.
        EXPECT_EQ(e.tabIndex >= 0, (c->focusPolicy() & Qt::TabFocus) != 0);
        if (TextBearing(c)) {
            EXPECT_EQ(c->font().pixelSize(), 12);
        }
        if (auto* f = qobject_cast<QLineEdit*>(c)) {
            // Every line edit except the cell editor is read-only, because the count fields only
            // display values.
            EXPECT_EQ(f->isReadOnly(), std::string(e.name) != "EditCell");
        }
    }
    // Later controls lie above earlier ones.
    std::vector<std::string> order;
    // The direct children are listed in their order in the child list, which the table's building
    // order must reproduce name for name.
    for (QWidget* o : content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        order.push_back(o->objectName().toStdString());
    std::vector<std::string> built;
    for (const Expected& e : kExpected)
        built.push_back(e.name);
    EXPECT_EQ(order, built);

    // Tab goes through the controls that take the focus by their tab index.
    std::map<QWidget*, int> index;
    for (const Expected& e : kExpected)
        if (e.tabIndex >= 0)
            index[w->Control<QWidget>(e.name)] = e.tabIndex;
    // The walk starts from Titre, index 0. Gaps in the indexes, such as 1 to 4 or 13, are allowed
    // because only the count and the rising order are checked.
    const std::vector<int> seen = TabIndexesInFocusOrder(w->Control<QWidget>("Titre"), index);
    EXPECT_EQ(seen.size(), index.size());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));

    EXPECT_EQ(w->windowTitle(), QString("Sans titre"));
    EXPECT_TRUE(w->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_FALSE(C<Canvas>("Canvas1")->EraseBackground);
    // Both bars start with a range of 0 to 1. Without tracking, Qt reports a dragged value only
    // when the slider is released.
    for (const char* bar : {"ScrollBarVert", "ScrollBarHori"}) {
        auto* s = C<QScrollBar>(bar);
        EXPECT_EQ(s->minimum(), 0);
        EXPECT_EQ(s->maximum(), 1);
        EXPECT_EQ(s->value(), 0);
        EXPECT_EQ(s->singleStep(), 1);
        EXPECT_EQ(s->pageStep(), 10);
        EXPECT_FALSE(s->hasTracking());
    }
    EXPECT_FALSE(C<QCheckBox>("CBpoids")->isChecked());
    // At opening the cell editor holds the window's focus, which is what lets the editing tests
    // start typing at once.
    EXPECT_EQ(w->focusWidget(), Editor());
}

TEST_F(Fenetre1Layout, ResizingMovesAndStretchesOnlyTheLockedControls)
{
    // The window grows by 100 pixels wide and 50 high; only the five controls locked to the right
    // or bottom edge should change.
    ResizeContent(Fenetre1::kDesignWidth + 100, Fenetre1::kDesignHeight + 50);
    // For example, Tableau is locked on all four edges, so 437×114 becomes 537×164. ScrollBarVert
    // is locked on T, R and B, so its x goes from 508 to 608 and its height from 113 to 163.
    // ScrollBarHori is locked on L, R and B, so its y goes from 411 to 461.
    const std::map<std::string, QRect> moved = {
        {"Tableau", {73, 298, 537, 164}},      {"TitreCol", {73, 280, 537, 20}},
        {"TitreRan", {14, 299, 60, 164}},      {"ScrollBarVert", {608, 299, 16, 163}},
        {"ScrollBarHori", {73, 461, 537, 16}},
    };
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.name);
        const auto it = moved.find(e.name);
        const QRect want = it != moved.end() ? it->second : QRect(e.left, e.top, e.width, e.height);
        EXPECT_EQ(w->Control<QWidget>(e.name)->geometry(), want);
    }
    // And back: the design places again.
    ResizeContent(Fenetre1::kDesignWidth, Fenetre1::kDesignHeight);
    // Shrinking back to the design size must restore every design rectangle exactly, so the layout
    // holds no drift between resizes.
    for (const Expected& e : kExpected)
        EXPECT_EQ(w->Control<QWidget>(e.name)->geometry(), QRect(e.left, e.top, e.width, e.height)) << e.name;
}

TEST_F(Fenetre1Layout, TheContentAreaKeepsItsMinimumSizeBelowTheMenuBar)
{
    // The application's menus, in a bar of the window's own.
    auto* bar = qobject_cast<QMenuBar*>(w->menuWidget());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->actions().size(), 3);
    // The design content area is 523×426 and sits directly under the menu bar, so the window is
    // taller by exactly the bar's height.
    EXPECT_EQ(w->centralWidget()->size(), QSize(523, 426));
    EXPECT_EQ(w->centralWidget()->y(), bar->height());
    EXPECT_EQ(w->height(), 426 + bar->height());

    // Asking for 300×200 is clamped to the minimum of 514×418. The grid then loses 523−514 = 9
    // pixels of width and 426−418 = 8 of height.
    ResizeContent(300, 200);
    EXPECT_EQ(w->centralWidget()->size(), QSize(514, 418));
    EXPECT_EQ(C<CTableau>("Tableau")->geometry(), QRect(73, 298, 437 - 9, 114 - 8));
}

TEST_F(Fenetre1Layout, OpensWhereTheLastMainWindowClosed)
{
    // Closing stores the content size and the position of the client area,
    // inside the frame (the offscreen platform gives windows a frame too) ...
    ResizeContent(640, 480);
    // The frame position is set here, and the stored left and top are checked against it below.
    w->setGeometry(QRect(QPoint(50, 60), w->size()));
    Settle();
    // The QPointer becomes null once the window object is destroyed, which shows the close really
    // deleted it.
    QPointer<Fenetre1> closing = w;
    auto model = std::make_shared<ElemFin>();
    w->itsContents = model;
    EXPECT_TRUE(w->close());
    // With WA_DeleteOnClose, close() only posts a deferred delete; sending the posted
    // DeferredDelete events runs the deletion now.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull()); // deleted when closed ...
    w = nullptr;
    // A use count of 1 means the closed window no longer shares ownership of the model.
    EXPECT_EQ(model.use_count(), 1); // ... and the model lives on with its other holders
    EXPECT_EQ(Module1::PrefWindowWidth, 640);
    EXPECT_EQ(Module1::PrefWindowHeight, 480);
    EXPECT_EQ(Module1::PrefWindowLeft, 50);
    EXPECT_EQ(Module1::PrefWindowTop, 60);

    // ... and the next window opens there, editor first in line for the keys.
    w = new Fenetre1;
    // The new window takes its content size and position from the preferences the closed one
    // stored.
    Settle();
    EXPECT_EQ(w->centralWidget()->size(), QSize(640, 480));
    EXPECT_EQ(w->geometry().topLeft(), QPoint(50, 60));
    EXPECT_EQ(w->focusWidget(), Editor());

    // A remembered size below the minimum opens at the minimum.
    delete w;
    // A remembered 418×300 is smaller than the 514×418 minimum.
    Module1::PrefWindowWidth = 418;
    Module1::PrefWindowHeight = 300;
    w = new Fenetre1;
    Settle();
    EXPECT_EQ(w->centralWidget()->size(), QSize(514, 418));
}

TEST_F(Fenetre1Layout, ResizingBeforeATableIsShownOnlyMovesControls)
{
    ResizeContent(700, 500);
    // No table has been set, so the resize has no grid data to lay out, and the vertical bar keeps
    // its initial maximum of 1.
    EXPECT_EQ(Grid()->Data, nullptr);
    EXPECT_EQ(VBar()->maximum(), 1);
    EXPECT_EQ(Editor()->isEnabled(), true);
    EXPECT_EQ(Ok()->isEnabled(), true);
}
