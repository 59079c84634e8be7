// The windows the main window opens: graph windows by the model's
// dimension, detail windows by the element-number dialog and by a double
// click in the stress table, and the three settings dialogs.
#include "OpenersFixture.h"

#include "detail/DetailModels.h"
#include "graph3d/cGraphique3D.h"
#include "widgets/WindowGeometry.h"

#include <QLabel>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <tuple>

namespace {

// The exact prompt that the Details button puts in the dialog; the tests compare the dialog's
// label with it, and they also pass it themselves when they drive the dialog directly.
const QString kQuestion = QStringLiteral("Donner le numéro de l'élément que vous souhaitez voir :");

// A main window that writes down the answers it gets, and whether the
// dialog was still on show when each came.
class Asker : public Fenetre1 {
public:
    // Records each answer and whether the shared FDemandeNum was still visible when the answer
    // came, so a test can tell that the dialog hides itself before it calls back.
    void Reponse(Int32 n) override
    {
        answers.push_back(n);
        dialogShownAtAnswer = SharedWindow<FDemandeNum>().isVisible();
    }
    std::vector<Int32> answers;
    // Starts true, so a test that expects false fails unless Reponse really ran while the dialog
    // was hidden.
    bool dialogShownAtAnswer = true;
};

} // namespace

// Each new-model command opens the data graph, computes, then opens the result graph; only the
// window type that matches the model's dimension may appear, and each window must show this
// window's model.
TEST_F(Openers, GraphButtonsOpenTheWindowOfTheModelsDimension)
{
    struct Case {
        const char* item;
        bool threeD;
    };
    // Three 2D models and three 3D models; the plane model and the plate model are listed by the
    // kind of window they must open.
    for (const Case k : {Case{"FileNewB2D", false}, Case{"FileNewP2D", false}, Case{"FileNewB3D", true},
                         Case{"FileNewP3D", true}, Case{"FileNewContPlane", false}, Case{"FileNewFlexPlaque", true}}) {
        SCOPED_TRACE(k.item);
        Fenetre1* w = New(k.item);
        ASSERT_TRUE(w);
        Press(w, "ButGraphData");
        Press(w, "ButCalcul");
        // The result graph needs a successful calculation, so a failed one stops this case here
        // rather than giving a misleading view list.
        ASSERT_TRUE(w->itsContents->bCalcul);
        Press(w, "ButGraphResult");
        // The view of each window: its title, model and mode.
        std::vector<std::tuple<QString, ElemFin*, Int32>> views;
        if (k.threeD) {
            EXPECT_TRUE(Opened<winGraph2D>().empty());
            for (winGraph3D* g : Opened<winGraph3D>())
                views.emplace_back(g->windowTitle(), g->Pict().cElFin.get(), g->Pict().TypeAff);
        } else {
            EXPECT_TRUE(Opened<winGraph3D>().empty());
            for (winGraph2D* g : Opened<winGraph2D>())
                views.emplace_back(g->windowTitle(), g->Pict()->cElFin.get(), g->Pict()->TypeAff);
        }
        // Sorting makes the check independent of the order Opened returns the windows; tuples
        // compare the title first, so "Graphic - Datas" comes before "Graphic - Results" ('D' <
        // 'R').
        std::sort(views.begin(), views.end());
        ElemFin* m = w->itsContents.get();
        const std::vector<std::tuple<QString, ElemFin*, Int32>> expected = {
            {"Graphic - Datas", m, 1}, {"Graphic - Results", m, 2}};
        EXPECT_EQ(views, expected);
        // Closing the graph windows and deleting the main window each time makes the next case's
        // Opened lists hold only its own windows.
        CloseOpened();
        delete w;
    }
}

TEST_F(Openers, DatasShowsTheFailingCheckThenOpensTheWindow)
{
    Fenetre1* w = New("FileNewB2D");
    ASSERT_TRUE(w);
    w->itsContents->cCONECu->Put(1, 2, 99); // a bar to a node that does not exist
    Press(w, "ButGraphData");
    // The bad connection gives exactly one message, and the data window still opens with its usual
    // title.
    EXPECT_EQ(ui.Messages().size(), 1u);
    ASSERT_EQ(Opened<winGraph2D>().size(), 1u);
    EXPECT_EQ(Opened<winGraph2D>()[0]->windowTitle(), "Graphic - Datas");
}

TEST_F(Openers, EachPressOpensAWindowOfItsOwnThatOutlivesTheMainWindow)
{
    Fenetre1* w = New("FileNewB2D");
    ASSERT_TRUE(w);
    Press(w, "ButGraphData");
    Press(w, "ButGraphData");
    const std::vector<winGraph2D*> graphs = Opened<winGraph2D>();
    ASSERT_EQ(graphs.size(), 2u);
    // The second window's scale is read before zooming the first, so the checks show that the zoom
    // changed one window's echX and left the other's alone.
    const double other = graphs[1]->Pict()->echX;
    graphs[0]->ButLoupe_Action();
    EXPECT_NE(graphs[0]->Pict()->echX, other);
    EXPECT_EQ(graphs[1]->Pict()->echX, other);

    // A QPointer turns null when its object is deleted, so the checks after the close can test for
    // destruction without touching a dangling pointer.
    QPointer<winGraph2D> first(graphs[0]), second(graphs[1]);
    QPointer<Fenetre1> main(w);
    w->close();
    FlushDeletes();
    // The main window is destroyed, not just hidden, while both graph windows stay alive and
    // visible.
    EXPECT_FALSE(main);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->isVisible() && second->isVisible());
    // grab() renders the widget into a pixmap; a non-null one shows that the window can still
    // paint after its main window is gone.
    EXPECT_FALSE(first->grab().isNull()); // it still draws its model
}

TEST_F(Openers, DetailsAsksForAnElementAndOpensItsWindow)
{
    Fenetre1* w = ThreeRefinedBeams();
    ASSERT_TRUE(w);
    Press(w, "ButDetails");
    FDemandeNum& d = Dialog();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.Control<QLabel>("STquestion")->text(), kQuestion);
    // The proposal is the lower bound, selected whole, so the first digit typed replaces it.
    EXPECT_EQ(Answer()->text(), "1");
    EXPECT_EQ(Answer()->selectedText(), "1");
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d)); // in front, typing goes to the answer
    EXPECT_EQ(QApplication::focusWidget(), Answer());
    EXPECT_TRUE(Opened<InfoElt2D>().empty());

    Answer()->setText("4"); // above NELTu
    // The refusal leaves the dialog open and no detail window opens, so the same dialog takes the
    // second try below.
    Ok();
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Incorrect numerical value"});
    Answer()->setText("3");
    Ok();
    EXPECT_FALSE(d.isVisible());
    const std::vector<InfoElt2D*> details = Opened<InfoElt2D>();
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0]->pElem, 3);
    // The detail window gets the chosen number and the very model of the main window that asked.
    EXPECT_EQ(details[0]->pElemFin, w->itsContents);
    EXPECT_EQ(details[0]->windowTitle(), "Element N° 3");
}

TEST_F(Openers, DetailsDoesNothingBeforeACalculation)
{
    Fenetre1* w = New("FileNewB2D");
    ASSERT_TRUE(w);
    w->ButDetails_Action(); // the button is disabled; the handler checks all the same
    // SharedWindowIfMade gives null when the dialog was never created, so this check does not
    // create the dialog itself; either it does not exist or it is hidden.
    EXPECT_FALSE(SharedWindowIfMade<FDemandeNum>() && Dialog().isVisible());
}

TEST_F(Openers, TheDialogAcceptsOnlyAWholeNumberWithinItsBounds)
{
    struct Case {
        const char* typed;
        Int32 answer; // 0: refused
    };
    // Surrounding spaces are trimmed; an inner space, 0 and 4 (outside 1..3), signs, decimals with
    // a point or a comma, trailing letters, empty text, overflowing digits and a non-ASCII letter
    // are refused. 4294967298 is 2^32 + 2, so a reading that kept only the low 32 bits would give
    // 2, inside the bounds.
    const Case cases[] = {
        {" 2 ", 2}, {"1", 1}, {"3", 3}, {"  1 2", 0}, {"0", 0}, {"4", 0}, {"-1", 0}, {"+2", 0}, {"2.0", 0},
        {"2,0", 0}, {"2a", 0}, {"x", 0}, {"", 0}, {"99999999999", 0}, {"4294967298", 0}, {"é", 0},
    };
    // One asker serves every case; its answers and the recorded ui log are cleared each time so
    // that a case sees only its own outcome.
    Asker asker;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        asker.answers.clear();
        ui.Clear();
        // Arming the dialog again each time resets its bounds and proposal, so a refused case
        // leaves nothing behind for the next one.
        Dialog().iFDemandeNum(&asker, kQuestion, 1, 3);
        Answer()->setText(QString::fromUtf8(k.typed));
        Ok();
        if (k.answer) {
            EXPECT_EQ(asker.answers, std::vector<Int32>{k.answer});
            EXPECT_FALSE(asker.dialogShownAtAnswer);
            EXPECT_TRUE(ui.log.empty());
        } else {
            EXPECT_TRUE(asker.answers.empty());
            // A refusal beeps, then shows the message, in that order, and sends no answer.
            EXPECT_EQ(ui.log, (std::vector<std::string>{"beep", "message:Incorrect numerical value"}));
            EXPECT_TRUE(Dialog().isVisible());
            // The refused text stays in the field so that it can be corrected.
            EXPECT_EQ(Answer()->text(), QString::fromUtf8(k.typed));
        }
    }
}

// A second request made while the first is still open replaces the question, the bounds and the
// proposal; only the second asker gets the answer.
TEST_F(Openers, TheLatestRequestGetsTheAnswer)
{
    Asker first, second;
    Dialog().iFDemandeNum(&first, QStringLiteral("first"), 1, 3);
    Answer()->setText("3");
    Dialog().iFDemandeNum(&second, QStringLiteral("second"), 5, 9);
    EXPECT_EQ(Dialog().Control<QLabel>("STquestion")->text(), "second");
    EXPECT_EQ(Answer()->text(), "5"); // the proposal reset
    Answer()->setText("9");
    // Return goes to the default button, which DialogDesign checks is the OK button.
    QTest::keyClick(Answer(), Qt::Key_Return); // the default button
    EXPECT_TRUE(first.answers.empty());
    EXPECT_EQ(second.answers, std::vector<Int32>{9});
}

TEST_F(Openers, LeavingTheDialogAnswersNobody)
{
    FDemandeNum& d = Dialog();
    QPointer<FDemandeNum> alive(&d);

    // The asker closed before OK.
    auto* gone = new Asker;
    d.iFDemandeNum(gone, kQuestion, 1, 3);
    // The asker is deleted before OK; the test then expects OK to hide the dialog without calling
    // it.
    delete gone;
    Ok();
    EXPECT_FALSE(d.isVisible());

    // The close box and Esc hide it, and a valid number typed stays unanswered.
    Asker asker;
    // The two ways of leaving, the close box and Esc, run in turn on the same dialog object.
    const std::function<void()> leaves[] = {[&] { d.close(); }, [&] { QTest::keyClick(Answer(), Qt::Key_Escape); }};
    for (const auto& leave : leaves) {
        d.iFDemandeNum(&asker, kQuestion, 1, 3);
        Answer()->setText("2");
        leave();
        EXPECT_FALSE(d.isVisible());
        EXPECT_TRUE(asker.answers.empty());
        // The dialog is only hidden, so later calls to iFDemandeNum reuse this same object.
        EXPECT_TRUE(alive); // hidden, not destroyed
    }
    // Leaving never beeps or shows a message, even when a valid number was typed.
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(Openers, DialogDesign)
{
    FDemandeNum& d = Dialog();
    EXPECT_EQ(d.windowTitle(), "Sans titre");
    EXPECT_FALSE(d.isModal());
    EXPECT_EQ(d.minimumSize(), QSize(64, 64));
    EXPECT_EQ(d.size(), QSize(524, 216));
    struct Row {
        const char* name;
        QRect place;
        const char* text;
    };
    const Row rows[] = {
        {"EfReponse", {36, 69, 228, 22}, ""},
        {"STquestion", {20, 14, 488, 43}, nullptr},
        {"PushButton1", {422, 154, 69, 25}, "OK"},
        {"Rectangle1", {30, 103, 380, 73}, nullptr},
        {"StaticText1", {36, 108, 367, 73},
         "it is possible to access of element details by double clic on element line in stresses table field."},
    };
    // The geometry rows are checked after the enlargement, so each control must keep its place
    // whatever the dialog's size.
    d.resize(700, 400); // locked to the top left: nothing moves
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QWidget* c = d.Control<QWidget>(r.name);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->geometry(), r.place);
        // Only the button and the static text have their text compared; the question label's text
        // depends on each request, so its row has none.
        if (r.text && std::string(r.name) == "PushButton1") {
            EXPECT_EQ(static_cast<QPushButton*>(c)->text(), r.text);
        } else if (r.text && std::string(r.name) == "StaticText1") {
            EXPECT_EQ(static_cast<QLabel*>(c)->text(), r.text);
        }
    }
    EXPECT_EQ(d.Control<QLineEdit>("EfReponse")->toolTip(),
              "Enter the element number that you want to analyse in detail.");
    EXPECT_TRUE(d.Control<QPushButton>("PushButton1")->isDefault());
    EXPECT_EQ(d.Control<QWidget>("Rectangle1")->palette().color(QPalette::Window), QColor(255, 255, 130));
    // Restores the designed size so that the shared dialog does not carry 700x400 into later
    // tests.
    d.resize(FDemandeNum::kWidth, FDemandeNum::kHeight);
}

TEST_F(Openers, DoubleClickInTheStressTableOfATrussOpensItsElement)
{
    Fenetre1* w = Computed("FileNewB3D");
    ASSERT_TRUE(w);
    Press(w, "ButContraintes");
    ASSERT_EQ(Grid(w)->Data->quoi, TableKind::Stresses);
    // Column 3, row 2 opens element 2: the row, not the column, picks the element.
    Grid(w)->DbleClickCell(3, 2); // as the grid reports it: column, then row
    const std::vector<InfoElt3D*> details = Opened<InfoElt3D>();
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0]->pElem, 2);
    EXPECT_EQ(details[0]->windowTitle(), "Element N° 2");
}

TEST_F(Openers, DoubleClickOpensNothingElsewhere)
{
    struct Case {
        const char* model;
        const char* table; // the button that shows it
        Int32 row;
    };
    // Row 0 is the header; other tables, the plane model and the plate model must open nothing
    // either.
    const Case cases[] = {
        {"FileNewB3D", "ButEditNoeuds", 2}, {"FileNewB3D", "ButEditElts", 2},
        {"FileNewB3D", "ButEditFponct", 1}, {"FileNewB3D", "ButEditReac", 2},
        {"FileNewB3D", "ButDeplts", 2},     {"FileNewB3D", "ButReacts", 2},
        {"FileNewP2D", "ButEditFrepart", 1}, {"FileNewB3D", "ButContraintes", 0},
        {"FileNewB3D", "ButContraintes", 4}, // below the last of its three bars
        {"FileNewContPlane", "ButContraintes", 1}, {"FileNewFlexPlaque", "ButContraintes", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.model) + " " + k.table + " " + std::to_string(k.row));
        Fenetre1* w = Computed(k.model);
        ASSERT_TRUE(w);
        Press(w, k.table);
        Grid(w)->DbleClickCell(1, k.row);
        EXPECT_TRUE(Opened<DetailWindow>().empty());
        // Deleting the window each time keeps one case's windows out of the next case's check.
        delete w;
    }
}

TEST_F(Openers, DoubleClickOpensNothingAfterAFailedCalculation)
{
    Fenetre1* w = Computed("FileNewB2D");
    ASSERT_TRUE(w);
    Press(w, "ButContraintes");
    w->itsContents->NREACu = 0; // nothing holds the truss now
    // Recomputing with no supports clears bCalcul, while the grid keeps showing the earlier stress
    // table.
    Press(w, "ButCalcul");
    ASSERT_FALSE(w->itsContents->bCalcul);
    ASSERT_EQ(Grid(w)->Data->quoi, TableKind::Stresses); // still on show
    Grid(w)->DbleClickCell(1, 1);
    EXPECT_TRUE(Opened<DetailWindow>().empty());
}

// Each settings command shows its shared dialog bound to this window or its model, and marks the
// document modified as soon as the dialog opens; cancelling does not undo the mark, and Save stays
// enabled.
TEST_F(Openers, SettingsCommandsShowTheirDialogAndMarkTheDocumentModified)
{
    Fenetre1* w = New("FileNewContPlane");
    ASSERT_TRUE(w);
    struct Case {
        const char* item;
        std::function<QDialog*()> dialog;
        std::function<bool()> bound;
        std::function<void()> cancel;
    };
    const Case cases[] = {
        {"SaisiePref", [] { return SharedWindowIfMade<Preferences>(); },
         [w] { return SharedWindow<Preferences>().myFenetre == w; },
         [] { SharedWindow<Preferences>().PushAnnuler_Action(); }},
        {"SaisieCodecouleurs", [] { return SharedWindowIfMade<CodeCouleurs>(); },
         [w] { return SharedWindow<CodeCouleurs>().myElemFin == w->itsContents; },
         [] { SharedWindow<CodeCouleurs>().PushAnnuler_Action(); }},
        {"SaisieCaract", [] { return SharedWindowIfMade<Caracteristiques>(); },
         [w] { return SharedWindow<Caracteristiques>().myElemFin == w->itsContents; },
         [] { SharedWindow<Caracteristiques>().PushAnnuler_Action(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.item);
        // The flag is reset before each command so that each command's own marking is what gets
        // seen.
        w->itsContents->bModif = false;
        EXPECT_FALSE(Command(w, k.item)); // offered on to the application
        // k.dialog goes through SharedWindowIfMade, so a command that never created its dialog
        // gives null here.
        ASSERT_TRUE(k.dialog());
        EXPECT_TRUE(k.dialog()->isVisible());
        EXPECT_TRUE(k.bound());
        EXPECT_TRUE(w->itsContents->bModif);
        k.cancel();
        EXPECT_FALSE(k.dialog()->isVisible());
        EXPECT_TRUE(w->itsContents->bModif);
        EXPECT_TRUE(Enabled(w, "FileSave"));
    }
}

TEST_F(Openers, QuitKeepsTheGeometryOfTheLastGraphWindow)
{
    Fenetre1* w = New("FileNewB2D");
    ASSERT_TRUE(w);
    Press(w, "ButGraphData");
    ASSERT_EQ(Opened<winGraph2D>().size(), 1u);
    winGraph2D* g = Opened<winGraph2D>()[0];
    // Events are processed before the read, and the expectation uses the geometry read back, not
    // the requested rectangle, so any adjustment made by the window system does not break the
    // comparison.
    ApplyGeometry(*g, {123, 145, 401, 311});
    QApplication::processEvents();
    const WindowGeometry last = ReadGeometry(*g);

    // The graph window is still open when the application quits, so its geometry is the one
    // written out.
    ASSERT_TRUE(App().Quit());
    FlushDeletes();
    QFile f(App().PrefsPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList lines = QTextStream(&f).readAll().split('\n');
    ASSERT_GE(lines.size(), 8);
    // Lines 5 to 8: left, top, height, width.
    EXPECT_EQ(lines.mid(4, 4), (QStringList{QString::number(last.left), QString::number(last.top),
                                            QString::number(last.height), QString::number(last.width)}));
}
