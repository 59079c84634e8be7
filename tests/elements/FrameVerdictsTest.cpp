// Steel frames as a user types them (FrameModels.h): a structure that stands
// is computed in every numbering of its nodes and in millimetres and metres
// alike, with the displacements of an independent solve; a mechanism is
// refused in every numbering and unit, the data checks off.
//
// The expected displacements are those of tests/tools/frame_oracle.py, which
// assembles the same structures on its own and solves them (a closed form
// for the cantilevers, else residuals in extended precision); the smallest
// eigenvalue of each stiffness scaled to a unit diagonal, D^-1/2 K D^-1/2,
// is given beside them.
#include "ElementTestSupport.h"
#include "FrameModels.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace framemodels;

constexpr unsigned kNumberings = 4;  // the user's, then three shuffles

const std::vector<std::string> kRefused = {"Few pivots are too small to solve the system.",
                                           "An error occurred during calculation."};

// The relative error of a solution is bounded by the condition of the
// scaled stiffness, about 1 / λ, times the rounding 1.1e-16 and a modest
// growth of the elimination: 100 × 1.1e-16 / λ, and 1e-9 at least.
double ToleranceOf(double lambda) { return std::max(1e-9, 100.0 * 1.1e-16 / lambda); }

struct Case {
    const char* name;
    std::function<Frame()> make;
    double expected;  // displacement of the watched node, mm
    double lambda;    // smallest eigenvalue of D^-1/2 K D^-1/2

    double Tolerance() const { return ToleranceOf(lambda); }
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string NameOf(const testing::TestParamInfo<Case>& i) { return i.param.name; }

// The model in that unit and numbering, calculated with its data checks
// as given; the watched displacement in mm, and shown(v, dof) that of the
// drawing's node v.
struct Calculated {
    bool computed = false;
    double watched = 0.0;
    std::vector<std::string> messages;
    std::function<double(int v, Int32 dof)> shown;
};

Calculated Calculate(const Frame& f, Unit u, unsigned seed, bool checks)
{
    elemtest::DefaultUnits("N", LengthName(u));
    RecordingUi ui;
    ElemFinRef m = gridmodels::Made(Renumbered(InUnit(f.model, u), seed));
    m->PrefVerifData = checks ? 1 : 0;
    m->CalculSysteme();
    Calculated r{m->bCalcul, 0.0, ui.Messages(), [=, model = f.model](int v, Int32 dof) {
                     return m->FindDeplacementU(NumberOf(model, v, seed), dof) * MillimetresIn(u);
                 }};
    if (r.computed)
        r.watched = r.shown(f.watched.node, f.watched.dof);
    return r;
}

class StandingFrames : public testing::TestWithParam<Case> {
protected:
    void TearDown() override { elemtest::DefaultUnits(); }
};

TEST_P(StandingFrames, ComputedAlikeInEveryNumberingAndUnit)
{
    const Case& c = GetParam();
    const Frame f = c.make();
    for (Unit u : {Unit::mm, Unit::m})
        for (unsigned seed = 0; seed < kNumberings; ++seed) {
            SCOPED_TRACE(LengthName(u) + ", numbering " + std::to_string(seed));
            const Calculated r = Calculate(f, u, seed, true);
            EXPECT_TRUE(r.computed);
            EXPECT_EQ(r.messages, std::vector<std::string>{});
            EXPECT_NEAR(r.watched, c.expected, c.Tolerance() * std::fabs(c.expected));
        }
}

// Closed forms: a cantilever's tip under its point loads P at a (its tip
// load and the nine shares of each member's weight) is Σ P a² (3L - a) / 6EI.
// While the elimination exchanged rows, the cantilevers of 10, 20 and 150,
// the girder and the portal were refused in some numberings in mm.
INSTANTIATE_TEST_SUITE_P(
    Steel, StandingFrames,
    testing::Values(Case{"Cantilever10WithWeight", [] { return Cantilever(10, true); }, -37.5024698082, 2.930e-9},
                    Case{"Cantilever20WithWeight", [] { return Cantilever(20, true); }, -37.5028942378, 1.838e-10},
                    Case{"Cantilever150", [] { return Cantilever(150, false); }, -10.0, 1.017e-9},
                    Case{"GirderHeldByASlenderColumn", SwayGirder, 641.228842228, 5.746e-10},
                    Case{"Gallows", Gallows, -15.4462877228, 3.856e-8},
                    Case{"PortalClampedAtOneFoot", OneFootPortal, -29.6443532982, 3.312e-10},
                    Case{"SpaceBracket", SpaceBracket, -21.8033936903, 1.930e-8}),
    NameOf);

// The cantilever of 1,000 members under self-weight (30,000 equations of
// 0.56 to 1.1 mm sub-elements) lies at the edge of double precision: its
// scaled smallest eigenvalue is under 1e-16 (the oracle's comes out as
// round-off, -1.2e-17). Either verdict may stand, the same in every
// numbering and unit; a result shown is the oracle's to 1 %.
TEST(StandingFramesAtTheEdge, Cantilever1000WithWeightHasOneVerdict)
{
    const Frame f = Cantilever(1000, true);
    std::vector<bool> computed;
    for (Unit u : {Unit::mm, Unit::m})
        for (unsigned seed = 0; seed < kNumberings; ++seed) {
            SCOPED_TRACE(LengthName(u) + ", numbering " + std::to_string(seed));
            const Calculated r = Calculate(f, u, seed, true);
            computed.push_back(r.computed);
            if (r.computed)
                EXPECT_NEAR(r.watched, -37.5030356577, 0.01 * 37.5030356577);
            else
                EXPECT_EQ(r.messages, kRefused);
        }
    EXPECT_EQ(computed, std::vector<bool>(computed.size(), computed.front()));
    elemtest::DefaultUnits();
}

class Mechanisms : public testing::TestWithParam<Case> {
protected:
    void TearDown() override { elemtest::DefaultUnits(); }
};

TEST_P(Mechanisms, RefusedInEveryNumberingAndUnit)
{
    const Frame f = GetParam().make();
    for (Unit u : {Unit::mm, Unit::m})
        for (unsigned seed = 0; seed < kNumberings; ++seed) {
            SCOPED_TRACE(LengthName(u) + ", numbering " + std::to_string(seed));
            const Calculated r = Calculate(f, u, seed, false);
            EXPECT_FALSE(r.computed);
            EXPECT_EQ(r.messages, kRefused);
        }
}

// The oracle's smallest eigenvalues of mechanisms are round-off (exactly 0
// where a degree of freedom has nothing at all).
INSTANTIATE_TEST_SUITE_P(Steel, Mechanisms,
                         testing::Values(Case{"PortalOnTwoRollers", PortalOnRollers, 0.0, 2.5e-16},
                                         Case{"LongPortalOnTwoRollers", LongPortalOnRollers, 0.0, -6.3e-17},
                                         Case{"SpaceBracketOnRollers", SpaceBracketOnRollers, 0.0, -4.4e-16},
                                         Case{"NodeBetweenCollinearBars", CollinearBars, 0.0, 0.0},
                                         Case{"FlatNetLoadedAcross", FlatNet, 0.0, 0.0}),
                         NameOf);

// The portal 4 km wide on rollers loaded down at the top of its HEA 340 post:
// the load does no work on the slide along x, so the rule on the solution
// cannot see it, and the slide's own pivot is judged only where the slide
// ends at the HEA 340's foot; where it ends at the round bar's, far softer,
// the round-off left there passes unjudged. Refused in some numberings,
// computed in others. Either way no wrong number: a result shown is the
// equilibrium of the portal held against the slide (frame_oracle.py), up to a
// slide. The post shortens by FL/EA = 1000 × 2e6 / (210000 × 13350) mm and
// the portal turns about its right foot, which moves the post's top sideways
// from its foot by half that. The tolerance is that of the portal held at its
// left foot along x, whose scaled smallest eigenvalue is 1.17e-11.
TEST(MechanismsTheLoadDoesNotMove, LongPortalLoadedDownIsRefusedOrShowsItsEquilibrium)
{
    const Frame f = LongPortalLoadedDown();
    const double shortening = 1000.0 * 2.0e6 / (kE * 13350.0);  // 0.713393971821 mm
    const double tolerance = ToleranceOf(1.17e-11) * shortening;
    const int foot = 0, top = f.watched.node;
    for (Unit u : {Unit::mm, Unit::m})
        for (unsigned seed = 0; seed < 4 * kNumberings; ++seed) {
            SCOPED_TRACE(LengthName(u) + ", numbering " + std::to_string(seed));
            const Calculated r = Calculate(f, u, seed, false);
            if (!r.computed) {
                EXPECT_EQ(r.messages, kRefused);
                continue;
            }
            EXPECT_EQ(r.messages, std::vector<std::string>{});
            EXPECT_NEAR(r.watched, -shortening, tolerance);
            EXPECT_NEAR(r.shown(top, 1) - r.shown(foot, 1), -shortening / 2, tolerance);
        }
    elemtest::DefaultUnits();
}

} // namespace
