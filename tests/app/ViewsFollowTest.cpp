// Open graph and detail windows follow their model: after a calculation
// (done or failed) and after every change of its tables, each graph window
// of the model repaints and each detail window computes what it shows again.
// Windows of other documents are left alone, and a main window may close
// before or after the windows it opened.
#include "OpenersFixture.h"

#include "graph3d/cGraphique3D.h"
#include "qtsupport/PaintCounter.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A document's main window with the results graph of its model and the
// detail window of one of its elements.
struct Views {
    Fenetre1* main = nullptr;
    QPointer<winGraph2D> graph;
    QPointer<InfoElt2D> detail;
    std::unique_ptr<PaintCounter> paints = std::make_unique<PaintCounter>();
};

class ViewsFollow : public Openers {
protected:
    // A portal frame clamped at both feet, 3000 high and 4000 wide, pushed
    // sideways at the top of its left column and loaded down at the top of
    // its right one, computed; then its results graph and the detail window
    // of `element` (2 is the beam). Paints of the graph's canvas are counted
    // from there on.
    Views OpenPortal(Int32 element = 2)
    {
        Views v;
        v.main = New("FileNewP2D");
        EXPECT_TRUE(v.main);
        if (!v.main)
            return v;
        ElemFin& m = *v.main->itsContents;
        FillTable(*m.cCORGu, {{0, 0}, {0, 3000}, {4000, 3000}, {4000, 0}});
        FillTable(*m.cCONECu, {{1, 2, 200000, 5000, 5e7, 100, 0},
                               {2, 3, 200000, 5000, 5e7, 100, 0},
                               {3, 4, 200000, 5000, 5e7, 100, 0}});
        FillTable(*m.cFEXTu, {{2, 10000, 0, 0}, {3, 0, -20000, 0}});
        FillTable(*m.cREACu, {{1, 1, 1, 1}, {4, 1, 1, 1}});
        m.NNTu = 4;
        m.NELTu = 3;
        m.NFEXTu = 2;
        m.NREACu = 2;
        v.main->MajWin();
        Press(v.main, "ButCalcul");
        EXPECT_TRUE(m.bCalcul);
        const std::vector<winGraph2D*> graphs = Opened<winGraph2D>();
        const std::vector<InfoElt2D*> details = Opened<InfoElt2D>();
        Press(v.main, "ButGraphResult");
        v.main->AfficheDetailElem(element);
        v.graph = Newest(graphs);
        v.detail = Newest(details);
        EXPECT_TRUE(v.graph && v.detail);
        Settle();
        if (v.graph)
            v.graph->Pict()->installEventFilter(v.paints.get());
        return v;
    }

    // The one window of class W on show now that was not among `before`.
    template <class W>
    static W* Newest(const std::vector<W*>& before)
    {
        W* found = nullptr;
        for (W* w : Opened<W>())
            if (std::find(before.begin(), before.end(), w) == before.end()) {
                EXPECT_EQ(found, nullptr);
                found = w;
            }
        return found;
    }

    // Lets Qt deliver the paints asked for.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // Puts a table on show with one cell current, as a click does.
    static void Select(Fenetre1* w, const cArrayRef& table, Int32 row, Int32 col)
    {
        w->SetTab(table);
        CTableau* grid = Grid(w);
        grid->xCell = grid->PrevXcell = col;
        grid->yCell = grid->PrevYcell = row;
    }

    // Types a value into a cell as the user does: the cell in the editor,
    // the text typed, OK.
    static void Type(Fenetre1* w, const cArrayRef& table, Int32 row, Int32 col, const QString& text)
    {
        Select(w, table, row, col);
        w->Tableau_EditionCell(col, row);
        C<QLineEdit>(w, "EditCell")->setText(text);
        Press(w, "ButEditCell");
    }

    // The texts of the end fields, in their design order.
    static std::vector<std::string> Ends(const DetailWindow* d)
    {
        std::vector<std::string> texts;
        for (const QLineEdit* f : d->fields)
            texts.push_back(f->text().toStdString());
        return texts;
    }

    // Marks what a detail window shows, so that a recomputation shows.
    static void MarkStale(DetailWindow* d)
    {
        for (QLineEdit* f : d->fields)
            f->setText(QStringLiteral("stale"));
        d->curve.NomX = "stale";
    }
    static bool Stale(const DetailWindow* d) { return d->fields[0]->text() == "stale" || d->curve.NomX == "stale"; }

    // A detail window opened now on the same element.
    static InfoElt2D* Fresh(Fenetre1* w, Int32 element)
    {
        const std::vector<InfoElt2D*> before = Opened<InfoElt2D>();
        w->AfficheDetailElem(element);
        return Newest(before);
    }
};

TEST_F(ViewsFollow, ASecondCalculationWithOtherLoadsRedrawsTheGraphAndTheDetails)
{
    Views v = OpenPortal();
    ASSERT_TRUE(v.graph && v.detail);
    const std::vector<std::string> before = Ends(v.detail);
    const detail::Curve curve = v.detail->curve;
    // The beam: 4979.879 along it at both ends (the right column's share of
    // the push), 3041.506 across, end moments summing with 3041.506 x 4000
    // to nought.
    EXPECT_EQ(before, (std::vector<std::string>{"4979.879", "-3041.506", "-6101120.673", "4979.879", "3041.506",
                                                "-6064903.369"}));

    Type(v.main, v.main->itsContents->cFEXTu, 1, 2, "-40000");
    Press(v.main, "ButCalcul");
    ASSERT_TRUE(v.main->itsContents->bCalcul);
    Settle();
    EXPECT_GT(v.paints->paints, 0);
    EXPECT_NE(Ends(v.detail), before);
    EXPECT_NE(v.detail->curve.CourbeY, curve.CourbeY);
    const InfoElt2D* fresh = Fresh(v.main, 2);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(Ends(v.detail), Ends(fresh));
    EXPECT_EQ(v.detail->curve.CourbeY, fresh->curve.CourbeY);
}

TEST_F(ViewsFollow, SpaceViewsFollowToo)
{
    Fenetre1* w = Computed("FileNewP3D");
    ASSERT_TRUE(w);
    Press(w, "ButGraphResult");
    w->AfficheDetailElem(1);
    ASSERT_EQ(Opened<winGraph3D>().size(), 1u);
    ASSERT_EQ(Opened<InfoElt3D>().size(), 1u);
    winGraph3D* graph = Opened<winGraph3D>()[0];
    InfoElt3D* detail = Opened<InfoElt3D>()[0];
    Settle();
    PaintCounter paints;
    graph->Pict().installEventFilter(&paints);
    const std::vector<std::string> before = Ends(detail);
    Type(w, w->itsContents->cFEXTu, 1, 3, "-40"); // Fy of the tip load
    Press(w, "ButCalcul");
    Settle();
    EXPECT_GT(paints.paints, 0);
    EXPECT_NE(Ends(detail), before);
}

TEST_F(ViewsFollow, EveryChangeOfTheTablesRedrawsTheGraphAndTheDetails)
{
    Views v = OpenPortal();
    ASSERT_TRUE(v.graph && v.detail);
    Fenetre1* w = v.main;
    const cArrayRef loads = w->itsContents->cFEXTu;
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"cell", [&] { Type(w, loads, 1, 2, "5000"); }},
        {"copy down", [&] { Command(w, "CopieVersbas"); }},
        {"clear", [&] { Command(w, "EditClear"); }},
        {"cut", [&] { Command(w, "EditCut"); }},
        {"paste", [&] { Command(w, "EditPaste"); }},
        {"add a line", [&] { Command(w, "SaisieAddLine"); }},
        {"insert a line", [&] { Command(w, "SaisieInsLine"); }},
        {"delete a line", [&] { Command(w, "SaisieDelLine"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select(w, loads, 1, 2);
        Settle();
        v.paints->paints = 0;
        MarkStale(v.detail);
        c.change();
        Settle();
        EXPECT_GT(v.paints->paints, 0);
        EXPECT_FALSE(Stale(v.detail));
    }
}

TEST_F(ViewsFollow, ADetailWindowWhoseResultsAreGoneShowsNone)
{
    struct Case {
        const char* what;
        Int32 element;
        std::function<void(Views&)> lose;
    };
    const Case cases[] = {
        {"its element deleted", 3,
         [](Views& v) {
             Select(v.main, v.main->itsContents->cCONECu, 3, 1);
             Command(v.main, "SaisieDelLine");
             ASSERT_EQ(v.main->itsContents->NELTu, 2);
         }},
        {"a calculation that failed", 2,
         [](Views& v) {
             // No support blocks anything: the checks refuse the structure.
             for (Int32 r = 1; r <= 2; ++r)
                 for (Int32 c = 2; c <= 4; ++c)
                     Type(v.main, v.main->itsContents->cREACu, r, c, "0");
             Settle();
             v.paints->paints = 0;
             Press(v.main, "ButCalcul");
             ASSERT_FALSE(v.main->itsContents->bCalcul);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Views v = OpenPortal(c.element);
        ASSERT_TRUE(v.graph && v.detail);
        ASSERT_NE(Ends(v.detail)[0], "");
        c.lose(v);
        Settle();
        EXPECT_GT(v.paints->paints, 0);
        EXPECT_EQ(Ends(v.detail), std::vector<std::string>(6));
        EXPECT_FALSE(v.detail->curve.bPoints);
    }
}

TEST_F(ViewsFollow, SettingsDialogsRedrawTheViewsOfTheirModel)
{
    Views v = OpenPortal();
    ASSERT_TRUE(v.graph && v.detail);
    Command(v.main, "SaisieCodecouleurs");
    Settle();
    v.paints->paints = 0;
    SharedWindow<CodeCouleurs>().PushButton1_Action();
    Settle();
    EXPECT_GT(v.paints->paints, 0);

    Command(v.main, "SaisiePref");
    Preferences& prefs = SharedWindow<Preferences>();
    prefs.Control<QComboBox>("PopUniteLg")->setCurrentText(QStringLiteral("cm"));
    prefs.PushButton1_Action();
    EXPECT_EQ(v.detail->curve.UniteX, "cm");
}

TEST_F(ViewsFollow, WindowsOfOtherDocumentsAreLeftAlone)
{
    Views mine = OpenPortal(), other = OpenPortal();
    ASSERT_TRUE(mine.graph && mine.detail && other.graph && other.detail);
    const std::vector<std::string> shown = Ends(mine.detail);
    mine.paints->paints = 0;
    Type(other.main, other.main->itsContents->cFEXTu, 1, 2, "-40000");
    Press(other.main, "ButCalcul");
    Settle();
    EXPECT_GT(other.paints->paints, 0);
    EXPECT_NE(Ends(other.detail), shown);
    EXPECT_EQ(mine.paints->paints, 0);
    EXPECT_EQ(Ends(mine.detail), shown);
}

TEST_F(ViewsFollow, MainAndViewWindowsCloseInAnyOrder)
{
    // The views closed first: the main window's commands go on.
    Views first = OpenPortal();
    ASSERT_TRUE(first.graph && first.detail);
    delete first.graph.data();
    delete first.detail.data();
    Type(first.main, first.main->itsContents->cFEXTu, 1, 2, "-40000");
    Press(first.main, "ButCalcul");
    Settle();

    // The main window closed first: its views go on showing its model, and
    // another document's changes do not reach them.
    Views second = OpenPortal();
    ASSERT_TRUE(second.graph && second.detail);
    const std::vector<std::string> shown = Ends(second.detail);
    QPointer<Fenetre1> main(second.main);
    second.main->close();
    FlushDeletes();
    ASSERT_FALSE(main);
    ASSERT_TRUE(second.graph && second.detail);
    second.paints->paints = 0;
    Press(first.main, "ButCalcul");
    Settle();
    EXPECT_EQ(second.paints->paints, 0);
    EXPECT_EQ(Ends(second.detail), shown);
    EXPECT_FALSE(second.graph->Pict()->grab().isNull());
}

} // namespace
