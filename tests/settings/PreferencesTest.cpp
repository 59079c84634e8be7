// The preferences dialog: what Init shows, the order in which OK stores the
// switches, the amplification, the units and the digit counts, what a
// refused field leaves stored, and the titles and table of the main window
// after a successful OK.
#include "SettingsFixture.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

// Each test runs on the settings fixture, so the unit texts and digit counts go back to their
// saved values afterwards and the shared dialogs are deleted.
class PreferencesTest : public SettingsTest {};

// The check boxes are listed in the same order as the fields Switches returns, so one vector
// comparison pairs each box with its model field.
const char* const kBoxes[] = {"CheckVerif",   "CheckAffNoeud", "CheckAffElem",
                              "CheckAffFext", "CheckAffReac",  "CheckAffInit"};

// Reads the six display and check switches from the model in the order of kBoxes.
std::vector<Int32> Switches(const ElemFin& m)
{
    return {m.PrefVerifData, m.PrefAffNumNoeud, m.PrefAffNumElem, m.PrefAffFext, m.PrefAffReac, m.PrefAffResinit};
}

// Picks a popup item by its text; a text not in the popup makes findText return -1, and Qt then
// shows no item chosen.
void Choose(Preferences& d, const char* popup, const char* item)
{
    auto* p = d.Control<QComboBox>(popup);
    p->setCurrentIndex(p->findText(QString::fromLatin1(item)));
}

// Holds the four global unit and digit settings, so a single EXPECT_EQ compares them all, member
// by member through the defaulted ==.
struct Globals {
    std::string force, length;
    Int32 entier, deci;
    bool operator==(const Globals&) const = default;
};

Globals Current()
{
    return {Module1::PrefUniteF, Module1::PrefUniteLg, Module1::prefNbDigitEntier, Module1::prefNbDigitDeci};
}

} // namespace

TEST_F(PreferencesTest, InitShowsTheSwitchesAmplificationAndDigits)
{
    ElemFinRef m = Example(TypeCode::PlaneStress);
    // Only the value 1 appears checked in the expected result; 2 and -1 show unchecked, and OK
    // then stores 0 for them (1,2,0,1,-1,1 becomes 1,0,0,1,0,1).
    m->PrefVerifData = 1, m->PrefAffNumNoeud = 2, m->PrefAffNumElem = 0;
    m->PrefAffFext = 1, m->PrefAffReac = -1, m->PrefAffResinit = 1;
    Preferences& d = OpenPreferences(MainWindow(m));
    std::vector<bool> checked;
    for (const char* box : kBoxes)
        checked.push_back(d.Control<QCheckBox>(box)->isChecked());
    EXPECT_EQ(checked, (std::vector<bool>{true, false, false, true, false, true}));
    auto* ampli = d.Control<QLineEdit>("EditAmpli");
    // The example model's amplification is 10, and Init shows it selected with the focus in its
    // field.
    EXPECT_EQ(ampli->text(), "10");
    EXPECT_EQ(ampli->selectedText(), "10");
    EXPECT_EQ(d.focusWidget(), ampli);
    EXPECT_EQ(d.Text("EditNbEntier"), "8");
    EXPECT_EQ(d.Text("EditNbDeci"), "3");
    EXPECT_EQ(d.Control<QComboBox>("PopUniteF")->currentText(), "N");
    EXPECT_EQ(d.Control<QComboBox>("PopUniteLg")->currentText(), "mm");

    // OK with nothing changed stores the shown values and leaves no beep or message.
    d.PushButton1_Action();
    EXPECT_TRUE(ui.log.empty());
    EXPECT_TRUE(d.isHidden());
    EXPECT_EQ(Switches(*m), (std::vector<Int32>{1, 0, 0, 1, 0, 1}));
    EXPECT_EQ(m->ampli, 10.0);
    EXPECT_EQ(Current(), (Globals{"N", "mm", 8, 3}));
}

TEST_F(PreferencesTest, AmplificationTexts)
{
    struct Case {
        const char* text;
        std::optional<double> stored; // nullopt: refused with a beep
    };
    // An empty text stores 0 and spaces between digits are dropped (" 1 2 " gives 12); a decimal
    // point, a sign or an exponent is refused.
    for (const Case& c : {Case{"", 0.0}, Case{" 1 2 ", 12.0}, Case{"2.5", std::nullopt}, Case{"-5", std::nullopt},
                          Case{"1e3", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        ElemFinRef m = Example(TypeCode::PlaneStress);
        Preferences& d = OpenPreferences(MainWindow(m));
        // The switch and the force unit change before the amplification is typed; this shows that
        // the switch is stored even on a refusal, while the unit is stored only when the
        // amplification is accepted.
        d.Control<QCheckBox>("CheckAffFext")->setChecked(false);
        Choose(d, "PopUniteF", "ton");
        Type(d, "EditAmpli", QString::fromLatin1(c.text));
        ui.Clear();
        d.PushButton1_Action();
        EXPECT_EQ(m->PrefAffFext, 0); // the switches come first
        EXPECT_EQ(m->ampli, c.stored.value_or(10.0));
        EXPECT_EQ(ui.Beeps(), c.stored ? 0 : 1);
        EXPECT_EQ(ui.log.size(), c.stored ? 0u : 1u);
        EXPECT_EQ(Module1::PrefUniteF, c.stored ? "ton" : "N");
        d.PushAnnuler_Action();
        // The unit global outlives a case, so it is put back here and each case starts from N.
        Module1::PrefUniteF = "N";
    }
}

TEST_F(PreferencesTest, RefusedFieldLeavesWhatCameBeforeIt)
{
    struct Case {
        const char* field;
        double ampli;
        Globals globals;
    };
    // A refusal at each field leaves stored what came before it: the switches, then the
    // amplification, then the units, then the integer digits, then the decimal digits. For
    // example, a refusal at EditNbDeci keeps 20, ton, m and 6 but leaves 3.
    const Case cases[] = {
        {"EditAmpli", 10.0, {"N", "mm", 8, 3}},
        {"EditNbEntier", 20.0, {"ton", "m", 8, 3}},
        {"EditNbDeci", 20.0, {"ton", "m", 6, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // The case before stored ton and m, so the units are reset first.
        elemtest::DefaultUnits();
        ElemFinRef m = Example(TypeCode::PlaneStress);
        Fenetre1* w = MainWindow(m);
        // The connection table is put on show so that the test can see OK did not switch the
        // window to the node table after a refusal.
        w->SetTab(m->cCONECu);
        Preferences& d = OpenPreferences(w);
        d.Control<QCheckBox>("CheckVerif")->setChecked(false);
        Type(d, "EditAmpli", "20");
        Choose(d, "PopUniteF", "ton");
        Choose(d, "PopUniteLg", "m");
        Type(d, "EditNbEntier", "6");
        Type(d, "EditNbDeci", "2");
        Type(d, c.field, "x");
        ui.Clear();
        d.PushButton1_Action();
        EXPECT_EQ(ui.log, std::vector<std::string>{"beep"});
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(m->PrefVerifData, 0);
        EXPECT_EQ(m->ampli, c.ampli);
        EXPECT_EQ(Current(), c.globals);
        // Neither the titles nor the table on show change.
        EXPECT_EQ(m->cCORGu->TitreCol[1], "x [mm]");
        // A refusal leaves the connection table on show.
        EXPECT_EQ(Shown(w), m->cCONECu);
        d.PushAnnuler_Action();
    }
}

TEST_F(PreferencesTest, DigitCountsWithinWhatTheFormatsShow)
{
    struct Case {
        const char* field;
        const char* text;
        std::optional<Int32> stored;
    };
    const std::string digits400(400, '1');
    // The integer digits are accepted from 0 to 20 and the decimal digits from 0 to 15; an empty
    // text stores 0, and a 400-digit number or a negative one is refused.
    const Case cases[] = {
        {"EditNbEntier", " 1 2 ", 12}, {"EditNbEntier", "1", 1},     {"EditNbEntier", "20", 20},
        {"EditNbEntier", "0", 0},      {"EditNbEntier", "21", {}},   {"EditNbEntier", "", 0},
        {"EditNbEntier", digits400.c_str(), {}},
        {"EditNbDeci", "0", 0},        {"EditNbDeci", "", 0},        {"EditNbDeci", "15", 15},
        {"EditNbDeci", "16", {}},      {"EditNbDeci", "-1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " '" + c.text + "'");
        // An accepted case changes the globals, so they are set back to 8 and 3 before each case.
        Module1::prefNbDigitEntier = 8, Module1::prefNbDigitDeci = 3;
        ElemFinRef m = Example(TypeCode::PlaneStress);
        Preferences& d = OpenPreferences(MainWindow(m));
        Type(d, c.field, QString::fromLatin1(c.text));
        ui.Clear();
        d.PushButton1_Action();
        const bool entier = std::string(c.field) == "EditNbEntier";
        const Int32 stored = entier ? Module1::prefNbDigitEntier : Module1::prefNbDigitDeci;
        const Int32 before = entier ? 8 : 3;
        EXPECT_EQ(stored, c.stored.value_or(before));
        EXPECT_EQ(ui.Beeps(), c.stored ? 0 : 1);
        // The dialog hides only when the value is accepted; after a refusal it stays open.
        EXPECT_EQ(d.isHidden(), c.stored.has_value());
        d.PushAnnuler_Action();
    }
}

TEST_F(PreferencesTest, OkRewritesOnlyThisModelsTitlesAndShowsItsNodeTable)
{
    ElemFinRef mine = Example(TypeCode::PlaneStress), other = Example(TypeCode::PlaneStress);
    Fenetre1* w = MainWindow(mine);
    Fenetre1* o = MainWindow(other);
    w->SetTab(mine->cFEXTu);
    o->SetTab(other->cFEXTu);
    // The other model's node format is kept for comparison, since OK rewrites formats on the
    // dialog's own model only.
    const std::string otherFormat = other->cCORGu->FormatCol[1];
    Preferences& d = OpenPreferences(w);
    Choose(d, "PopUniteF", "lbf");
    Choose(d, "PopUniteLg", "ft");
    Type(d, "EditNbEntier", "6");
    Type(d, "EditNbDeci", "2");
    d.PushButton1_Action();
    EXPECT_TRUE(ui.log.empty());
    EXPECT_TRUE(d.isHidden());
    EXPECT_EQ(Current(), (Globals{"lbf", "ft", 6, 2}));
    EXPECT_EQ(mine->cCORGu->TitreCol[1], "x [ft]");
    EXPECT_EQ(mine->cFEXTu->TitreCol[2], "Fx [lbf]");
    // The coordinate format follows the new digit counts, 6 integer and 2 decimal.
    EXPECT_EQ(mine->cCORGu->FormatCol[1], Module1::MadeFormatCol(6, 2));
    EXPECT_EQ(Shown(w), mine->cCORGu);
    // The other document keeps its titles and its table on show until its
    // own titles are next rewritten.
    EXPECT_EQ(other->cCORGu->TitreCol[1], "x [mm]");
    EXPECT_EQ(other->cCORGu->FormatCol[1], otherFormat);
    EXPECT_EQ(Shown(o), other->cFEXTu);
}

TEST_F(PreferencesTest, PopupsShowTheUnitsOfADocumentOpenedSince)
{
    ElemFinRef first = Example(TypeCode::PlaneStress);
    Preferences& d = OpenPreferences(MainWindow(first));
    // The shared dialog is opened and cancelled once, so that the later Init runs on an instance
    // that already exists and must show the current units.
    d.PushAnnuler_Action();

    // A document written in ton and m, opened: the units become its own.
    Module1::PrefUniteF = "ton", Module1::PrefUniteLg = "m";
    DocStream s;
    // The document is written while the globals are ton and m, then read back after they are reset
    // to N and mm; reading it sets the globals to the document's units.
    ASSERT_TRUE(Example(TypeCode::PlaneStress)->PutTo(s));
    Module1::PrefUniteF = "N", Module1::PrefUniteLg = "mm";
    ElemFinRef opened = Example(TypeCode::PlaneStress);
    DocStream in(s.Bytes());
    ASSERT_TRUE(opened->GetFrom(in));
    ASSERT_EQ(Module1::PrefUniteF, "ton");

    Preferences& again = OpenPreferences(MainWindow(opened));
    EXPECT_EQ(again.Control<QComboBox>("PopUniteF")->currentText(), "ton");
    EXPECT_EQ(again.Control<QComboBox>("PopUniteLg")->currentText(), "m");
    // OK also stores whatever the popups show, so the units stay ton and m.
    again.PushButton1_Action(); // meant for the amplification only
    EXPECT_EQ(Current(), (Globals{"ton", "m", 8, 3}));
}

TEST_F(PreferencesTest, WindowClosedWhileOpenStoresNothing)
{
    ElemFinRef m = Example(TypeCode::PlaneStress);
    const std::vector<std::uint8_t> before = Document(*m);
    Fenetre1* w = MainWindow(m);
    Preferences& d = OpenPreferences(w);
    d.Control<QCheckBox>("CheckVerif")->setChecked(false);
    Choose(d, "PopUniteF", "Kg");
    // The main window is deleted while the dialog is open; OK then only hides the dialog, and the
    // model bytes and the globals stay as they were.
    delete w;
    d.PushButton1_Action();
    EXPECT_TRUE(d.isHidden());
    EXPECT_EQ(Document(*m), before);
    EXPECT_EQ(Current(), (Globals{"N", "mm", 8, 3}));
}
