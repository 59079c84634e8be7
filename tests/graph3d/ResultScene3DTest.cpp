/*
 * Tests of the 3-D results view (mode 2) on solved truss, frame and plate models, painted through
 * a spying view or the plain view onto a recording canvas. They check the beam, label, section and
 * load-arrow calls of the refined portal from LoadedPortal. There, element 2's column 12 of the
 * user connection table holds the negated first of the ten calculation elements its beam became.
 * Further tests check that rows added after the calculation are skipped and that a failed
 * calculation falls back to grey. Band and Spread rebuild the five-band colour rule, so each
 * element's expected colour follows from its stress; the last test checks the node dot sizes.
 */
#include "SceneFixtures.h"

#include "support/RecordingUi.h"

#include <algorithm>
#include <set>

using namespace g3dtest;

namespace {

void SwitchesOff(ElemFin& m)
{
    // Also zeroes PrefAffResinit, which the plate test turns back on to get its outline drawn
    // under the result.
    m.PrefAffNumNoeud = m.PrefAffNumElem = m.PrefAffReac = m.PrefAffFext = m.PrefAffResinit = 0;
}

// The portal with its beam carrying a distributed load: the beam is refined.
Tables LoadedPortal()
{
    Tables t = Portal();
    t.distributed = {{2, 0, -2, 1}};
    return t;
}

// The five bands of the stress scale, written out.
std::string Band(const ElemFin& m, double v)
{
    // Each threshold is an inclusive upper bound: v equal to contrainte1 still gets the first
    // colour, and the negated comparison also sends a NaN to the first band.
    if (!(v > m.contrainte1))
        return "ForeColor 130,84,209";
    if (!(v > m.contrainte2))
        return "ForeColor 22,33,204";
    if (!(v > m.contrainte3))
        return "ForeColor 0,255,0";
    if (!(v > m.contrainte4))
        return "ForeColor 255,234,22";
    return "ForeColor 255,0,0";
}

// Thresholds between the sorted values, so that the bands differ.
void Spread(ElemFin& m, std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    double* c[4] = {&m.contrainte1, &m.contrainte2, &m.contrainte3, &m.contrainte4};
    for (int k = 0; k < 4; ++k) {
        // Thresholds take the sorted values at index (k+1)n/5, clamped to the last. For example, 3
        // values give indices 0, 1, 1, 2. Each is lowered by a relative 1e-9, so a nonzero value
        // at that index lies just above its threshold and falls in the next band.
        const std::size_t i = std::min(v.size() - 1, (k + 1) * v.size() / 5);
        *c[k] = v[i] - 1e-9 * std::abs(v[i]);
    }
}

} // namespace

TEST(ResultScene3D, UserBeamsGoThroughTheirCalculationElements)
{
    auto m = Solve<Poutre3D>(LoadedPortal());
    SwitchesOff(*m);
    auto v = Bound<SpyView>(m, 2);
    v->stubBeams = true;
    RecordingGraphics g(600, 400);
    Paint(*v, g);
    // Negating element 2's column 12 gives the first calculation element of the refined beam,
    // which must be positive.
    const Int32 f = -ToInt32(m->cCONECu->Get(2, 12));
    ASSERT_GT(f, 0);
    // Elements 1 and 3 are not refined and each gives one Poutre call with its column-12 entry and
    // user number. The beam gives ten calls on consecutive calculation elements, carrying user
    // number 2 only on the sixth (i = 5) and 0 on the others.
    std::vector<std::string> want{Fmt("Poutre", {m->cCONECu->Get(1, 12), 1})};
    for (Int32 i = 0; i <= 9; ++i)
        want.push_back(Fmt("Poutre", {double(f + i), i == 5 ? 2.0 : 0.0}));
    want.push_back(Fmt("Poutre", {m->cCONECu->Get(3, 12), 3}));
    EXPECT_EQ(v->Named("Poutre"), want);
}

TEST(ResultScene3D, DeformedBeamsCarryLabelAndSectionGlyphOfEachCalculationElement)
{
    auto m = Solve<Poutre3D>(LoadedPortal());
    SwitchesOff(*m);
    m->PrefAffNumElem = 1;
    auto v = Bound<SpyView>(m, 2);
    RecordingGraphics g(600, 400);
    Paint(*v, g);
    // One glyph per calculation element, each oriented by its own nodes.
    std::set<double> glyphs;
    for (const auto& s : v->Named("Section"))
        glyphs.insert(std::stod(s.substr(8)));
    EXPECT_EQ(static_cast<Int32>(glyphs.size()), m->NELT);
    EXPECT_EQ(static_cast<Int32>(v->Named("Section").size()), m->NELT);
    // The three user numbers, each beside its (sixth) middle sample.
    const auto labels = v->Named("Num");
    ASSERT_EQ(labels.size(), 3u);
    // The middle label, the beam's, ends in its user number 2.
    EXPECT_EQ(labels[1].substr(labels[1].rfind(',')), ",2");
    // Ten strokes per curve.
    EXPECT_EQ(static_cast<Int32>(Starting(g.log, "DrawLine").size()), 10 * m->NELT + 3 * m->NELT);
}

TEST(ResultScene3D, DistributedLoadArrowsOnTheDisplacedNodes)
{
    auto m = Solve<Poutre3D>(LoadedPortal());
    SwitchesOff(*m);
    m->PrefAffFext = 1;
    // Emptying the point-load table leaves the distributed row as the only source of arrows.
    m->cFEXTu->iArray(0, 7);
    m->NFEXTu = 0;
    auto v = Bound<SpyView>(m, 2);
    RecordingGraphics g(600, 400);
    Paint(*v, g);
    const Int32 f = -ToInt32(m->cCONECu->Get(2, 12));
    const auto arrows = v->Named("ComRep");
    ASSERT_EQ(arrows.size(), 11u);
    for (Int32 i = 0; i <= 10; ++i) {
        // Arrow i stands on the first node of calculation element f+i; the eleventh stands on the
        // second node of the last one, f+9.
        const Int32 n = ToInt32(i < 10 ? m->cCONEC->Get(f + i, 1) : m->cCONEC->Get(f + 9, 2));
        Int32 x, y;
        // Expected positions use the calculation model's coordinates plus ampli times each
        // displacement, that is, the drawn deformed shape.
        v->Project(x, y, m->cCORG->Get(n, 1) + m->ampli * m->FindDeplacement(n, 1),
                   m->cCORG->Get(n, 2) + m->ampli * m->FindDeplacement(n, 2),
                   m->cCORG->Get(n, 3) + m->ampli * m->FindDeplacement(n, 3));
        const auto& a = arrows[i];
        // Only the position is compared, because everything from the last comma, the angle, is cut
        // off.
        EXPECT_EQ(a.substr(0, a.rfind(',')), Fmt("ComRep", {double(x), double(y)})) << i;
    }
}

TEST(ResultScene3D, RowsTheLastCalculationDoesNotKnowAreLeftOut)
{
    // A frame member and a load row added after the calculation.
    auto m = Solve<Poutre3D>(LoadedPortal());
    SwitchesOff(*m);
    m->PrefAffFext = 1;
    // Element 4 copies member 1-3's eleven columns, and NELTu counts it, but the solved model
    // never saw it.
    m->cCONECu->AddLigne(4);
    for (Int32 j = 1; j <= 11; ++j)
        m->cCONECu->Put(4, j, Member(1, 3)[j - 1]);
    m->NELTu = 4;
    m->cFREPu->AddLigne(2);
    m->cFREPu->Put(2, 1, 1);
    m->cFREPu->Put(2, 3, -5);
    m->NFREPu = 2;
    auto v = Bound<SpyView>(m, 2);
    v->stubBeams = true;
    RecordingGraphics g(600, 400);
    Paint(*v, g);
    EXPECT_EQ(v->Named("Poutre").size(), 12u); // 1 + 10 + 1: nothing for element 4
    EXPECT_EQ(v->Named("ComRep").size(), 11u); // the refined beam's row only

    // A bar added to the truss after its calculation.
    auto truss = std::make_shared<Barre3D>();
    truss->iElemFin();
    truss->CalculSysteme();
    ASSERT_TRUE(truss->bCalcul);
    SwitchesOff(*truss);
    truss->cCONECu->AddLigne(4);
    truss->cCONECu->Put(4, 1, 1);
    truss->cCONECu->Put(4, 2, 2);
    truss->NELTu = 4;
    auto tv = Bound<SpyView>(truss, 2);
    RecordingGraphics tg(600, 400);
    Paint(*tv, tg);
    // Still three outlines, so the bar added as element 4 draws none.
    EXPECT_EQ(Starting(tg.log, "DrawPolygon").size(), 3u);
}

TEST(ResultScene3D, FailedCalculationShowsTheGreyStructureOnly)
{
    auto m = Solve<Poutre3D>(LoadedPortal());
    m->bCalcul = false;
    m->PrefAffResinit = 0;
    auto v = Bound<SpyView>(m, 2);
    RecordingGraphics g(600, 400);
    Paint(*v, g);
    // With bCalcul false nothing takes a stress colour. Every ForeColor is the same grey, and only
    // the three outlines and four node dots are drawn, with no beams or glyphs.
    for (const auto& c : Starting(g.log, "ForeColor"))
        EXPECT_EQ(c, "ForeColor 190,190,190");
    EXPECT_EQ(Starting(g.log, "DrawPolygon").size(), 3u);
    EXPECT_EQ(Starting(g.log, "FillOval").size(), 4u);
    EXPECT_TRUE(v->Named("Poutre").empty());
    EXPECT_TRUE(v->Named("Appui").empty() && v->Named("Masse").empty() && v->Named("Com").empty());
}

TEST(ResultScene3D, PlateWithoutDeflectionLiesOnItsGreyOutline)
{
    auto m = std::make_shared<FlexPlaque>();
    m->iElemFin();
    m->CalculSysteme();
    ASSERT_TRUE(m->bCalcul);
    // Rotations stay, deflections go.
    for (Int32 n = 1; n <= m->NNT; ++n) {
        // Row (n-1)*3+3 of cIVK is node n's third degree of freedom. A number k >= 1 locates it in
        // cUNO, and zeroing that entry removes the deflection.
        const Int32 k = ToInt32(m->cIVK->Get((n - 1) * 3 + 3, 1));
        if (k >= 1)
            m->cUNO->Put(k, 1, 0.0);
    }
    // A large amplification would make any leftover deflection visible.
    m->ampli = 1e4;
    SwitchesOff(*m);
    m->PrefAffResinit = 1;
    auto v = Bound<SpyView>(m, 2);
    RecordingGraphics g(600, 400);
    Paint(*v, g);
    const auto polygons = Starting(g.log, "DrawPolygon");
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0], polygons[1]);
    ASSERT_EQ(Starting(g.log, "FillPolygon").size(), 1u);
    // substr(4) drops "Draw" and "Fill", so the fill must cover exactly the corners of the
    // outline.
    EXPECT_EQ(Starting(g.log, "FillPolygon")[0].substr(4), polygons[1].substr(4));
}

TEST(ResultScene3D, ExampleModelsColouredAsTheirStressTablesWithoutABeep)
{
    struct Case {
        const char* what;
        std::shared_ptr<ElemFin> model;
        Int32 misesColumn; // of the stress table; 1 = |normal stress|
    };
    auto frame = Solve<Poutre3D>(Portal());
    auto truss = std::make_shared<Barre3D>();
    truss->iElemFin();
    auto plate = std::make_shared<FlexPlaque>();
    plate->iElemFin();
    for (auto& m : {std::shared_ptr<ElemFin>(truss), std::shared_ptr<ElemFin>(plate)}) {
        m->CalculSysteme();
        ASSERT_TRUE(m->bCalcul);
    }
    const Case cases[] = {{"truss", truss, 1}, {"frame", frame, 5}, {"plate", plate, 4}};
    for (const auto& c : cases) {
        ElemFin& m = *c.model;
        m.Contraintes();
        std::vector<double> vm;
        // Each user element's expected value is the absolute value of the chosen column; Spread
        // then places thresholds so these values fall into different bands.
        for (Int32 e = 1; e <= m.NELTu; ++e)
            vm.push_back(std::abs(m.cResult->Get(e, c.misesColumn)));
        Spread(m, vm);
        SwitchesOff(m);
        RecordingUi ui;
        auto v = Bound<cGraphique3D>(c.model, 2);
        RecordingGraphics g(600, 400);
        Paint(*v, g);
        std::vector<std::string> colours;
        for (const auto& l : g.log)
            if (l.rfind("ForeColor", 0) == 0 && l != "ForeColor 0,0,0")
                colours.push_back(l);
        ASSERT_GE(colours.size(), vm.size()) << c.what;
        for (std::size_t e = 0; e < vm.size(); ++e)
            EXPECT_EQ(colours[e], Band(m, vm[e])) << c.what << " element " << e + 1;
        EXPECT_EQ(ui.Beeps(), 0) << c.what;
    }
}

TEST(ResultScene3D, RefinedFramesPaintWithoutABeep)
{
    Tables weight = Portal();
    weight.gravity = 1.0;
    // Both the distributed load and gravity give a refined portal, which must paint in either mode
    // without a beep or a message.
    for (const Tables& t : {LoadedPortal(), weight}) {
        auto m = Solve<Poutre3D>(t);
        RecordingUi ui;
        for (Int32 mode : {1, 2}) {
            auto v = Bound<SpyView>(m, mode);
            RecordingGraphics g(600, 400);
            Paint(*v, g);
        }
        EXPECT_EQ(ui.Beeps(), 0);
        EXPECT_TRUE(ui.Messages().empty());
    }
}

// The node dots of the results view are no larger than a third of the
// shortest element edge on the screen, from 2 to 6 pixels: 6 at the default
// fit of the examples, smaller on a dense mesh.
TEST(ResultScene3D, NodeDotsLeaveRoomForTheElementColours)
{
    RecordingUi ui;
    auto dotSizes = [](const RecordingGraphics& g) {
        std::set<std::string> sizes;
        for (const std::string& l : Starting(g.log, "FillOval"))
            sizes.insert(l.substr(l.find(',', l.find(',') + 1) + 1));
        return sizes;
    };
    // The examples in the graph window's canvas as it first opens.
    for (const Int32 code : {TypeCode::Truss3D, TypeCode::Frame3D, TypeCode::Plate}) {
        SCOPED_TRACE(code);
        std::shared_ptr<ElemFin> m = code == TypeCode::Truss3D  ? std::shared_ptr<ElemFin>(std::make_shared<Barre3D>())
                                     : code == TypeCode::Frame3D ? std::shared_ptr<ElemFin>(std::make_shared<Poutre3D>())
                                                                 : std::make_shared<FlexPlaque>();
        m->iElemFin();
        m->CalculSysteme();
        ASSERT_TRUE(m->bCalcul);
        auto v = Bound<cGraphique3D>(m, 2, 411, 380);
        RecordingGraphics g(411, 380);
        Paint(*v, g);
        EXPECT_EQ(dotSizes(g), std::set<std::string>{"6,6"});
    }
    // A plate of 30 x 20 cells of 10, seen at scales that make the shortest
    // projected edge e pixels.
    Tables t;
    // Nodes are numbered column by column, 21 per column of constant i; for example, node(1,0) =
    // 22, and the loaded corner node(30,20) = 651.
    const auto node = [](int i, int j) { return double(1 + j + 21 * i); };
    for (int i = 0; i <= 30; ++i)
        for (int j = 0; j <= 20; ++j)
            t.nodes.push_back({10.0 * i, 10.0 * j, 0});
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 20; ++j)
            t.elements.push_back({node(i, j), node(i, j + 1), node(i + 1, j), node(i + 1, j + 1)});
    for (int j = 0; j <= 20; ++j)
        t.supports.push_back({node(0, j), 1, 1, 1});
    t.loads = {{node(30, 20), 0, 0, 100}};
    auto plate = Solve<FlexPlaque>(t);
    plate->ampli = 0.0;
    auto v = Bound<cGraphique3D>(plate, 2);
    // Scans every horizontal and vertical cell edge on the screen, skipping a pair whenever Screen
    // fails for either point.
    auto shortest = [&] {
        double e = 1e300;
        for (int i = 0; i <= 30; ++i)
            for (int j = 0; j <= 20; ++j)
                for (const auto& [di, dj] : {std::pair{1, 0}, {0, 1}}) {
                    ScreenPoint p, q;
                    if (i + di <= 30 && j + dj <= 20 && v->Screen(p, 10.0 * i, 10.0 * j, 0) &&
                        v->Screen(q, 10.0 * (i + di), 10.0 * (j + dj), 0))
                        e = std::min(e, std::hypot(q.x - p.x, q.y - p.y));
                }
        return e;
    };
    const double fit = v->echX, fitEdge = shortest();
    // Worked sizes: 4.5/3 = 1.5 is raised to 2, 13.5/3 = 4.5 and 16.5/3 = 5.5 drop to 4 and 5, and
    // 40/3 is capped at 6.
    const std::pair<double, const char*> edges[] = {{4.5, "2,2"}, {13.5, "4,4"}, {16.5, "5,5"}, {40, "6,6"}};
    for (const auto& [e, size] : edges) {
        SCOPED_TRACE(e);
        // Scaling echX by e / fitEdge is taken to bring the shortest edge to e pixels; ASSERT_NEAR
        // checks this within 0.2.
        v->echX = fit * e / fitEdge;
        v->Recompose();
        ASSERT_NEAR(shortest(), e, 0.2);
        RecordingGraphics g(600, 400);
        Paint(*v, g);
        EXPECT_EQ(dotSizes(g), std::set<std::string>{size});
    }
}
