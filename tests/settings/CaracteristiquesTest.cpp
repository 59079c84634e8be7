// The characteristics dialog: the defaults of new plane and plate models,
// the typed texts OK stores, the order of its stores, and the results of
// the last calculation left alone.
#include "SettingsFixture.h"

namespace {

// Adds nothing to SettingsTest; it gives these tests their own suite name.
class CaracteristiquesTest : public SettingsTest {};

// The four material values in the order the cases' expected vectors list them: modulus, ratio,
// section, then density.
std::vector<double> Values(const ElemFin& m) { return {m.Young, m.poisson, m.section, m.Densite}; }

// Reads NbLignes times NbColonnes doubles from Data() onward, so it treats the matrix cells as one
// contiguous block.
std::vector<double> Cells(const matrice& a)
{
    // Both counts are cast to size_t before the multiplication, so the product is not formed in
    // the narrower signed type.
    return {a.Data(), a.Data() + static_cast<std::size_t>(a.NbLignes) * static_cast<std::size_t>(a.NbColonnes)};
}

} // namespace

// OK on untouched texts must hide the dialog, log nothing and leave the model's serialised bytes
// exactly as they were, so the shown defaults read back without rounding.
TEST_F(CaracteristiquesTest, NewModelsShowTheirDefaultsAndOkStoresThemUnchanged)
{
    struct Case {
        const char* kind;
        ElemFinRef model;
        const char* section;
    };
    // The plate starts with thickness 5 and the two plane models with 1; the other three defaults
    // are the same for all three.
    for (const Case& c : {Case{"plane stress", Example(TypeCode::PlaneStress), "1"},
                          Case{"plane strain", Example(TypeCode::PlaneStrain), "1"},
                          Case{"plate", Example(TypeCode::Plate), "5"}}) {
        SCOPED_TRACE(c.kind);
        // Document serialises the model, so a byte comparison catches any value OK rewrote, even
        // one that changed only in its last digit.
        const std::vector<std::uint8_t> before = Document(*c.model);
        Caracteristiques& d = Open<Caracteristiques>(c.model);
        EXPECT_EQ(d.Text("EditYoung"), "200000");
        EXPECT_EQ(d.Text("EditPoisson"), "0.2");
        EXPECT_EQ(d.Text("EditSection"), c.section);
        EXPECT_EQ(d.Text("EditDensite"), "7.8");
        d.PushButton2_Action();
        EXPECT_TRUE(d.isHidden());
        EXPECT_TRUE(ui.log.empty());
        EXPECT_EQ(Document(*c.model), before);
    }
}

// Each case is run under both decimal separators. A comma is accepted as the decimal point, inner
// spaces are skipped, an exponent is refused and an empty text stores 0.
TEST_F(CaracteristiquesTest, TypedTexts)
{
    struct Case {
        const char* field;
        const char* text;
        std::vector<double> stored; // Young, poisson, section, Densite after OK
        bool refused;
    };
    const Case cases[] = {
        {"EditPoisson", "0,3", {200000, 0.3, 1, 7.8}, false},
        {"EditYoung", "200 000", {200000, 0.2, 1, 7.8}, false},
        {"EditYoung", "2e5", {1, 2, 3, 4}, true},
        {"EditDensite", "", {200000, 0.2, 1, 0}, false},
    };
    for (const char separator : {'.', ','}) {
        ui.separator_ = separator;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.field) + " '" + c.text + "' with separator " + separator);
            ElemFinRef m = Example(TypeCode::PlaneStress);
            Caracteristiques& d = Open<Caracteristiques>(m);
            // The dialog has already filled its fields from the model. Overwriting the model
            // afterwards shows which fields OK wrote back: any of 1, 2, 3 or 4 still present was
            // not stored. With "2e5" in the first field all four remain.
            m->Young = 1, m->poisson = 2, m->section = 3, m->Densite = 4; // what a refusal leaves
            Type(d, c.field, QString::fromLatin1(c.text));
            // Clearing the log here means only what OK itself produces is counted.
            ui.Clear();
            d.PushButton2_Action();
            EXPECT_EQ(Values(*m), c.stored);
            EXPECT_EQ(ui.Beeps(), c.refused ? 1 : 0);
            EXPECT_EQ(d.isVisible(), c.refused);
        }
    }
}

// OK stores the fields in order (modulus, ratio, thickness, density) and stops at the first
// refusal. Here the first two are written, "5 mm" is refused and the density keeps 7.8.
TEST_F(CaracteristiquesTest, RefusedThicknessLeavesTheModulusAndRatioStored)
{
    ElemFinRef m = Example(TypeCode::Plate);
    Caracteristiques& d = Open<Caracteristiques>(m);
    Type(d, "EditYoung", "210000");
    Type(d, "EditPoisson", "0.3");
    Type(d, "EditSection", "5 mm");
    Type(d, "EditDensite", "2");
    d.PushButton2_Action();
    // A refusal gives exactly one beep and no message.
    EXPECT_EQ(ui.log, std::vector<std::string>{"beep"});
    EXPECT_EQ(Values(*m), (std::vector<double>{210000, 0.3, 5, 7.8}));
    EXPECT_TRUE(d.isVisible());
    // Cancel does not undo the two values already stored, so reopening shows them. The thickness
    // shows "5" because the model's value was never changed.
    d.PushAnnuler_Action();
    Caracteristiques& again = Open<Caracteristiques>(m);
    EXPECT_EQ(again.Text("EditYoung"), "210000");
    EXPECT_EQ(again.Text("EditPoisson"), "0.3");
    EXPECT_EQ(again.Text("EditSection"), "5");
}

// Changing the material with OK keeps bCalcul set and leaves both result matrices as they were.
TEST_F(CaracteristiquesTest, ResultsOfTheLastCalculationStay)
{
    ElemFinRef m = Example(TypeCode::PlaneStress);
    m->CalculSysteme();
    ASSERT_TRUE(m->bCalcul);
    m->Deplacements();
    // Both snapshots are taken after CalculSysteme and Deplacements, so cUNO and cResult are
    // compared in their state after a complete calculation.
    const std::vector<double> solution = Cells(*m->cUNO);
    const std::vector<double> shown = Cells(*m->cResult);
    Caracteristiques& d = Open<Caracteristiques>(m);
    Type(d, "EditYoung", "100000");
    Type(d, "EditSection", "2");
    d.PushButton2_Action();
    EXPECT_EQ(m->Young, 100000.0);
    EXPECT_TRUE(m->bCalcul);
    EXPECT_EQ(Cells(*m->cUNO), solution);
    EXPECT_EQ(Cells(*m->cResult), shown);
}
