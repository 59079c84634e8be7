/*
 * Tests of the 3-D data view painted onto a recording canvas. Each test builds node, element,
 * support and load tables, makes a truss, frame or plate model from them, and turns every display
 * switch off except the one under test. It then binds a spying view in mode 1 and paints it. The
 * assertions compare the graphics log, or the glyph calls the view recorded, with positions and
 * angles computed independently through the view's own Project and Screen. Glyph angles are
 * checked against the screen direction of a model axis, so a glyph must aim along its projected
 * axis and not along a fixed screen direction.
 */
#include "SceneFixtures.h"

#include "core/Module1.h"
#include "support/RecordingUi.h"

#include <QCoreApplication>

#include <algorithm>

using namespace g3dtest;

namespace {

const double pi = 3.141592654;

// Formats the rounded pixel of node n as "x,y", the form in which a DrawPolygon entry lists its
// corners, so an expected polygon string can be assembled node by node.
std::string NodePixel(cGraphique3D& v, ElemFin& m, Int32 n)
{
    Int32 x = 0, y = 0;
    v.Project(x, y, m.cCORGu->Get(n, 1), m.cCORGu->Get(n, 2), m.cCORGu->Get(n, 3));
    return std::to_string(x) + "," + std::to_string(y);
}

// Zeroes the four data-view switches so each test turns on only what it checks; with all four off,
// the plate test expects no glyph call at all.
void SwitchesOff(ElemFin& m)
{
    m.PrefAffNumNoeud = m.PrefAffNumElem = m.PrefAffReac = m.PrefAffFext = 0;
}

// The screen angle from P towards P + 100 D, both projected without
// rounding: a line projects onto a line, so the glyphs aim the same way.
double AxisAngle(cGraphique3D& v, double X, double Y, double Z, double dX, double dY, double dZ)
{
    ScreenPoint s, d;
    v.Screen(s, X, Y, Z);
    v.Screen(d, X + 100 * dX, Y + 100 * dY, Z + 100 * dZ);
    return Module1::angle(d.x - s.x, d.y - s.y);
}

} // namespace

TEST(DataScene3D, PlateIsOutlinedAlongItsEdges)
{
    Tables t;
    t.nodes = {{0, 0, 0}, {0, 100, 0}, {50, 0, 0}, {50, 100, 0}};
    t.elements = {{1, 2, 3, 4}};
    auto m = Make<FlexPlaque>(t);
    SwitchesOff(*m);
    auto v = Bound<SpyView>(m, 1);
    RecordingGraphics g(600, 400);
    Paint(*v, g);
    const auto polygons = Starting(g.log, "DrawPolygon");
    ASSERT_EQ(polygons.size(), 1u);
    // Nodes 1-2 and 3-4 are the plate's two edges along Y, so the outline must run 1, 2, 4, 3
    // around the rectangle rather than crossing it by the node order 1, 2, 3, 4.
    EXPECT_EQ(polygons[0],
              "DrawPolygon " + NodePixel(*v, *m, 1) + "," + NodePixel(*v, *m, 2) + "," + NodePixel(*v, *m, 4) + "," + NodePixel(*v, *m, 3));
    // Only the black outline and the blue dots.
    EXPECT_EQ(Starting(g.log, "FillOval").size(), 4u);
    EXPECT_TRUE(v->calls.empty());
}

TEST(DataScene3D, SupportGlyphsByTypeAndCodes)
{
    // One support row on node 2 per case: type 13 builds a Barre3D, 23 a Poutre3D and anything
    // else a FlexPlaque; codes are the row after the node number, glyphs the expected call names
    // in order, and axes the model direction of each Appui or Rrot in turn.
    struct Case {
        Int32 type;
        std::vector<double> codes; // the row's columns 2 onwards
        std::vector<std::string> glyphs;
        std::vector<std::array<double, 3>> axes; // aim of each turned glyph, in order
    };
    // Worked cases: a truss row 1,1,1 gives one Rotule; 1,0,0 gives an Appui aimed along -X;
    // 2,-1,0 gives nothing. A full frame row gives a Masse, and its first four codes alone give a
    // Rotule. On the plate, the first code alone gives an Rrot about -X.
    const Case cases[] = {
        {13, {1, 1, 1}, {"Rotule"}, {}},
        {13, {1, 0, 0}, {"Appui"}, {{-1, 0, 0}}},
        {13, {0, 0, 1}, {"Appui"}, {{0, 0, 1}}},
        {13, {1, 1, 0}, {"Appui", "Appui"}, {{-1, 0, 0}, {0, -1, 0}}},
        {13, {2, -1, 0}, {}, {}},
        {23, {1, 1, 1, 1, 1, 1}, {"Masse"}, {}},
        {23, {1, 1, 1, 1, 0, 0}, {"Rotule"}, {}},
        {23, {0, 0, 0, 1, 1, 1}, {"Rrot", "Rrot", "Rrot"}, {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}}},
        {23, {0, 1, 1, 0, 1, 0}, {"Appui", "Appui", "Rrot"}, {{0, -1, 0}, {0, 0, 1}, {0, 1, 0}}},
        {41, {1, 1, 1}, {"Masse"}, {}},
        {41, {1, 0, 0}, {"Rrot"}, {{-1, 0, 0}}},
        {41, {0, 1, 0}, {"Rrot"}, {{0, -1, 0}}},
        {41, {0, 0, 1}, {"Appui"}, {{0, 0, 1}}},
    };
    for (const auto& c : cases) {
        std::shared_ptr<ElemFin> m;
        Tables t;
        // Every row restrains node 2; in the truss and frame, that is the node where both elements
        // meet.
        std::vector<double> row{2};
        row.insert(row.end(), c.codes.begin(), c.codes.end());
        t.supports = {row};
        if (c.type == 13) {
            t.nodes = {{0, 0, 0}, {1000, 200, 300}, {500, 900, 100}};
            t.elements = {{1, 2}, {2, 3}};
            m = Make<Barre3D>(t);
        } else if (c.type == 23) {
            t.nodes = {{0, 0, 0}, {1000, 200, 300}, {500, 900, 100}};
            t.elements = {Member(1, 2), Member(2, 3)};
            m = Make<Poutre3D>(t);
        } else {
            t.nodes = {{0, 0, 0}, {0, 1000, 0}, {800, 0, 0}, {800, 1000, 0}};
            t.elements = {{1, 2, 3, 4}};
            m = Make<FlexPlaque>(t);
        }
        SwitchesOff(*m);
        m->PrefAffReac = 1;
        auto v = Bound<SpyView>(m, 1);
        RecordingGraphics g(600, 400);
        Paint(*v, g);
        const std::vector<std::string> names = CallNames(v->calls);
        const std::string what = "type " + std::to_string(c.type) + " row " + std::to_string(int(row.size()));
        ASSERT_EQ(names, c.glyphs) << what;
        const double X = m->cCORGu->Get(2, 1), Y = m->cCORGu->Get(2, 2), Z = m->cCORGu->Get(2, 3);
        // turned counts only the Appui and Rrot entries, so a Rotule or Masse in glyphs consumes
        // no entry of axes.
        std::size_t turned = 0;
        for (std::size_t k = 0; k < c.glyphs.size(); ++k) {
            if (c.glyphs[k] != "Appui" && c.glyphs[k] != "Rrot")
                continue;
            const auto& d = c.axes[turned++];
            const auto& call = v->calls[k];
            // The angle is the last comma-separated number of the recorded call, and it must match
            // the projected chord of the case's axis from node 2.
            EXPECT_NEAR(std::stod(call.substr(call.rfind(',') + 1)), AxisAngle(*v, X, Y, Z, d[0], d[1], d[2]), 1e-9)
                << what << " glyph " << k;
        }
        // The clamp of a frame turns by the plan angle towards the other end
        // of the first element at the node; the plate's stands at 0.
        if (c.glyphs == std::vector<std::string>{"Masse"}) {
            // Node 2 lies at (1000, 200) in plan and element 1 starts at the origin, hence the
            // plan vector (-1000, -200) for the frame; the plate expects 0.
            EXPECT_NEAR(v->AngleOf("Masse"), c.type == 23 ? Module1::angle(-1000, -200) : 0.0, 1e-9);
        }
    }
}

TEST(DataScene3D, GlyphsAimAlongTheProjectedAxes)
{
    // With the three view angles at 0, model -X is drawn to the left and -Y
    // down the screen; a force along the line of sight points down.
    Tables t;
    // The eye looks down the model's Z axis: a force along Z at the model
    // origin is seen end-on.
    t.nodes = {{0, 0, 0}, {2000, 1000, 0}, {1000, 500, 0}};
    t.elements = {{1, 2}};
    // Node 2 has a roller along X, node 3 one along Y, and node 1 takes a load along Z only.
    t.supports = {{2, 1, 0, 0}, {3, 0, 1, 0}};
    t.loads = {{1, 0, 0, 7}};
    auto m = Make<Barre3D>(t);
    SwitchesOff(*m);
    m->PrefAffReac = m->PrefAffFext = 1;
    auto v = Bound<SpyView>(m, 1);
    v->ROTX = v->ROTY = 0;
    // Recompose must follow the change of angles for the projection to use it.
    v->Recompose();
    RecordingGraphics g(600, 400);
    Paint(*v, g);
    // The X roller at node 2 aims along -X, hence pi (to the left); the Y roller at node 3 aims
    // along -Y, hence pi/2.
    EXPECT_NEAR(v->AngleOf("Appui", 0), pi, 1e-6);
    EXPECT_NEAR(v->AngleOf("Appui", 1), pi / 2, 1e-6);
    EXPECT_NEAR(v->AngleOf("Com"), 1.570796327, 1e-9);
}

TEST(DataScene3D, ArrowShowsTheDirectionNotTheSizeOfTheLoad)
{
    std::vector<std::string> arrows;
    // Three loads at node 3 that differ by six orders of magnitude must give identical Com calls,
    // so the arrow's position and aim do not depend on the size of the load.
    for (double fz : {5.0, 0.001, 5000.0}) {
        Tables t = Portal();
        t.loads = {{3, 0, 0, fz, 0, 0, 0}};
        auto m = Make<Poutre3D>(t);
        SwitchesOff(*m);
        m->PrefAffFext = 1;
        auto v = Bound<SpyView>(m, 1);
        RecordingGraphics g(600, 400);
        Paint(*v, g);
        ASSERT_EQ(v->Named("Com").size(), 1u);
        arrows.push_back(v->Named("Com")[0]);
        const double X = m->cCORGu->Get(3, 1), Y = m->cCORGu->Get(3, 2);
        EXPECT_NEAR(v->AngleOf("Com"), AxisAngle(*v, X, Y, 0, 0, 0, 1), 1e-9);
    }
    EXPECT_EQ(arrows[0], arrows[1]);
    EXPECT_EQ(arrows[0], arrows[2]);
}

TEST(DataScene3D, MomentsAndZeroLoads)
{
    struct Case {
        Int32 type;
        std::vector<double> load;
        std::vector<std::string> glyphs;
    };
    // An all-zero row draws nothing. Each nonzero frame moment adds its own MomX, MomY or MomZ, in
    // that order. On the plate, the first load column alone draws a moment about X and the third a
    // force.
    const Case cases[] = {
        {23, {0, 0, 0, 0, 0, 0}, {}},
        {23, {0, 0, 0, 4, 5, 6}, {"MomX", "MomY", "MomZ"}},
        {13, {1, 0, 0}, {"Com"}},
        {41, {3, 0, 0}, {"MomX"}},   // "Rx [" only
        {41, {0, 0, 9}, {"Com"}},    // "Fz ["
    };
    for (const auto& c : cases) {
        Tables t;
        std::vector<double> row{1};
        row.insert(row.end(), c.load.begin(), c.load.end());
        t.loads = {row};
        std::shared_ptr<ElemFin> m;
        if (c.type == 41) {
            t.nodes = {{0, 0, 0}, {0, 1000, 0}, {800, 0, 0}, {800, 1000, 0}};
            t.elements = {{1, 2, 3, 4}};
            m = Make<FlexPlaque>(t);
        } else {
            t.nodes = {{0, 0, 0}, {1000, 0, 0}};
            t.elements = {c.type == 23 ? Member(1, 2) : std::vector<double>{1, 2}};
            // The Poutre3D pointer is converted to shared_ptr<ElemFin> so that both arms of the
            // conditional share one type.
            m = c.type == 23 ? std::shared_ptr<ElemFin>(Make<Poutre3D>(t)) : Make<Barre3D>(t);
        }
        SwitchesOff(*m);
        m->PrefAffFext = 1;
        auto v = Bound<SpyView>(m, 1);
        RecordingGraphics g(600, 400);
        Paint(*v, g);
        const std::vector<std::string> names = CallNames(v->calls);
        EXPECT_EQ(names, c.glyphs) << "type " << c.type;
    }
}

TEST(DataScene3D, NumbersAndSectionGlyphsAtTheirOffsets)
{
    struct Case {
        const char* what;
        Int32 numNoeud, numElem;
        bool nodeNumbers, elementNumbers;
    };
    // Only the value 1 shows numbers: a switch at 2 leaves them out just as 0 does.
    const Case cases[] = {
        {"both on", 1, 1, true, true},
        {"element switch 2 shows nothing", 1, 2, true, false},
        {"node switch 2 shows nothing", 2, 1, false, true},
        {"both off", 0, 0, false, false},
    };
    for (const auto& c : cases) {
        auto m = Make<Poutre3D>(Portal());
        SwitchesOff(*m);
        m->PrefAffNumNoeud = c.numNoeud;
        m->PrefAffNumElem = c.numElem;
        auto v = Bound<SpyView>(m, 1);
        RecordingGraphics g(600, 400);
        Paint(*v, g);
        std::vector<std::string> want;
        // Each element label stands at the rounded midpoint of its two end pixels, offset by (-10,
        // +10), followed by a Section glyph at that midpoint itself; all element entries come
        // before the node numbers.
        for (Int32 e = 1; e <= 3 && c.elementNumbers; ++e) {
            Int32 x1, y1, x2, y2;
            const Int32 n1 = ToInt32(m->cCONECu->Get(e, 1)), n2 = ToInt32(m->cCONECu->Get(e, 2));
            v->Project(x1, y1, m->cCORGu->Get(n1, 1), m->cCORGu->Get(n1, 2), m->cCORGu->Get(n1, 3));
            v->Project(x2, y2, m->cCORGu->Get(n2, 1), m->cCORGu->Get(n2, 2), m->cCORGu->Get(n2, 3));
            const Int32 cx = ToInt32((x1 + x2) / 2.0), cy = ToInt32((y1 + y2) / 2.0);
            want.push_back(Fmt("Num", {double(cx - 10), double(cy + 10), double(e)}));
            want.push_back(Fmt("Section", {double(e), double(cx), double(cy)}));
        }
        for (Int32 n = 1; n <= 4 && c.nodeNumbers; ++n) {
            Int32 x, y;
            v->Project(x, y, m->cCORGu->Get(n, 1), m->cCORGu->Get(n, 2), m->cCORGu->Get(n, 3));
            // Node numbers stand at the node pixel offset by (+4, -1).
            want.push_back(Fmt("Num", {double(x + 4), double(y - 1), double(n)}));
        }
        // The whole call list is compared, so the order matters and so does the absence of any
        // other glyph.
        EXPECT_EQ(v->calls, want) << c.what;
    }
}

TEST(DataScene3D, DistributedLoadArrowsAtEveryTenthOfTheElement)
{
    Tables t = Portal();
    t.loads.clear();
    // Only element 2 carries a distributed row, with -3 in its Y column.
    t.distributed = {{2, 0, -3, 0}};
    auto m = Make<Poutre3D>(t);
    SwitchesOff(*m);
    m->PrefAffFext = 1;
    auto v = Bound<SpyView>(m, 1);
    RecordingGraphics g(600, 400);
    Paint(*v, g);
    const auto arrows = v->Named("ComRep");
    // Eleven arrows, at k/10 of the element for k = 0..10, so both ends carry one.
    ASSERT_EQ(arrows.size(), 11u);
    Int32 x1, y1, x2, y2;
    // The expected ends are the pixels of (0,3000,0) and (4000,3000,0), taken here as element 2's
    // end nodes.
    v->Project(x1, y1, 0, 3000, 0);
    v->Project(x2, y2, 4000, 3000, 0);
    const double a = AxisAngle(*v, 0, 3000, 0, 0, -1, 0);
    for (int k = 0; k <= 10; ++k) {
        // Each position interpolates the integer end pixels and rounds only once; for example, k =
        // 5 gives the rounded midpoint. Every arrow aims along the projected -Y, the direction of
        // the load.
        const std::string want = Fmt("ComRep", {double(ToInt32(x1 + k * (x2 - x1) / 10.0)),
                                                 double(ToInt32(y1 + k * (y2 - y1) / 10.0)), a});
        EXPECT_EQ(arrows[k], want) << k;
    }
}

TEST(DataScene3D, FrameInMetresAimsAlongTheProjectedZAxis)
{
    // Diagonal of 8 m: the eye is 80 m away, nearer than the 100-unit probes.
    Tables t;
    // Node 1 to node 3 spans sqrt(16 + 16 + 32) = 8, the diagonal given above.
    t.nodes = {{0, 0, 0}, {0, 4, 0}, {4, 4, 5.6568542}, {4, 0, 5.6568542}};
    t.elements = {Member(1, 2), Member(2, 3), Member(3, 4)};
    // Node 1 is restrained along Z only, so its single Appui should follow the Z axis; node 3 is
    // loaded along Z.
    t.supports = {{1, 0, 0, 1, 0, 0, 0}};
    t.loads = {{3, 0, 0, 2, 0, 0, 0}};
    auto m = Make<Poutre3D>(t);
    SwitchesOff(*m);
    m->PrefAffReac = m->PrefAffFext = 1;
    auto v = Bound<SpyView>(m, 1);
    RecordingGraphics g(600, 400);
    Paint(*v, g);
    // The projected +Z direction at a node, from a short step.
    auto zAxis = [&](double X, double Y, double Z) {
        double x0, y0, x1, y1;
        view3d::ProjectExact(*v->cProj, v->XEcran, v->YEcran, X, Y, Z, x0, y0);
        // A 1e-3 step keeps both points at the node, where the eye's nearness bends a 100-unit
        // chord away from the local direction.
        view3d::ProjectExact(*v->cProj, v->XEcran, v->YEcran, X, Y, Z + 1e-3, x1, y1);
        return std::atan2(y1 - y0, x1 - x0);
    };
    // Angles are compared modulo 2 pi, so values a full turn apart count as equal, within 0.05
    // rad.
    auto near = [](double a, double b) { return std::abs(std::remainder(a - b, 2 * pi)) < 0.05; };
    EXPECT_TRUE(near(v->AngleOf("Appui"), zAxis(0, 0, 0))) << v->AngleOf("Appui") << " vs " << zAxis(0, 0, 0);
    EXPECT_TRUE(near(v->AngleOf("Com"), zAxis(4, 4, 5.6568542)));
}

TEST(DataScene3D, ImpossibleTypeCodeIsReportedOnceAfterThePaint)
{
    auto m = Make<Poutre3D>(Portal());
    m->TypePb = 99;
    auto v = Bound<SpyView>(m, 1);
    RecordingUi ui;
    RecordingGraphics g(600, 400);
    v->Event_Paint(g);
    EXPECT_TRUE(ui.Messages().empty()); // never inside the paint
    // The unknown type draws no Masse, yet the outlines still appear.
    EXPECT_TRUE(v->Named("Masse").empty());
    EXPECT_FALSE(Starting(g.log, "DrawPolygon").empty()); // the rest is drawn
    // The message only appears once the event loop runs, and two paints with the loop run after
    // each still yield a single message.
    QCoreApplication::processEvents();
    v->Event_Paint(g);
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Error unforeseen by the programmer."});
}
