// The plate data checks, run through the whole check chain on the example
// structure with one fault brought in at a time.
#include "PlateTestSupport.h"

#include <functional>

using namespace platetest;

namespace {

struct CheckCase {
    const char* name;
    std::function<void(FlexPlaque&)> change;
    std::vector<std::string> messages;  // none: the data pass
};

// Sets the three coordinates of node n. When n is past the last row, exactly one row is appended,
// so n may be at most NbLignes + 1. NNTu only grows: for example, Node(m, 5, 0, 100) on the
// four-node example adds row 5 and sets NNTu to 5, while moving node 4 leaves NNTu at 4.
void Node(FlexPlaque& m, Int32 n, double x, double y, double z = 0.0)
{
    if (n > m.cCORGu->NbLignes)
        m.cCORGu->AddLigne(m.cCORGu->NbLignes + 1);
    m.cCORGu->Put(n, 1, x);
    m.cCORGu->Put(n, 2, y);
    m.cCORGu->Put(n, 3, z);
    m.NNTu = std::max(m.NNTu, n);
}

// Replaces the whole connectivity table with four-node rows and makes NELTu match their count, so
// elements of the example beyond these rows are gone.
void Elements(FlexPlaque& m, const std::vector<Row>& rows)
{
    Fill(*m.cCONECu, rows, 4);
    m.NELTu = static_cast<Int32>(rows.size());
}

// Each row is a node number followed by the three blocking flags of that node; the table and
// NREACu are replaced together.
void Supports(FlexPlaque& m, const std::vector<Row>& rows)
{
    Fill(*m.cREACu, rows, 4);
    m.NREACu = static_cast<Int32>(rows.size());
}

// Builds a two-number message with each number after a carriage return, while One appends its
// single number after ": ". Messages are compared verbatim, so this layout must match what the
// checks emit.
std::string Two(const std::string& text, int a, int b)
{
    return text + ": \r" + std::to_string(a) + "\r" + std::to_string(b);
}

std::string One(const std::string& text, int n) { return text + ": " + std::to_string(n); }

// Message texts shared by several cases, kept character for character as the checks produce them.
const std::string kEnum = "The element is not enumerate properly";
const std::string kSame = "There are two elements defined with same nodes.";
const std::string kImpossible = "A elem is fixed with a impossible node.";
const std::string kCarac = "One of elem characteristic is incorrect.";

// Every change is applied to the example model: nodes (0,0), (0,100), (50,0), (50,100) at z = 0,
// element 1 2 3 4, and nodes 1 and 3 fully held. The expected list gives each message in the order
// it is reported.
const CheckCase kCases[] = {
    {"Example", [](FlexPlaque&) {}, {}},
    {"ThreeNodes", [](FlexPlaque& m) { m.NNTu = 3; }, {"You must define four nodes"}},
    {"LastNodeOffPlane", [](FlexPlaque& m) { Node(m, 4, 50, 100, 1e-12); }, {"The z coordinate must be null"}},
    {"CoincidentNodes", [](FlexPlaque& m) { Node(m, 5, 0, 100); }, {Two("Two nodes have same the co-ordinates.", 2, 5)}},
    {"ThreeCoincidentNodes",
     [](FlexPlaque& m) {
         // Nodes 1, 2 and 3 now share the origin, yet only the first coincident pair, 1 and 2, is
         // expected in the message.
         Node(m, 2, 0, 0);
         Node(m, 3, 0, 0);
     },
     {Two("Two nodes have same the co-ordinates.", 1, 2)}},
    {"NoElement", [](FlexPlaque& m) { m.NELTu = 0; }, {"You must define one elem"}},
    {"NodeZero", [](FlexPlaque& m) { Elements(m, {{1, 2, 0, 4}}); }, {One(kImpossible, 1)}},
    {"NodeBeyondTable", [](FlexPlaque& m) { Elements(m, {{1, 2, 3, 4}, {1, 2, 3, 5}}); }, {One(kImpossible, 2)}},
    {"NodeTwiceInElement", [](FlexPlaque& m) { Elements(m, {{1, 2, 3, 3}}); }, {One(kImpossible, 1)}},
    {"SameElementTwice", [](FlexPlaque& m) { Elements(m, {{1, 2, 3, 4}, {1, 2, 3, 4}}); }, {Two(kSame, 1, 2)}},
    {"SameNodesMirrored", [](FlexPlaque& m) { Elements(m, {{1, 2, 3, 4}, {3, 4, 1, 2}}); }, {Two(kSame, 1, 2)}},
    {"ThreeEqualRectangles", [](FlexPlaque& m) { Elements(m, {{1, 2, 3, 4}, {3, 4, 1, 2}, {1, 2, 3, 4}}); },
     {Two(kSame, 2, 3)}},
    {"Node2BelowNode1HidesRepetition", [](FlexPlaque& m) { Elements(m, {{1, 2, 3, 4}, {2, 1, 4, 3}}); },
     {One(kEnum, 2)}},
    {"MirroredAlongXPasses", [](FlexPlaque& m) { Elements(m, {{3, 4, 1, 2}}); }, {}},
    {"Node4BelowNode3", [](FlexPlaque& m) { Node(m, 4, 50, -100); }, {One(kEnum, 1)}},
    {"Node4SlightlyOff", [](FlexPlaque& m) { Node(m, 4, 50, 100 + 1e-9); }, {One(kEnum, 1)}},
    {"SkewedCorner", [](FlexPlaque& m) { Node(m, 3, 50, 10); }, {One(kEnum, 1)}},
    {"BadShapeAndRepetition",
     [](FlexPlaque& m) {
         // Two independent faults are present: the shape of element 1 is reported first, and the
         // repeated element is still reported after it.
         Node(m, 4, 50, -100);
         Elements(m, {{1, 2, 3, 4}, {1, 2, 3, 4}});
     },
     {One(kEnum, 1), Two(kSame, 1, 2)}},
    {"NoSupport", [](FlexPlaque& m) { m.NREACu = 0; }, {"You must define one reaction"}},
    {"RotationsOnlyBlocked", [](FlexPlaque& m) { Supports(m, {{1, 1, 1, 0}, {3, 1, 1, 0}}); },
     {"Shortage of blockage of structure following Z"}},
    {"DeflectionFlagNotOne", [](FlexPlaque& m) { Supports(m, {{1, 1, 1, 2}, {3, 1, 1, 2}}); },
     {"Shortage of blockage of structure following Z"}},
    {"SupportRows1And3OnOneNode", [](FlexPlaque& m) { Supports(m, {{1, 1, 1, 1}, {3, 1, 1, 1}, {1, 0, 0, 1}}); },
     {Two("There are two Reactions fixed on a same node", 1, 3)}},
    {"RepeatedAndImpossibleSupport", [](FlexPlaque& m) { Supports(m, {{1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}}); },
     {Two("There are two Reactions fixed on a same node", 1, 2), One("A reaction has an impossible number of node", 3)}},
    {"ImpossibleSupportFirst", [](FlexPlaque& m) { Supports(m, {{0, 1, 1, 1}, {3, 1, 1, 1}, {3, 1, 1, 1}}); },
     {One("A reaction has an impossible number of node", 1)}},
    {"OneClampedNodeIsEnough", [](FlexPlaque& m) { Supports(m, {{1, 1, 1, 1}}); }, {}},
    {"TwoDeflectionsOnly", [](FlexPlaque& m) { Supports(m, {{1, 0, 0, 1}, {3, 0, 0, 1}}); },
     {"The structure is deformable."}},
    {"YoungZero", [](FlexPlaque& m) { m.Young = 0.0; }, {kCarac}},
    {"ThicknessNegative", [](FlexPlaque& m) { m.section = -5.0; }, {kCarac}},
    {"PoissonOne", [](FlexPlaque& m) { m.poisson = 1.0; }, {kCarac}},
    {"PoissonBelowMinusOne", [](FlexPlaque& m) { m.poisson = -1.2; }, {kCarac}},
    {"YoungNotANumber", [](FlexPlaque& m) { m.Young = std::nan(""); }, {kCarac}},
    {"PoissonNegativeAllowed", [](FlexPlaque& m) { m.poisson = -0.99; }, {}},
};

class PlateChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(PlateChecks, FirstFaultIsReported)
{
    // Units are reset before the model is made, and ui collects every message and beep raised by
    // the checks.
    DefaultUnits();
    RecordingUi ui;
    auto m = Make();
    GetParam().change(*m);
    // The user tables are captured after the change but before the checks, so the last expectation
    // proves that VerifData reads them without editing them.
    const auto before = std::make_tuple(Table(*m->cCORGu), Table(*m->cCONECu), Table(*m->cREACu));
    const bool ok = m->VerifData();
    EXPECT_EQ(ui.Messages(), GetParam().messages);
    // Each expected message must come with exactly one beep.
    EXPECT_EQ(ui.Beeps(), static_cast<int>(GetParam().messages.size()));
    // VerifData returns true exactly when no message is expected.
    EXPECT_EQ(ok, GetParam().messages.empty());
    EXPECT_EQ(std::make_tuple(Table(*m->cCORGu), Table(*m->cCONECu), Table(*m->cREACu)), before);
}

// Test names come from the case names, so these must be unique and contain only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PlateChecks, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
