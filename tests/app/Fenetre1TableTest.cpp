// Putting tables on show, the scroll ranges, and the scroll bars and the
// wheel moving the grid and its title strips together.
#include "Fenetre1TestSupport.h"

#include "elements/truss/Barre2D.h"
#include "elements/beam/Poutre2D.h"

#include <QWheelEvent>

namespace {

using Fenetre1Table = Fenetre1Fixture;

// The grid is 437 x 114 at the design size.
constexpr Int32 kGridW = 437, kGridH = 114;

// Fails unless the grid and both title strips sit at the scroll bars' values: the row strip shares
// the grid's vertical offset and the column strip its horizontal one.
void ExpectInStep(const Fenetre1Fixture& f)
{
    EXPECT_EQ(f.Grid()->Ypos, f.VBar()->value());
    EXPECT_EQ(f.Rows()->Ypos, f.VBar()->value());
    EXPECT_EQ(f.Grid()->Xpos, f.HBar()->value());
    EXPECT_EQ(f.Cols()->Xpos, f.HBar()->value());
}

} // namespace

TEST_F(Fenetre1Table, SetTabBindsTheStripsAndTheGridToTheTable)
{
    cArrayRef t = MakeTable(12, {60, 80, 80});
    t->TitreCol[0] = "Nodes";
    w->SetTab(t);
    EXPECT_EQ(C<QLabel>("TitreTab")->text(), QString("Nodes"));
    EXPECT_EQ(Rows()->NbRangees, 12);
    // Rows are 20 pixels high, the unit every vertical range below is reckoned in.
    EXPECT_EQ(Rows()->HautRangees, 20);
    EXPECT_EQ(Cols()->NbColonnes, 3);
    // The strip holds one width more than there are columns, ending in 0.
    EXPECT_EQ(Cols()->LargColonnes, (std::vector<Int32>{60, 80, 80, 0}));
    EXPECT_EQ(Cols()->NomColonnes[1], "C2");
    EXPECT_EQ(Grid()->Data, t); // the model's own table, no copy
    EXPECT_EQ(Grid()->HautRangees, 20);
}

TEST_F(Fenetre1Table, ScrollRangesFollowTheTableAndTheGridSize)
{
    struct Case {
        const char* what;
        Int32 rows;
        std::vector<Int32> widths;
        int hmax, vmax;
    };
    // The horizontal maximum is the summed widths less the grid's 437, never below 0: 238 + 200 =
    // 438 gives 1, and 300 + 200 with two zero-width columns gives 63. The vertical maximum is
    // rows × 20 less 114: 30 rows give 486, while 5 rows (100) fit.
    const Case cases[] = {
        {"narrower than the grid", 3, {100, 100}, 0, 0},
        {"exactly as wide as the grid", 3, {237, 200}, 0, 0},
        {"one pixel wider", 3, {238, 200}, 1, 0},
        {"hidden columns add nothing", 3, {300, 200, 0, 0}, 63, 0},
        {"rows that fill the grid less than exactly", 5, {100}, 0, 0},
        {"rows beyond the grid", 30, {100}, 0, 30 * 20 - kGridH},
        {"no rows", 0, {100}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w->SetTab(MakeTable(c.rows, c.widths));
        EXPECT_EQ(HBar()->minimum(), 0);
        EXPECT_EQ(VBar()->minimum(), 0);
        EXPECT_EQ(HBar()->maximum(), c.hmax);
        EXPECT_EQ(VBar()->maximum(), c.vmax);
        // A page is the grid's own size and an arrow click moves 10 pixels, whatever the table.
        EXPECT_EQ(HBar()->pageStep(), kGridW);
        EXPECT_EQ(VBar()->pageStep(), kGridH);
        EXPECT_EQ(HBar()->singleStep(), 10);
        EXPECT_EQ(VBar()->singleStep(), 10);
    }
    // Rows exactly as high as a taller grid.
    ResizeContent(Fenetre1::kDesignWidth, Fenetre1::kDesignHeight + 6); // grid 120 high: 6 rows
    w->SetTab(MakeTable(6, {100}));
    EXPECT_EQ(VBar()->maximum(), 0);
    w->SetTab(MakeTable(7, {100}));
    EXPECT_EQ(VBar()->maximum(), 20);
}

// Columns narrower than their format's widest text are shown wider; the
// titles and the horizontal range go with the cells, the table keeps its widths.
TEST_F(Fenetre1Table, StripAndScrollRangeTakeTheWidthsOfTheCells)
{
    // Six columns of 40 and a hidden seventh, each given a format whose widest text needs more
    // than 40 pixels.
    cArrayRef t = MakeTable(3, {40, 40, 40, 40, 40, 40, 0});
    for (std::size_t j = 1; j <= 7; ++j)
        t->FormatCol[j] = "12-##########0";
    w->SetTab(t);
    const Int32 cw = Grid()->LargColonnes[0];
    ASSERT_GT(cw, 40);
    EXPECT_EQ(Grid()->LargColonnes, (std::vector<Int32>{cw, cw, cw, cw, cw, cw, 0, 0}));
    EXPECT_EQ(Cols()->LargColonnes, Grid()->LargColonnes);
    EXPECT_EQ(HBar()->maximum(), std::max(6 * cw - kGridW, 0));
    // The table keeps its 40s, with index 0 left at 0, so the widening is only on screen.
    EXPECT_EQ(t->largCol, (std::vector<Int32>{0, 40, 40, 40, 40, 40, 40, 0}));
}

TEST_F(Fenetre1Table, ScrollBarsAndWheelKeepGridAndStripsInStep)
{
    w->SetTab(MakeTable(30, {200, 200, 200}));
    // 600 pixels of rows and of columns: vmax = 600 − 114 = 486 and hmax = 600 − 437 = 163.
    const int vmax = 30 * 20 - kGridH, hmax = 600 - kGridW;

    VBar()->setValue(100);
    HBar()->setValue(40);
    ExpectInStep(*this);
    EXPECT_EQ(Grid()->Ypos, 100);
    EXPECT_EQ(Grid()->Xpos, 40);

    // A wheel step is a row down, or a pixel across; it stops at the ends.
    struct Step {
        Int32 dx, dy;
        int x, y;
    };
    // Each step adds dy rows of 20 and dx pixels, clamped to 0..max: from (40, 100), dy 2 gives y
    // 140; dx 5 with dy −1 gives (45, 120); dy 100 stops at 486; dx 1000 stops at 163; large
    // negatives return to (0, 0).
    const Step steps[] = {{0, 2, 40, 140}, {5, -1, 45, 120}, {0, 100, 45, vmax}, {1000, 0, hmax, vmax},
                          {-2000, -100, 0, 0}};
    for (const Step& s : steps) {
        EXPECT_TRUE(w->Tableau_MouseWheel(10, 10, s.dx, s.dy));
        EXPECT_EQ(Grid()->Xpos, s.x);
        EXPECT_EQ(Grid()->Ypos, s.y);
        ExpectInStep(*this);
    }

    // A real wheel notch towards the user goes down one row.
    QWheelEvent notch(QPointF(20, 20), Grid()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Grid(), &notch);
    EXPECT_EQ(Grid()->Ypos, 20);
    ExpectInStep(*this);

    // A table that fits the grid does not move.
    w->SetTab(MakeTable(2, {100}));
    // Two rows under one 100-pixel column leave both ranges at 0, so the step moves nothing.
    w->Tableau_MouseWheel(0, 0, 3, 3);
    EXPECT_EQ(Grid()->Xpos, 0);
    EXPECT_EQ(Grid()->Ypos, 0);
}

TEST_F(Fenetre1Table, ResizingRecomputesTheRangesAndReturnsToTheTopLeft)
{
    w->SetTab(MakeTable(30, {200, 200, 200}));
    VBar()->setValue(200);
    HBar()->setValue(100);
    ResizeContent(Fenetre1::kDesignWidth + 100, Fenetre1::kDesignHeight + 50);
    // The grid grows by the whole 100 × 50, so vmax = 600 − 164 = 436 and hmax = 600 − 537 = 63.
    EXPECT_EQ(VBar()->maximum(), 30 * 20 - (kGridH + 50));
    EXPECT_EQ(HBar()->maximum(), 600 - (kGridW + 100));
    EXPECT_EQ(VBar()->pageStep(), kGridH + 50);
    EXPECT_EQ(VBar()->value(), 0);
    EXPECT_EQ(HBar()->value(), 0);
    ExpectInStep(*this);
}

TEST_F(Fenetre1Table, TheEditorFollowsTheKindOfTable)
{
    // The window is made active first, otherwise the focus checks below cannot pass.
    Activate();
    // A table of the displacement kind is read only: no cell text, no editing, and the focus stays
    // on the grid.
    w->SetTab(MakeTable(3, {100, 100}, false));
    EXPECT_EQ(Editor()->text(), QString());
    EXPECT_FALSE(Editor()->isEnabled());
    EXPECT_FALSE(Ok()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Grid());

    // A node table opens on its first cell, whose value 10·1 + 1 is shown selected in the editor,
    // which takes the focus.
    w->SetTab(MakeTable(3, {100, 100}, true));
    EXPECT_EQ(Editor()->text(), QString("11"));
    EXPECT_EQ(Editor()->selectedText(), QString("11"));
    EXPECT_TRUE(Editor()->isEnabled());
    EXPECT_TRUE(Ok()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Editor());

    // A table without rows reads as 0 outside it.
    w->SetTab(MakeTable(0, {100}));
    EXPECT_EQ(Editor()->text(), QString("0"));
}

TEST_F(Fenetre1Table, TheEditButtonsShowTheUserTablesAndMajWinTheSummary)
{
    auto m = std::make_shared<Poutre2D>();
    m->iElemFin();
    m->Pesanteur = 1.0;
    w->itsContents = m;
    w->MajWin();
    EXPECT_EQ(C<QLineEdit>("Titre")->text(), QString::fromStdString(m->TitrePb));
    EXPECT_EQ(C<QLineEdit>("NbreNoeuds")->text(), QString::number(m->NNTu));
    EXPECT_EQ(C<QLineEdit>("NbreElts")->text(), QString::number(m->NELTu));
    EXPECT_EQ(C<QLineEdit>("NbreFponct")->text(), QString::number(m->NFEXTu));
    EXPECT_EQ(C<QLineEdit>("NbreFrepart")->text(), QString::number(m->NFREPu));
    EXPECT_EQ(C<QLineEdit>("NbreReacts")->text(), QString::number(m->NREACu));
    EXPECT_TRUE(C<QCheckBox>("CBpoids")->isChecked());
    EXPECT_FALSE(m->bModif); // setting the box is not the user's change
    for (const char* row : {"StaticNbreFrepart", "NbreFrepart", "ButEditFrepart"})
        EXPECT_TRUE(C<QWidget>(row)->isVisible()) << row;

    // Each edit button must put that very table of the model in the grid, compared by pointer.
    const std::pair<const char*, cArrayRef> buttons[] = {
        {"ButEditElts", m->cCONECu}, {"ButEditFponct", m->cFEXTu}, {"ButEditFrepart", m->cFREPu},
        {"ButEditReac", m->cREACu},  {"ButEditNoeuds", m->cCORGu},
    };
    for (const auto& [button, table] : buttons) {
        QTest::mouseClick(C<QPushButton>(button), Qt::LeftButton);
        EXPECT_EQ(Grid()->Data, table) << button;
    }

    // A truss hides the uniform-load row, whose place stays empty.
    auto truss = std::make_shared<Barre2D>();
    truss->iElemFin();
    truss->Pesanteur = 0.5;
    w->itsContents = truss;
    w->MajWin();
    EXPECT_FALSE(C<QCheckBox>("CBpoids")->isChecked());
    EXPECT_EQ(truss->Pesanteur, 0.5);
    for (const char* row : {"StaticNbreFrepart", "NbreFrepart", "ButEditFrepart"})
        EXPECT_FALSE(C<QWidget>(row)->isVisible()) << row;
    // The reaction button stays at a top of 182 even though the row above it is hidden.
    EXPECT_EQ(C<QWidget>("ButEditReac")->geometry().top(), 182);
}
