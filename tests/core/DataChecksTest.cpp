/*
 * Tests the data checks of ElemFin on a SpringModel. Each case starts from the model iElemFin sets
 * up and edits some of its tables. It then compares the check's answer, the messages RecordingUi
 * recorded, and one beep per message. VerifData is shown running checks in order and stopping at
 * the first failure. Random tables then compare the hashing checks with the pair-scan oracles, and
 * FindEqualPairs with a direct scan over all pairs i < j.
 */
#include "PairScanOracle.h"
#include "SpringModel.h"
#include "core/EqualPairs.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using Messages = std::vector<std::string>;
using Edit = std::function<void(SpringModel&)>;
using Check = bool (ElemFin::*)();

// Replaces the node table with these rows. Like every helper here, it ends with SyncCounts so the
// model's counts follow the edited table. The second argument of Fill is the same kind number
// DocBuilder gives each table: 1 nodes, 2 elements, 3 point loads, 4 supports, 5 distributed
// loads.
void Nodes(SpringModel& m, std::initializer_list<std::vector<double>> rows, Int32 cols = 2)
{
    SpringModel::Fill(*m.cCORGu, 1, cols, rows);
    m.SyncCounts();
}
// NNEL is set before the fill, because it tells the element check how many leading columns are
// node numbers. The element table stays 4 columns wide whatever NNEL is.
void Elements(SpringModel& m, std::initializer_list<std::vector<double>> rows, Int32 nnel = 2)
{
    m.NNEL = nnel;
    SpringModel::Fill(*m.cCONECu, 2, 4, rows);
    m.SyncCounts();
}
void Loads(SpringModel& m, std::initializer_list<std::vector<double>> rows)
{
    SpringModel::Fill(*m.cFEXTu, 3, 3, rows);
    m.SyncCounts();
}
void Freps(SpringModel& m, std::initializer_list<std::vector<double>> rows)
{
    SpringModel::Fill(*m.cFREPu, 5, 3, rows);
    m.SyncCounts();
}
void Supports(SpringModel& m, std::initializer_list<std::vector<double>> rows, Int32 cols = 3)
{
    SpringModel::Fill(*m.cREACu, 4, cols, rows);
    m.SyncCounts();
}
// Three nodes of a triangle numbered anticlockwise as 1, 2, 3.
void Triangle(SpringModel& m) { Nodes(m, {{0, 0}, {1, 0}, {0, 1}}); }

// One check run: the ElemFin member to call, the edit to the default model, the messages expected
// in order, and the answer expected.
struct Case {
    const char* name;
    Check check;
    Edit edit;
    Messages messages;
    bool answer;
};

// The duplicate message's prefix. A pair message adds "\r" and the two row numbers, so rows 1 and
// 2 give kDupElem + "1\r2".
const std::string kDupElem = "There are two elements defined with same nodes.: \r";

// Cases to note. "no load at all" answers true although it shows a message, so it only warns. With
// rows 1-2, 2-1, 1-2 and no faulty row, the last pair, 2 and 3, is reported. Once a faulty row
// exists, the first pair, 1 and 2, is reported before the faulty row. In "x flags cancel" the X
// flags 1 and -1 add up to 0, so nothing is blocked in X.
const Case kCases[] = {
    {"sound nodes", &ElemFin::VerifNoeud, [](SpringModel&) {}, {}, true},
    {"one node", &ElemFin::VerifNoeud, [](SpringModel& m) { Nodes(m, {{0, 0}}); }, {"You must define two nodes"}, false},
    {"first coinciding pair", &ElemFin::VerifNoeud,
     [](SpringModel& m) { Nodes(m, {{0, 0}, {1, 0}, {0, 0}, {1, 0}}); },
     {"Two nodes have same the co-ordinates.: \r1\r3"}, false},
    {"3-D nodes apart in z", &ElemFin::VerifNoeud,
     [](SpringModel& m) {
         // With NDIM 3 the third column counts, so z = 0 and z = 1 keep the two nodes apart. The
         // next case leaves NDIM at 2 and finds them equal.
         m.NDIM = 3;
         Nodes(m, {{0, 0, 0}, {0, 0, 1}}, 3);
     },
     {}, true},
    {"2-D nodes ignore a third column", &ElemFin::VerifNoeud,
     [](SpringModel& m) { Nodes(m, {{0, 0, 0}, {0, 0, 1}}, 3); },
     {"Two nodes have same the co-ordinates.: \r1\r2"}, false},

    {"sound elements", &ElemFin::VerifElem, [](SpringModel&) {}, {}, true},
    {"no element", &ElemFin::VerifElem, [](SpringModel& m) { Elements(m, {}); }, {"You must define one elem"}, false},
    {"bar on one node", &ElemFin::VerifElem, [](SpringModel& m) { Elements(m, {{1, 1}}); },
     {"A elem is fixed with a impossible node.: 1"}, false},
    {"bar beyond the nodes", &ElemFin::VerifElem, [](SpringModel& m) { Elements(m, {{1, 4}}); },
     {"A elem is fixed with a impossible node.: 1"}, false},
    {"bars 1-2 and 2-1", &ElemFin::VerifElem, [](SpringModel& m) { Elements(m, {{1, 2}, {2, 1}}); },
     {kDupElem + "1\r2"}, false},
    {"last pair when no element is faulty", &ElemFin::VerifElem,
     [](SpringModel& m) { Elements(m, {{1, 2}, {2, 1}, {1, 2}}); }, {kDupElem + "2\r3"}, false},
    {"first pair and last faulty element", &ElemFin::VerifElem,
     [](SpringModel& m) { Elements(m, {{1, 2}, {2, 1}, {1, 2}, {1, 9}}); },
     {kDupElem + "1\r2", "A elem is fixed with a impossible node.: 4"}, false},
    {"triangles in turned order", &ElemFin::VerifElem,
     [](SpringModel& m) {
         // The same triangle with its nodes turned, 2-3-1, is still anticlockwise and is found
         // equal to element 1 only as a duplicate.
         Triangle(m);
         Elements(m, {{1, 2, 3}, {2, 3, 1}}, 3);
     },
     {kDupElem + "1\r2"}, false},
    {"triangles in reversed order", &ElemFin::VerifElem,
     [](SpringModel& m) {
         // Reversed to 3-2-1, element 2 turns clockwise. Its numbering message comes before the
         // duplicate message.
         Triangle(m);
         Elements(m, {{1, 2, 3}, {3, 2, 1}}, 3);
     },
     {"The element is not enumerate properly: 2", kDupElem + "1\r2"}, false},
    {"clockwise triangle alone", &ElemFin::VerifElem,
     [](SpringModel& m) {
         Triangle(m);
         Elements(m, {{1, 3, 2}}, 3);
     },
     {"The element is not enumerate properly: 1"}, false},
    {"flat triangle", &ElemFin::VerifElem,
     [](SpringModel& m) { Elements(m, {{1, 2, 3}}, 3); }, {}, true},
    {"triangle with a repeated node", &ElemFin::VerifElem,
     [](SpringModel& m) {
         // A node repeated within one element is reported as an impossible node, not as a
         // duplicate element.
         Triangle(m);
         Elements(m, {{1, 2, 3}, {1, 2, 2}}, 3);
     },
     {"A elem is fixed with a impossible node.: 2"}, false},
    {"four nodes per element", &ElemFin::VerifElem,
     [](SpringModel& m) { Elements(m, {{1, 2, 3, 1}, {1, 2, 3, 2}}, 4); },
     {"Error unforeseen by the programmer."}, false},

    {"sound point loads", &ElemFin::VerifFext, [](SpringModel&) {}, {}, true},
    {"no load at all", &ElemFin::VerifFext, [](SpringModel& m) { Loads(m, {}); }, {"You must define one force"},
     true},
    {"distributed loads only", &ElemFin::VerifFext,
     [](SpringModel& m) {
         Loads(m, {});
         Freps(m, {{1, 0, -1}});
     },
     {}, true},
    {"two loads on one node", &ElemFin::VerifFext, [](SpringModel& m) { Loads(m, {{2, 0, 0}, {3, 0, 0}, {3, 0, 0}}); },
     {"There are two point loads fixed on the same node.: \r2\r3"}, false},
    {"faulty row stops the pair pass", &ElemFin::VerifFext,
     [](SpringModel& m) {
         // Five nodes make node 3 valid and leave 99 out of range. Rows 2 and 3 share node 3, yet
         // only the faulty row 4 is reported.
         Nodes(m, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
         Loads(m, {{2, 0, 0}, {3, 0, 0}, {3, 0, 0}, {99, 0, 0}});
     },
     {"A point load has a impossible node number.: 4"}, false},

    {"no distributed load", &ElemFin::VerifFrep, [](SpringModel&) {}, {}, true},
    {"two distributed loads on one element", &ElemFin::VerifFrep,
     [](SpringModel& m) { Freps(m, {{1, 0, 0}, {1, 0, 0}}); },
     {"There are two repartee forces fixed on the same elem.: \r1\r2"}, false},
    {"distributed load beyond the elements", &ElemFin::VerifFrep, [](SpringModel& m) { Freps(m, {{5, 0, 0}}); },
     {"A repartee force has a impossible elem number.: 1"}, false},

    {"sound supports", &ElemFin::Verifreac, [](SpringModel&) {}, {}, true},
    {"no support", &ElemFin::Verifreac, [](SpringModel& m) { Supports(m, {}); }, {"You must define one reaction"},
     false},
    {"x and y blocked at different nodes", &ElemFin::Verifreac,
     [](SpringModel& m) { Supports(m, {{1, 1, 0}, {3, 0, 1}}); }, {}, true},
    {"nothing blocked in x", &ElemFin::Verifreac, [](SpringModel& m) { Supports(m, {{1, 0, 1}}); },
     {"Shortage of blockage of structure following X"}, false},
    {"x flags cancel", &ElemFin::Verifreac, [](SpringModel& m) { Supports(m, {{1, 1, 1}, {3, -1, 0}}); },
     {"Shortage of blockage of structure following X"}, false},
    {"nothing blocked in y", &ElemFin::Verifreac, [](SpringModel& m) { Supports(m, {{1, 1, 0}}); },
     {"Shortage of blockage of structure following Y"}, false},
    {"nothing blocked in z", &ElemFin::Verifreac,
     [](SpringModel& m) {
         // The third support flag is the Z block, read only when NDIM is 3. The table then has 4
         // columns.
         m.NDIM = 3;
         Supports(m, {{1, 1, 1, 0}}, 4);
     },
     {"Shortage of blockage of structure following Z"}, false},
    {"two supports on one node", &ElemFin::Verifreac, [](SpringModel& m) { Supports(m, {{3, 1, 1}, {3, 1, 0}}); },
     {"There are two Reactions fixed on a same node: \r1\r2"}, false},
    {"support beyond the nodes", &ElemFin::Verifreac, [](SpringModel& m) { Supports(m, {{1, 1, 1}, {99, 0, 0}}); },
     {"A reaction has an impossible number of node: 2"}, false},
};

// UI output from iElemFin and from the edit is dropped by Clear, so only the check's own messages
// are compared.
TEST(DataChecks, EachFaultShowsItsMessagesAndAnswers)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingUi ui;
        SpringModel m;
        m.iElemFin();
        c.edit(m);
        ui.Clear();
        // Calls the chosen check through its member pointer on this case's model.
        EXPECT_EQ((m.*c.check)(), c.answer);
        EXPECT_EQ(ui.Messages(), c.messages);
        EXPECT_EQ(ui.Beeps(), static_cast<int>(c.messages.size()));
    }
}

// The load table is emptied, which only warns, and the supports repeat node 3, which fails. The
// elements are sound: their third and fourth columns are not node numbers, because NNEL is 2.
TEST(DataChecks, VerifDataStopsAtTheFirstFailingCheck)
{
    RecordingUi ui;
    SpringModel m;
    m.iElemFin();
    Loads(m, {});                            // only warns
    Supports(m, {{3, 1, 1}, {3, 1, 1}});     // fails
    Elements(m, {{1, 2, 100, 200}, {2, 3, 300, 400}});
    ui.Clear();
    // The element check raised nothing, the load warning is shown and the check goes on, and the
    // support failure ends VerifData.
    EXPECT_FALSE(m.VerifData());
    EXPECT_EQ(ui.Messages(), (Messages{"You must define one force",
                                       "There are two Reactions fixed on a same node: \r1\r2"}));

    // Elements are checked before loads and supports. Once element 1 is faulty, none of the later
    // messages appear, although the load and support tables are unchanged.
    ui.Clear();
    Elements(m, {{1, 1}});
    EXPECT_FALSE(m.VerifData());
    EXPECT_EQ(ui.Messages(), (Messages{"A elem is fixed with a impossible node.: 1"}));
}

// ---- The hashing checks against the pair scans they replace ----

void FillRows(cArray& t, const std::vector<std::vector<double>>& rows, Int32 cols)
{
    // Resizes the table to the given rows and columns and fills it 1-based. Cells past a row's
    // length are left as iArray leaves them.
    t.iArray(static_cast<Int32>(rows.size()), cols);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            t.Put(static_cast<Int32>(r + 1), static_cast<Int32>(c + 1), rows[r][c]);
}

// Builds a pair message as the checks do. For example, text "X" with dupI 1 and dupJ 3 gives "X:
// \r1\r3".
std::string Pair(const std::string& text, const oracle::Verdict& v)
{
    return text + ": \r" + std::to_string(v.dupI) + "\r" + std::to_string(v.dupJ);
}
std::string Row(const std::string& text, Int32 r) { return text + ": " + std::to_string(r); }

// The pair message comes before the faulty row message, the order the checks use, as in "first
// pair and last faulty element". The result is empty when the oracle finds neither.
Messages Expected(const oracle::Verdict& v, const std::string& pair, const std::string& row)
{
    Messages m;
    if (v.dupI != 0)
        m.push_back(Pair(pair, v));
    if (v.faulty != 0)
        m.push_back(Row(row, v.faulty));
    return m;
}

// Drops the numbering messages, which the element oracle does not model. Only duplicate and faulty
// row messages are compared.
Messages WithoutNumbering(const Messages& all)
{
    Messages kept;
    for (const auto& m : all)
        if (m.rfind("The element is not enumerate properly", 0) != 0)
            kept.push_back(m);
    return kept;
}

// Small tables drawn with many repeats and numbers out of range, so that
// every order of faults and pairs occurs; 4 nodes, numbers 0..5.
TEST(DataChecks, HashingChecksEqualThePairScans)
{
    // A fixed seed makes every round repeatable, and the traced round number finds a failing one
    // again.
    std::mt19937 rng(22);
    const auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE(round);
        RecordingUi ui;
        SpringModel m;
        m.iElemFin();
        Nodes(m, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        const Int32 nnel = draw(1, 3);
        const int count = draw(2, 9);
        std::vector<std::array<Int32, 3>> elems;
        std::vector<std::vector<double>> elemRows;
        std::vector<Int32> items;
        std::vector<std::vector<double>> itemRows;
        for (int r = 0; r < count; ++r) {
            std::array<Int32, 3> e{0, 0, 0};
            std::vector<double> row;
            for (Int32 c = 0; c < nnel; ++c) {
                // About one draw in eleven takes a number from 0 to 5. That can fall outside nodes
                // 1 to 4 and make the row faulty. The other draws stay valid.
                e[static_cast<std::size_t>(c)] = draw(0, 10) == 0 ? draw(0, 5) : draw(1, 4);
                row.push_back(e[static_cast<std::size_t>(c)]);
            }
            elems.push_back(e);
            elemRows.push_back(row);
            // One row number per item. About one draw in thirteen takes a number from 0 to 6,
            // which may be out of range.
            items.push_back(draw(0, 12) == 0 ? draw(0, 6) : draw(1, 4));
            itemRows.push_back({double(items.back()), 0, 0});
        }
        m.NNEL = nnel;
        // The element table is always 4 columns wide. Columns past nnel stay 0 and are not node
        // numbers.
        FillRows(*m.cCONECu, elemRows, 4);
        m.SyncCounts();
        ui.Clear();
        m.VerifElem();
        EXPECT_EQ(WithoutNumbering(ui.Messages()),
                  Expected(oracle::Elements(elems, nnel, 4), "There are two elements defined with same nodes.",
                           "A elem is fixed with a impossible node."));

        // The same item rows serve as point loads, distributed loads and supports. Distributed
        // loads are checked against the element count NELTu, the others against the 4 nodes.
        FillRows(*m.cFEXTu, itemRows, 3);
        FillRows(*m.cFREPu, itemRows, 3);
        FillRows(*m.cREACu, itemRows, 3);
        m.SyncCounts();
        ui.Clear();
        m.VerifFext();
        EXPECT_EQ(ui.Messages(), Expected(oracle::Rows(items, 4, false), "There are two point loads fixed on the same node.",
                                          "A point load has a impossible node number."));
        ui.Clear();
        m.VerifFrep();
        EXPECT_EQ(ui.Messages(), Expected(oracle::Rows(items, m.NELTu, true),
                                          "There are two repartee forces fixed on the same elem.",
                                          "A repartee force has a impossible elem number."));
        ui.Clear();
        // Only the support rows' duplicate and range checks run here, not the blocking checks of
        // Verifreac.
        m.VerifReacRows();
        EXPECT_EQ(ui.Messages(), Expected(oracle::Rows(items, 4, false), "There are two Reactions fixed on a same node",
                                          "A reaction has an impossible number of node"));

        // Coordinates among 0, -0, 1 and NaN: -0 equals 0, NaN equals nothing.
        const double values[] = {0.0, -0.0, 1.0, std::numeric_limits<double>::quiet_NaN()};
        // Among 0, -0 and 1, a repeated coordinate pair is likely in so few rows. NaN rows give
        // the oracle cases that never match.
        std::vector<std::array<double, 2>> xy;
        std::vector<std::vector<double>> xyRows;
        for (int r = 0; r < count; ++r) {
            xy.push_back({values[draw(0, 3)], values[draw(0, 3)]});
            xyRows.push_back({xy.back()[0], xy.back()[1]});
        }
        FillRows(*m.cCORGu, xyRows, 2);
        m.SyncCounts();
        ui.Clear();
        m.VerifNoeud();
        // The node check reports only a coinciding pair, so the faulty row text is left empty.
        EXPECT_EQ(ui.Messages(), Expected(oracle::Nodes(xy), "Two nodes have same the co-ordinates.", ""));
    }
}

// Tables larger than a probe's run, of few distinct keys or of many: the
// first and the last pair are those of the scan by i, then by j. Coordinates
// among 0, -0 and 1 (-0 equals 0), rows marked apart equal nothing.
TEST(DataChecks, EqualPairsAreThoseOfTheScan)
{
    // Sizes run from 1 to 2500 rows and from 2 to 5000 distinct draws. Few distinct draws make
    // long runs of equal keys.
    std::mt19937 rng(5);
    for (const int rows : {1, 2, 17, 300, 2500})
        for (const int distinct : {2, 40, 5000}) {
            SCOPED_TRACE(std::to_string(rows) + " rows, " + std::to_string(distinct) + " keys");
            // y is the sum of two picks from 0, -0 and 1, so different draws can give equal keys.
            // For example, draw 1 (x 0, y -0 + 0 = 0) equals draw 0 with y 0 + 0. Under ==, -0 and
            // 0 are also equal.
            const double values[] = {0.0, -0.0, 1.0};
            std::uniform_int_distribution<int> draw(0, distinct - 1), value(0, 2), one(0, 9);
            std::vector<std::array<double, 2>> keys;
            std::vector<bool> apart;
            for (int r = 0; r < rows; ++r) {
                const int k = draw(rng);
                keys.push_back({double(k / 3), values[k % 3] + values[value(rng)]});
                apart.push_back(one(rng) == 0);
            }
            // The reference: scanning i, then j > i, the first equal pair found is kept as first,
            // and each later one overwrites last. Row numbers are 1-based.
            EqualPairs scan;
            for (int i = 0; i < rows; ++i)
                for (int j = i + 1; j < rows; ++j)
                    if (!apart[i] && !apart[j] && keys[i] == keys[j]) {
                        // firstI stays 0 until a pair is found, because real row numbers start at
                        // 1.
                        if (scan.firstI == 0)
                            scan = {i + 1, j + 1, 0, 0};
                        scan.lastI = i + 1;
                        scan.lastJ = j + 1;
                    }
            // The hashing search must give the same four numbers as the scan.
            const EqualPairs p = FindEqualPairs(keys, apart);
            EXPECT_EQ((std::array<Int32, 4>{p.firstI, p.firstJ, p.lastI, p.lastJ}),
                      (std::array<Int32, 4>{scan.firstI, scan.firstJ, scan.lastI, scan.lastJ}));
        }
}

} // namespace
