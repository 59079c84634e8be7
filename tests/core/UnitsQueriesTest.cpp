/*
 * Tests for SpringModel and its ElemFin base: the defaults a new model holds, the unit factors,
 * bar weight, self-weight loads, the bounding box, displacement and element lookups, Von Mises
 * stress, per-element results, problem titles, and SetColumn on a cArray. Unit choices are read
 * from the globals Module1::PrefUniteLg and Module1::PrefUniteF, so each test sets them before the
 * queries that depend on them. RecordingUi collects beeps and messages, and several tests check
 * that log to tell a silent fallback from a reported error.
 */
#include "SpringModel.h"
#include "support/RecordingUi.h"

#include "core/Module1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The unit preferences are globals shared by every test, so SetUp sets them back to newtons and
// millimetres before iElemFin. It then clears the UI log, so a test sees only what its own calls
// produce.
struct Model : ::testing::Test {
    RecordingUi ui;
    SpringModel m;
    void SetUp() override
    {
        Module1::PrefUniteF = "N";
        Module1::PrefUniteLg = "mm";
        m.iElemFin();
        ui.Clear();
    }
};

TEST_F(Model, NewModelHoldsTheCommonDefaultsAndEveryObject)
{
    EXPECT_FALSE(m.bCalcul);
    EXPECT_FALSE(m.bModif);
    EXPECT_EQ(m.version, 250);
    EXPECT_EQ(m.ampli, 10.0);
    // The six stress thresholds default to 0 through 5, in order.
    const double thresholds[] = {m.contrainte0, m.contrainte1, m.contrainte2,
                                 m.contrainte3, m.contrainte4, m.contrainte5};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(thresholds[i], i);
    for (const Int32 s : {m.PrefVerifData, m.PrefAffNumNoeud, m.PrefAffNumElem, m.PrefAffFext, m.PrefAffReac,
                          m.PrefAffResinit})
        EXPECT_EQ(s, 1);
    // A bare ElemFin, without SpringModel around it, must already own every matrix and table, so a
    // caller can dereference them without a null check.
    ElemFin bare;
    for (const auto* p : {bare.cVKG.get(), bare.cIVK.get(), bare.cUNO.get(), bare.cVKR.get(), bare.cVKE.get(),
                          bare.cBT.get(), bare.cB.get(), bare.cVEE.get()})
        EXPECT_NE(p, nullptr);
    for (const auto* t : {bare.cCORG.get(), bare.cCONEC.get(), bare.cFEXT.get(), bare.cREAC.get(),
                          bare.cResult.get(), bare.cCORGu.get(), bare.cCONECu.get(), bare.cFEXTu.get(),
                          bare.cREACu.get(), bare.cFREPu.get()})
        EXPECT_NE(t, nullptr);
}

TEST_F(Model, UnitFactors)
{
    const std::pair<const char*, double> lengths[] = {{"mm", 1000}, {"cm", 100}, {"dm", 10}, {"m", 1},
                                                      {"in", 39.370079}, {"ft", 1 / 0.3048006}, {"yd", 1 / 0.9144}};
    for (const auto& [unit, factor] : lengths) {
        Module1::PrefUniteLg = unit;
        EXPECT_EQ(m.CoefUniteLong(), factor) << unit;
    }
    const std::pair<const char*, double> forces[] = {{"N", 1}, {"Kg", 9.81}, {"ton", 9810}, {"lbf", 4.4497405}};
    for (const auto& [unit, factor] : forces) {
        Module1::PrefUniteF = unit;
        EXPECT_EQ(m.CoefUniteForce(), factor) << unit;
    }
    EXPECT_EQ(ui.Beeps(), 0);

    // "km" and lowercase "n" match no unit, so unit matching is case-sensitive. Each query then
    // returns 1.0 and beeps once, which gives three beeps for three calls.
    Module1::PrefUniteLg = "km";
    Module1::PrefUniteF = "n";
    EXPECT_EQ(m.CoefUniteLong(), 1.0);
    EXPECT_EQ(m.CoefUniteLong(), 1.0);
    EXPECT_EQ(m.CoefUniteForce(), 1.0);
    EXPECT_EQ(ui.Beeps(), 3);
}

TEST_F(Model, WeightOfABar)
{
    // The weight follows the force factor times the cube of the length factor. In metres,
    // Weight(1, 1) is 9810. In millimetres, the length factor of 1000 cubed divides it by 1e9. In
    // Kg, 9810 / 9.81 gives 1000 per unit, so Weight(2, 1) is 2000.
    Module1::PrefUniteLg = "m";
    EXPECT_EQ(m.Weight(1.0, 2.0 * 0.5), 9810.0);
    Module1::PrefUniteLg = "mm";
    EXPECT_DOUBLE_EQ(m.Weight(1.0, 2.0 * 0.5), 9810.0 / 1e9);
    Module1::PrefUniteF = "Kg";
    Module1::PrefUniteLg = "m";
    EXPECT_DOUBLE_EQ(m.Weight(2.0, 1.0), 2000.0);
}

TEST_F(Model, SelfWeightLoadsTheFirstRowOfANodeOrAppendsOne)
{
    // Columns are node, direction and value. Node 2 already has two rows, so both addPoids(2, 5)
    // calls subtract 5 from the first row only: -1000 - 10 = -1010. Node 3 has no row, so the
    // first call appends {3, 0, -4} and raises NFEXT to 3. The second call then adds to that row,
    // giving -5.
    SpringModel::Fill(*m.cFEXT, 3, 3, {{2, 0, -1000}, {2, 7, 7}});
    m.NFEXT = 2;
    m.addPoids(2, 5);
    m.addPoids(2, 5);
    m.addPoids(3, 4);
    m.addPoids(3, 1);
    ASSERT_EQ(m.NFEXT, 3);
    ASSERT_EQ(m.cFEXT->NbLignes, 3);
    EXPECT_EQ(m.cFEXT->Get(1, 3), -1010.0);
    EXPECT_EQ(m.cFEXT->Get(2, 3), 7.0);
    EXPECT_EQ(m.cFEXT->Get(3, 1), 3.0);
    EXPECT_EQ(m.cFEXT->Get(3, 2), 0.0);
    EXPECT_EQ(m.cFEXT->Get(3, 3), -5.0);
    // FindFext reads the calculation table: the first row of a node counts.
    EXPECT_EQ(m.FindFext(2, 2), -1010.0);
    EXPECT_EQ(m.FindFext(3, 2), -5.0);
    EXPECT_EQ(m.FindFext(1, 2), 0.0);
    EXPECT_EQ(m.cFEXTu->Get(1, 3), 20.0);  // the user's table is untouched
}

TEST_F(Model, BoundingBoxHoldsTheOrigin)
{
    // The scan includes the origin. The x values 100..200 give Xmini 0 rather than 100, and the y
    // values -50..-10 give Ymaxi 0 rather than -10. Z stays at 0.
    SpringModel::Fill(*m.cCORGu, 1, 2, {{100, -50}, {200, -10}, {150, -30}});
    m.SyncCounts();
    m.ScanMinMax();
    EXPECT_EQ((std::vector<double>{m.Xmini, m.Xmaxi, m.Ymini, m.Ymaxi, m.Zmini, m.Zmaxi}),
              (std::vector<double>{0, 200, -50, 0, 0, 0}));
    // With no user nodes, the scan resets every bound to 0, even a stale Xmaxi.
    m.NNTu = 0;
    m.Xmaxi = 9;
    m.ScanMinMax();
    EXPECT_EQ(m.Xmaxi, 0.0);
}

TEST_F(Model, DisplacementsBeyondTheLastCalculationAreZeroAndSilent)
{
    m.CalculSysteme();
    ASSERT_TRUE(m.bCalcul);
    ui.Clear();
    // The user added nodes after the calculation.
    EXPECT_EQ(m.FindDeplacement(4, 1), 0.0);
    EXPECT_EQ(m.FindDeplacement(0, 1), 0.0);
    EXPECT_EQ(m.FindDeplacement(-5, 2), 0.0);
    EXPECT_EQ(m.FindDeplacementU(2, 1), m.FindDeplacement(2, 1));
    EXPECT_EQ(m.FindDeplacementU(9, 1), 0.0);
    EXPECT_TRUE(ui.log.empty());
    // A model never calculated has nothing to show either.
    SpringModel fresh;
    fresh.iElemFin();
    EXPECT_EQ(fresh.FindDeplacement(1, 1), 0.0);
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(Model, FindElementLooksAtTheFirstTwoColumns)
{
    // Only columns 1 and 2 are searched. Node 3 sits in column 3 of row 1, so it is found in row 2
    // instead. Node 7 appears nowhere and gives 0.
    SpringModel::Fill(*m.cCONECu, 2, 4, {{1, 2, 3, 0}, {2, 3, 0, 0}});
    EXPECT_EQ(m.FindElement(2), 1);
    EXPECT_EQ(m.FindElement(3), 2);
    EXPECT_EQ(m.FindElement(7), 0);
}

TEST_F(Model, VonMises)
{
    // A uniaxial -7 gives 7, a pure shear of 2 gives 2·√3, and an equal triaxial state gives 0.
    EXPECT_DOUBLE_EQ(m.VonMises(-7, 0, 0, 0, 0, 0), 7.0);
    EXPECT_DOUBLE_EQ(m.VonMises(0, 0, 0, 2, 0, 0), 2.0 * std::sqrt(3.0));
    EXPECT_DOUBLE_EQ(m.VonMises(1, 1, 1, 0, 0, 0), 0.0);
}

TEST_F(Model, BaseElementResults)
{
    // With NELT 2, elements 3 and 0 leave the buffer untouched. Element 2 zeroes only indices 1 to
    // 8 of the 21.
    m.NELT = 2;
    std::vector<double> r(21, 9.0);
    m.ContElem(3, r.data());
    m.ContElem(0, r.data());
    EXPECT_EQ(r, std::vector<double>(21, 9.0));
    m.ContElem(2, r.data());
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(r[static_cast<std::size_t>(i)], i >= 1 && i <= 8 ? 0.0 : 9.0) << i;

    // The U variants forward the same element number to the overridable DpltElem and EffortElem.
    struct Forwarding : SpringModel {
        Int32 seen = 0;
        void DpltElem(Int32 e, double* x) override { seen = e, x[0] = 1; }
        void EffortElem(Int32 e, double* x) override { seen = -e, x[1] = 2; }
    } f;
    double out[21] = {};
    f.DpltElemU(4, out);
    EXPECT_EQ(f.seen, 4);
    f.EffortElemU(5, out);
    EXPECT_EQ(f.seen, -5);
    EXPECT_EQ(out[0] + out[1], 3.0);
}

TEST_F(Model, BaseTitleByTypeCode)
{
    const std::pair<Int32, const char*> titles[] = {{12, "Bars 2D"},        {13, "Bars 3D"},
                                                    {22, "Beams 2D"},       {23, "Beams 3D"},
                                                    {31, "Plane Stresses"}, {32, "Plane Deformations"}};
    ElemFin base;
    for (const auto& [type, title] : titles) {
        base.TypePb = type;
        base.InitEntete();
        EXPECT_EQ(base.TitrePb, title);
    }
    // Type 41 matches no title. The title read afterwards equals the one type 32 left, and exactly
    // one error message is logged.
    base.TypePb = 41;
    base.InitEntete();
    EXPECT_EQ(base.TitrePb, "Plane Deformations");
    EXPECT_EQ(ui.Messages(), (std::vector<std::string>{"Error unforeseen by the programmer."}));
}

TEST_F(Model, SetColumnWritesOnlyEntriesTheTableHas)
{
    cArray t;
    t.iArray(0, 2);
    // The table has 0 rows and 2 columns, so it has entries 0 to 2. Index 3 and index -1 are
    // ignored.
    SetColumn(t, 0, "Table", "", 30);
    SetColumn(t, 2, "b", "12-######0.000", 80);
    SetColumn(t, 3, "c", "x", 90);
    SetColumn(t, -1, "d", "x", 90);
    EXPECT_EQ(t.TitreCol, (std::vector<std::string>{"Table", "", "b"}));
    EXPECT_EQ(t.FormatCol, (std::vector<std::string>{"", "", "12-######0.000"}));
    EXPECT_EQ(t.largCol, (std::vector<Int32>{30, 0, 80}));
}

} // namespace
