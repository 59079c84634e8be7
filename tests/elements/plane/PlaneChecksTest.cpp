// Data checks of the plane models: triangle orientation and area, material,
// deformability.
#include "support/RecordingUi.h"
#include "PlaneTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace planetest;

namespace {

// The message is compared verbatim, with ": " and the 1-based number of the failing element
// appended.
constexpr const char* kNotEnumerate = "The element is not enumerate properly";

// Orientation follows from the cross product of the edges leaving the first node: for nodes 1,3,2
// that is (10,5)×(0,10) = 100 > 0, so it passes, while 1,2,3 gives −100. In the collinear cases
// element 2 has zero area: (0,5) and (0,10), or (1,3)×(2,6) = 6 − 6 = 0.
TEST(PlaneChecks, TrianglesMustRunCounterClockwiseWithArea)
{
    DefaultUnits();
    struct Case {
        const char* what;
        std::vector<std::vector<double>> nodes;
        std::vector<std::vector<double>> elems;
        std::vector<std::string> messages;
    } cases[] = {
        {"example", {{0, 0}, {0, 10}, {10, 5}}, {{1, 3, 2}}, {}},
        {"clockwise", {{0, 0}, {0, 10}, {10, 5}}, {{1, 2, 3}}, {std::string(kNotEnumerate) + ": 1"}},
        {"collinear", {{0, 0}, {0, 10}, {10, 5}, {0, 5}}, {{1, 3, 2}, {1, 4, 2}},
         {std::string(kNotEnumerate) + ": 2"}},
        {"collinear slanted", {{0, 0}, {1, 3}, {10, 5}, {2, 6}}, {{1, 3, 2}, {1, 2, 4}},
         {std::string(kNotEnumerate) + ": 2"}},
    };
    // Both kinds must give the same verdict and the same messages for every case.
    for (Kind k : {Kind::Stress, Kind::Strain}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(Name(k)) + " " + c.what);
            RecordingUi ui;
            const auto m = Make(k);
            Fill(*m->cCORGu, c.nodes, 2);
            m->NNTu = static_cast<Int32>(c.nodes.size());
            Fill(*m->cCONECu, c.elems, 3);
            m->NELTu = static_cast<Int32>(c.elems.size());
            // VerifElem returns true exactly when no message is expected, and each message comes
            // with one beep.
            EXPECT_EQ(m->VerifElem(), c.messages.empty());
            EXPECT_EQ(ui.Messages(), c.messages);
            EXPECT_EQ(ui.Beeps(), static_cast<int>(c.messages.size()));
        }
    }
}

// Stress and strain part ways only for nu of 0.5 or 0.7, which plane stress accepts and plane
// strain refuses. Nu of ±1 or beyond, a zero or negative modulus or thickness, and NaN fail both
// kinds.
TEST(PlaneChecks, MaterialThatMakesTheLawInfiniteIsRefused)
{
    DefaultUnits();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double E, t, nu;
        bool stressOk, strainOk;
    } cases[] = {
        {200000, 1, 0.2, true, true},
        {200000, 1, 0.0, true, true},
        {200000, 1, -0.5, true, true},
        {200000, 1, 0.49, true, true},
        {200000, 1, 0.5, true, false},
        {200000, 1, 0.7, true, false},
        {200000, 1, 1.0, false, false},
        {200000, 1, -1.0, false, false},
        {200000, 1, 1.5, false, false},
        {0, 1, 0.2, false, false},
        {-5, 1, 0.2, false, false},
        {200000, 0, 0.2, false, false},
        {200000, -1, 0.2, false, false},
        {nan, 1, 0.2, false, false},
        {200000, 1, nan, false, false},
    };
    for (Kind k : {Kind::Stress, Kind::Strain}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(Name(k)) + " E=" + std::to_string(c.E) + " t=" + std::to_string(c.t) +
                         " nu=" + std::to_string(c.nu));
            RecordingUi ui;
            const auto m = Make(k);
            m->Young = c.E;
            m->section = c.t;
            m->poisson = c.nu;
            // The verdict expected depends on the kind of model under test.
            const bool ok = k == Kind::Stress ? c.stressOk : c.strainOk;
            EXPECT_EQ(m->VerifCarac(), ok);
            EXPECT_EQ(ui.Messages(), ok ? std::vector<std::string>{}
                                        : std::vector<std::string>{"One of elem characteristic is incorrect."});
            // The calculation stops at the check and keeps no result.
            m->CalculSysteme();
            // The check's verdict carries into bCalcul, so a refused material leaves no
            // calculation behind.
            EXPECT_EQ(m->bCalcul, ok);
        }
    }
}

// 2 NELTu + 1 + blocked >= 2 NNTu; a degree of freedom is blocked by a flag
// of exactly 1 on an existing node, counted once.
TEST(PlaneChecks, DeformabilityCountsBlockedDegreesOfFreedom)
{
    DefaultUnits();
    struct Case {
        const char* what;
        std::vector<std::vector<double>> supports;
        bool ok;
    } cases[] = {
        {"one node fixed", {{1, 1, 1}}, false},
        {"three blocked", {{1, 1, 1}, {2, 1, 0}}, true},
        {"example", {{1, 1, 1}, {2, 1, 1}}, true},
        {"flags not 1", {{1, 1, 1}, {2, 0.5, 0.5}}, false},
        {"flag 2 does not count twice", {{1, 1, 1}, {2, 0, 2}}, false},
        {"same node twice", {{1, 1, 1}, {1, 1, 1}}, false},
        {"node beyond the table", {{1, 1, 1}, {7, 1, 1}}, false},
        {"no support", {}, false},
    };
    // By the counting rule, the fixed node blocks 2 dofs, "three blocked" blocks 3, and a flag of
    // 2 or 0.5 blocks none. So for the model Make builds, 2 blocked dofs fall short and 3 suffice.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingUi ui;
        const auto m = Make(Kind::Stress);
        // Each support row is a node number followed by its x and y flags.
        Fill(*m->cREACu, c.supports, 3);
        m->NREACu = static_cast<Int32>(c.supports.size());
        EXPECT_EQ(m->VerifDDL(), c.ok);
        EXPECT_EQ(ui.Messages(),
                  c.ok ? std::vector<std::string>{} : std::vector<std::string>{"The structure is deformable."});
    }
}

TEST(PlaneChecks, SoundMeshPassesEveryCheckSilently)
{
    DefaultUnits();
    RecordingUi ui;
    for (Kind k : {Kind::Stress, Kind::Strain}) {
        const auto m = Make(k);
        // Every triangle of this mesh is asserted positive before loading, so a failure of
        // VerifData points at the model, not at the mesh.
        const Mesh mesh = Rectangle(12.0, 8.0, 4, 3, true);
        for (const auto& t : mesh.tris)
            ASSERT_GT(mesh.Det(t), 0.0);
        // Node 1 fixed in x and y and node 6 in x block 3 dofs, above the deformability threshold
        // found above.
        Load(*m, mesh, {{5, {1.0, 0.0}}}, {{1, {1, 1}}, {6, {1, 0}}});
        EXPECT_TRUE(m->VerifData());
    }
    // Both kinds together must leave nothing recorded on the interface.
    EXPECT_TRUE(ui.log.empty());
}

} // namespace
