#include "SpringModel.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Messages = std::vector<std::string>;
using Edit = std::function<void(SpringModel&)>;
using Check = bool (ElemFin::*)();

void Nodes(SpringModel& m, std::initializer_list<std::vector<double>> rows, Int32 cols = 2)
{
    SpringModel::Fill(*m.cCORGu, 1, cols, rows);
    m.SyncCounts();
}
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

struct Case {
    const char* name;
    Check check;
    Edit edit;
    Messages messages;
    bool answer;
};

const std::string kDupElem = "There are two elements defined with same nodes.: \r";

const Case kCases[] = {
    {"sound nodes", &ElemFin::VerifNoeud, [](SpringModel&) {}, {}, true},
    {"one node", &ElemFin::VerifNoeud, [](SpringModel& m) { Nodes(m, {{0, 0}}); }, {"You must define two nodes"}, false},
    {"first coinciding pair", &ElemFin::VerifNoeud,
     [](SpringModel& m) { Nodes(m, {{0, 0}, {1, 0}, {0, 0}, {1, 0}}); },
     {"Two nodes have same the co-ordinates.: \r1\r3"}, false},
    {"3-D nodes apart in z", &ElemFin::VerifNoeud,
     [](SpringModel& m) {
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
         Triangle(m);
         Elements(m, {{1, 2, 3}, {2, 3, 1}}, 3);
     },
     {kDupElem + "1\r2"}, false},
    {"triangles in reversed order", &ElemFin::VerifElem,
     [](SpringModel& m) {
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
         m.NDIM = 3;
         Supports(m, {{1, 1, 1, 0}}, 4);
     },
     {"Shortage of blockage of structure following Z"}, false},
    {"two supports on one node", &ElemFin::Verifreac, [](SpringModel& m) { Supports(m, {{3, 1, 1}, {3, 1, 0}}); },
     {"There are two Reactions fixed on a same node: \r1\r2"}, false},
    {"support beyond the nodes", &ElemFin::Verifreac, [](SpringModel& m) { Supports(m, {{1, 1, 1}, {99, 0, 0}}); },
     {"A reaction has an impossible number of node: 2"}, false},
};

TEST(DataChecks, EachFaultShowsItsMessagesAndAnswers)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingUi ui;
        SpringModel m;
        m.iElemFin();
        c.edit(m);
        ui.Clear();
        EXPECT_EQ((m.*c.check)(), c.answer);
        EXPECT_EQ(ui.Messages(), c.messages);
        EXPECT_EQ(ui.Beeps(), static_cast<int>(c.messages.size()));
    }
}

TEST(DataChecks, VerifDataStopsAtTheFirstFailingCheck)
{
    RecordingUi ui;
    SpringModel m;
    m.iElemFin();
    Loads(m, {});                            // only warns
    Supports(m, {{3, 1, 1}, {3, 1, 1}});     // fails
    Elements(m, {{1, 2, 100, 200}, {2, 3, 300, 400}});
    ui.Clear();
    EXPECT_FALSE(m.VerifData());
    EXPECT_EQ(ui.Messages(), (Messages{"You must define one force",
                                       "There are two Reactions fixed on a same node: \r1\r2"}));

    ui.Clear();
    Elements(m, {{1, 1}});
    EXPECT_FALSE(m.VerifData());
    EXPECT_EQ(ui.Messages(), (Messages{"A elem is fixed with a impossible node.: 1"}));
}

} // namespace
