// The colour code dialog: what OK reads from each typed text, the order in
// which it stores the thresholds, and the closing test of their order.
#include "SettingsFixture.h"

#include "graph/cGraphique2D.h"
#include "platform/RecordingGraphics.h"

#include <limits>
#include <optional>

namespace {

// Adds nothing to SettingsTest; it gives these tests their own suite name.
class CodeCouleursTest : public SettingsTest {};

// It is negative and equal to no case's value, so a stored case can never be mistaken for it.
constexpr double kUnset = -777.0; // a threshold no step of OK should write

} // namespace

// OK reads the fields red, yellow, green, blue and stops at the first refusal. The blue text, read
// last, is stored in contrainte1, and green, read just before it, in contrainte2.
TEST_F(CodeCouleursTest, TypedTextsAcceptedOrRefusedWhateverTheSeparator)
{
    struct Case {
        const char* text;
        std::optional<double> stored; // nullopt: refused with a beep
    };
    // It contains only digits, yet 400 of them are refused with a beep all the same.
    const std::string digits400(400, '9');
    // Spaces anywhere are dropped (" 2 5 " gives 25), and one leading sign is allowed. A trailing
    // or doubled sign, an exponent, a second separator of either kind and a lone point are all
    // refused.
    const Case cases[] = {
        {"1,5", 1.5},
        {"1.5", 1.5},
        {" 2 5 ", 25.0},
        {"-3", -3.0},
        {"+3", 3.0},
        {"", 0.0},
        {"3-", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,2.3", std::nullopt},
        {"1e3", std::nullopt},
        {"abc", std::nullopt},
        {"+-3", std::nullopt},
        {"++3", std::nullopt},
        {".", std::nullopt},
        {digits400.c_str(), std::nullopt},
    };
    // Both "1,5" and "1.5" give 1.5 whichever separator the interface reports.
    for (const char separator : {'.', ','}) {
        ui.separator_ = separator;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("'") + c.text + "' with separator " + separator);
            ElemFinRef m = Example(TypeCode::Truss2D);
            m->contrainte1 = kUnset;
            CodeCouleurs& d = Open<CodeCouleurs>(m);
            // The text in the last field, after thresholds above any case.
            Type(d, "FldRouge", "1000");
            // The three 1000s are above every accepted value, which is at most 25. The closing
            // order check therefore passes whenever the blue text is accepted.
            Type(d, "FldJaune", "1000");
            Type(d, "FldVert", "1000");
            Type(d, "FldBleu", QString::fromStdString(c.text));
            ui.Clear();
            d.PushButton1_Action();
            // Green is stored before blue is read, so it holds 1000 even when the blue text is
            // refused.
            EXPECT_EQ(m->contrainte2, 1000.0);
            if (c.stored) {
                EXPECT_EQ(m->contrainte1, *c.stored);
                EXPECT_TRUE(ui.log.empty());
                EXPECT_TRUE(d.isHidden());
            } else {
                EXPECT_EQ(m->contrainte1, kUnset);
                EXPECT_EQ(ui.log, std::vector<std::string>{"beep"});
                EXPECT_TRUE(d.isVisible());
                // A refused text stays in its field so it can be corrected.
                EXPECT_EQ(d.Text("FldBleu").toStdString(), c.text); // kept as typed
            }
        }
    }
}

// "5 5 5 5" passes, so the closing check requires blue ≤ green ≤ yellow ≤ red and does not require
// strict growth.
TEST_F(CodeCouleursTest, RisingOrEqualThresholdsHideTheDialog)
{
    for (const char* t : {"1 2 3 4", "5 5 5 5"}) {
        SCOPED_TRACE(t);
        const QStringList v = QString::fromLatin1(t).split(QLatin1Char(' '));
        ElemFinRef m = Example(TypeCode::Truss2D);
        CodeCouleurs& d = Open<CodeCouleurs>(m);
        Type(d, "FldBleu", v[0]);
        Type(d, "FldVert", v[1]);
        Type(d, "FldJaune", v[2]);
        Type(d, "FldRouge", v[3]);
        d.PushButton1_Action();
        EXPECT_EQ((std::vector<double>{m->contrainte1, m->contrainte2, m->contrainte3, m->contrainte4}),
                  (std::vector<double>{v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble()}));
        EXPECT_TRUE(ui.log.empty());
        EXPECT_TRUE(d.isHidden());
    }
}

// Blue 4 above green 3 breaks the order. The order check runs only after all four values are
// stored, so they stay stored even though OK beeps, shows the message and keeps the dialog open.
TEST_F(CodeCouleursTest, IncoherentThresholdsAreStoredAndTheDialogStaysOpen)
{
    ElemFinRef m = Example(TypeCode::Truss2D);
    CodeCouleurs& d = Open<CodeCouleurs>(m);
    Type(d, "FldBleu", "4");
    Type(d, "FldVert", "3");
    Type(d, "FldJaune", "5");
    Type(d, "FldRouge", "6");
    d.PushButton1_Action();
    EXPECT_EQ(ui.log, (std::vector<std::string>{"beep", "message:Incoherent numerical values"}));
    EXPECT_EQ((std::vector<double>{m->contrainte1, m->contrainte2, m->contrainte3, m->contrainte4}),
              (std::vector<double>{4, 3, 5, 6}));
    EXPECT_TRUE(d.isVisible());
}

// Red 9.5 is stored, yellow "x" is refused and green is never read, so contrainte2 keeps 2.
TEST_F(CodeCouleursTest, RefusedFieldKeepsWhatEarlierFieldsStoredThroughCancelAndReopening)
{
    ElemFinRef m = Example(TypeCode::Truss2D);
    CodeCouleurs& d = Open<CodeCouleurs>(m);
    // These are the Truss2D example's starting thresholds, from red down to blue.
    EXPECT_EQ(d.Text("FldRouge"), "4");
    EXPECT_EQ(d.Text("FldJaune"), "3");
    EXPECT_EQ(d.Text("FldVert"), "2");
    EXPECT_EQ(d.Text("FldBleu"), "1");
    Type(d, "FldRouge", "9.5");
    Type(d, "FldJaune", "x");
    Type(d, "FldVert", "7");
    d.PushButton1_Action();
    EXPECT_EQ(ui.Beeps(), 1);
    EXPECT_EQ((std::vector<double>{m->contrainte1, m->contrainte2, m->contrainte3, m->contrainte4}),
              (std::vector<double>{1, 2, 3, 9.5}));
    d.PushAnnuler_Action();
    EXPECT_TRUE(d.isHidden());
    EXPECT_EQ(m->contrainte4, 9.5);
    CodeCouleurs& again = Open<CodeCouleurs>(m);
    // Reopening returns the same instance and refills it: the stored red shows 9.5, while the
    // typed 7 and "x" give way to the model's 2 and 3.
    EXPECT_EQ(&again, &d);
    EXPECT_EQ(again.Text("FldRouge"), "9.5");
    EXPECT_EQ(again.Text("FldJaune"), "3");
    EXPECT_EQ(again.Text("FldVert"), "2");
}

TEST_F(CodeCouleursTest, AnOpenResultsViewShowsTheNewBandsAtItsNextPaint)
{
    ElemFinRef m = Example(TypeCode::PlaneStress);
    m->CalculSysteme();
    ASSERT_TRUE(m->bCalcul);
    cGraphique2D view;
    view.resize(600, 400);
    view.iGraphique2D(m, 2);
    // The colour in force as each element is filled.
    auto fills = [&] {
        RecordingGraphics g(600, 400);
        view.DrawScene(g);
        std::vector<std::string> colours;
        std::string colour;
        for (const std::string& l : g.log) {
            if (l.rfind("ForeColor ", 0) == 0)
                colour = l.substr(10);
            else if (l.rfind("FillPolygon", 0) == 0)
                colours.push_back(colour);
        }
        return colours;
    };
    // One fill is expected per element, NELT in all. With every threshold at 0 each element is at
    // or beyond red; with every threshold at 999999999999 each element falls below blue and is
    // drawn purple.
    const std::vector<std::string> red(static_cast<std::size_t>(m->NELT), "255,0,0");
    const std::vector<std::string> purple(static_cast<std::size_t>(m->NELT), "130,84,209");
    // An empty expectation would match an empty drawing, so the test stops here if there are no
    // elements.
    ASSERT_FALSE(red.empty());

    CodeCouleurs& d = Open<CodeCouleurs>(m);
    for (const char* field : {"FldRouge", "FldJaune", "FldVert", "FldBleu"})
        Type(d, field, "0");
    d.PushButton1_Action();
    // fills() draws afresh each time. The colours therefore follow the thresholds as stored when
    // the drawing is made, not as they were when iGraphique2D was called.
    EXPECT_EQ(fills(), red);
    CodeCouleurs& again = Open<CodeCouleurs>(m);
    for (const char* field : {"FldRouge", "FldJaune", "FldVert", "FldBleu"})
        Type(again, field, "999999999999");
    again.PushButton1_Action();
    EXPECT_EQ(fills(), purple);
}
