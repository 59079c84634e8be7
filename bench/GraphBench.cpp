// One full redraw of a graph view per iteration, into a 1,000 x 800 image
// through the Graphics, as a paint draws it: the data and results views of a
// 2-D truss lattice of 10,000 bars (5,050 nodes, pinned along the left edge,
// loaded along the right one) and of a plane stress plate of 10,000
// triangles (5,151 nodes, the same edges), with the numbers off and with
// every display switch on. The results views follow each model's own
// calculation. The 3-D views: the data and results views of a space frame of
// 10,440 members and of a plate of 10,000 elements (Graph3DModels.h), their
// results on a stored solution.
//
// Each figure in the table is the least of five repetitions (the machine may
// be shared). The floor of each view ("Replay/..."): the drawing calls the view makes,
// captured once by the recording Graphics, replayed straight onto the same
// image through the same Qt graphics, without the model or the view. A view
// should come within 1.5 x its floor; a data view with the numbers off under
// 30 ms. The table at the end gives every ratio.
//
// To add a view (the 3-D one, say): add a Scene to Scenes() with a factory of
// its canvas, bound to the model in the given mode.
#include "core/Module1.h"
#include "core/TableBuild.h"
#include "elements/plane/ContPlane.h"
#include "elements/truss/Barre2D.h"
#include "graph/cGraphique2D.h"
#include "graph3d/cGraphique3D.h"
#include "Graph3DModels.h"
#include "platform/QtGraphics.h"
#include "platform/RecordingGraphics.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1000, kHeight = 800;
// The machine is shared: each figure is the least of a few repetitions.
constexpr int kRepetitions = 5;

using Rows = std::vector<std::vector<double>>;

// Nodes column by column (short columns keep the stiffness banded), each
// column of ny nodes 1,000 apart.
int Node(int i, int j, int ny) { return 1 + j + i * ny; }

Rows Grid(int nx, int ny)
{
    Rows nodes;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j)
            nodes.push_back({1000.0 * i, 1000.0 * j});
    return nodes;
}

// Left edge pinned, right edge loaded down and to the right.
void Edges(int nx, int ny, Rows& loads, Rows& supports)
{
    for (int j = 0; j < ny; ++j) {
        supports.push_back({double(Node(0, j, ny)), 1, 1});
        loads.push_back({double(Node(nx - 1, j, ny)), 100, -1000});
    }
}

// Statically determinate, two bars for each node right of the pinned edge:
// the bar from its left neighbour, and a diagonal from the node above that
// (a vertical from below for the top node), so each column is held by the
// one before it.
std::shared_ptr<ElemFin> TrussLattice()
{
    const int nx = 101, ny = 50;
    Rows bars, loads, supports;
    const auto bar = [&](int a, int b) { bars.push_back({double(a), double(b), 210000, 100, 0}); };
    for (int i = 0; i + 1 < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            bar(Node(i, j, ny), Node(i + 1, j, ny));
            if (j + 1 < ny)
                bar(Node(i, j + 1, ny), Node(i + 1, j, ny));
            else
                bar(Node(i + 1, j - 1, ny), Node(i + 1, j, ny));
        }
    Edges(nx, ny, loads, supports);
    return ModelFromRows<Barre2D>({Grid(nx, ny), bars, loads, supports});
}

std::shared_ptr<ElemFin> PlanePlate()
{
    const int nx = 101, ny = 51;
    Rows triangles, loads, supports;
    for (int i = 0; i + 1 < nx; ++i)
        for (int j = 0; j + 1 < ny; ++j) {
            const double a = Node(i, j, ny), b = Node(i + 1, j, ny), c = Node(i + 1, j + 1, ny), d = Node(i, j + 1, ny);
            triangles.push_back({a, b, c});
            triangles.push_back({a, c, d});
        }
    Edges(nx, ny, loads, supports);
    return ModelFromRows<ContPlane>({Grid(nx, ny), triangles, loads, supports});
}

// The model calculated once; its system matrix, which no view reads, is let go.
std::shared_ptr<ElemFin> Calculated(std::shared_ptr<ElemFin> m)
{
    m->CalculSysteme();
    if (!m->bCalcul)
        std::fprintf(stderr, "calculation failed\n");
    m->cVKG->imatrice(1, 1);
    return m;
}

struct Scene {
    std::string name; // "DataView/Truss10k/NumbersOff", ...
    std::function<std::shared_ptr<ElemFin>()> model;
    Int32 mode;
    bool numbers;
    std::function<std::unique_ptr<cGraphique>(std::shared_ptr<ElemFin>, Int32)> view;
};

std::unique_ptr<cGraphique> View2D(std::shared_ptr<ElemFin> m, Int32 mode)
{
    auto v = std::make_unique<cGraphique2D>();
    v->resize(kWidth, kHeight);
    v->iGraphique2D(std::move(m), mode);
    return v;
}

std::unique_ptr<cGraphique> View3D(std::shared_ptr<ElemFin> m, Int32 mode)
{
    auto v = std::make_unique<cGraphique3D>();
    v->resize(kWidth, kHeight);
    v->iGraphique3D(std::move(m), mode);
    return v;
}

std::shared_ptr<ElemFin> Solved(std::shared_ptr<ElemFin> m)
{
    bench3d::StoreSolution(*m);
    return m;
}

// Each model is made (and calculated) once, when a benchmark first needs it.
std::shared_ptr<ElemFin> Cached(const std::string& key, const std::function<std::shared_ptr<ElemFin>()>& make)
{
    static std::map<std::string, std::shared_ptr<ElemFin>> models;
    auto& m = models[key];
    if (!m)
        m = make();
    return m;
}

std::vector<Scene> Scenes()
{
    std::vector<Scene> out;
    struct Family {
        const char* name;
        std::function<std::shared_ptr<ElemFin>()> make;
        std::function<std::shared_ptr<ElemFin>(std::shared_ptr<ElemFin>)> results;
        std::function<std::unique_ptr<cGraphique>(std::shared_ptr<ElemFin>, Int32)> view;
    };
    const Family families[] = {
        {"Truss10k", TrussLattice, Calculated, View2D},
        {"Plane10k", PlanePlate, Calculated, View2D},
        {"Frame3D10k", bench3d::Lattice, Solved, View3D},
        {"Plate3D10k", bench3d::Plate, Solved, View3D},
    };
    for (const Family& f : families) {
        for (Int32 mode : {1, 2}) {
            const std::string key = std::string(f.name) + (mode == 2 ? "/calculated" : "");
            auto model = [key, make = f.make, results = f.results, mode] {
                return Cached(key, [&] { return mode == 2 ? results(make()) : make(); });
            };
            for (bool numbers : {false, true})
                out.push_back({std::string(mode == 1 ? "DataView/" : "ResultView/") + f.name +
                                   (numbers ? "/AllOn" : "/NumbersOff"),
                               model, mode, numbers, f.view});
        }
    }
    return out;
}

void SetSwitches(ElemFin& m, bool numbers)
{
    m.PrefAffNumNoeud = m.PrefAffNumElem = numbers ? 1 : 0;
    m.PrefAffReac = m.PrefAffFext = m.PrefAffResinit = 1;
}

// ---- The drawing calls of a view, captured once and replayed ----

struct Op {
    std::string kind;
    std::vector<Int32> args;
    std::string text;
};

std::vector<Int32> Numbers(const std::string& s)
{
    std::vector<Int32> v;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty())
            v.push_back(std::stoi(item));
    return v;
}

std::vector<Op> Capture(cGraphique& view)
{
    RecordingGraphics rec(kWidth, kHeight);
    view.DrawScene(rec);
    std::vector<Op> ops;
    for (const std::string& line : rec.Draws()) {
        const auto space = line.find(' ');
        Op op{line.substr(0, space), {}, {}};
        std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (op.kind == "DrawString") {
            const auto close = rest.rfind('"');
            op.text = rest.substr(1, close - 1);
            rest = rest.substr(close + 2);
            rest = rest.substr(0, rest.find(' '));
        }
        op.args = Numbers(rest);
        ops.push_back(std::move(op));
    }
    return ops;
}

void Replay(Graphics& g, const std::vector<Op>& ops)
{
    for (const Op& op : ops) {
        const auto& a = op.args;
        if (op.kind == "ForeColor")
            g.ForeColor(RGB(a[0], a[1], a[2]));
        else if (op.kind == "PenWidth")
            g.PenWidth(a[0]);
        else if (op.kind == "PenHeight")
            g.PenHeight(a[0]);
        else if (op.kind == "DrawLine")
            g.DrawLine(a[0], a[1], a[2], a[3]);
        else if (op.kind == "DrawOval")
            g.DrawOval(a[0], a[1], a[2], a[3]);
        else if (op.kind == "FillOval")
            g.FillOval(a[0], a[1], a[2], a[3]);
        else if (op.kind == "DrawRect")
            g.DrawRect(a[0], a[1], a[2], a[3]);
        else if (op.kind == "FillRect")
            g.FillRect(a[0], a[1], a[2], a[3]);
        else if (op.kind == "DrawPolygon")
            g.DrawPolygon(a);
        else if (op.kind == "FillPolygon")
            g.FillPolygon(a);
        else if (op.kind == "DrawString")
            g.DrawString(op.text, a[0], a[1]);
    }
}

// One paint: erase, then draw, as the canvas does.
template <class Draw>
void PaintInto(QImage& img, Draw&& draw)
{
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(Qt::black);
    QtGraphics g(p, kWidth, kHeight);
    draw(g);
}

void BM_View(benchmark::State& state, const Scene& s)
{
    auto model = s.model();
    SetSwitches(*model, s.numbers);
    auto view = s.view(model, s.mode);
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state)
        PaintInto(img, [&](Graphics& g) { view->DrawScene(g); });
    state.counters["ops"] = static_cast<double>(Capture(*view).size());
}

void BM_Replay(benchmark::State& state, const Scene& s)
{
    auto model = s.model();
    SetSwitches(*model, s.numbers);
    auto view = s.view(model, s.mode);
    const std::vector<Op> ops = Capture(*view);
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state)
        PaintInto(img, [&](Graphics& g) { Replay(g, ops); });
    state.counters["ops"] = static_cast<double>(ops.size());
}

class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Aggregate && r.aggregate_name == "min")
                ms[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    Module1::PrefUniteF = "N";
    Module1::PrefUniteLg = "mm";
    static const std::vector<Scene> scenes = Scenes();
    for (const Scene& s : scenes) {
        for (auto* b : {benchmark::RegisterBenchmark(s.name.c_str(), BM_View, s),
                        benchmark::RegisterBenchmark(("Replay/" + s.name).c_str(), BM_Replay, s)})
            b->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.2)->Repetitions(kRepetitions)->ComputeStatistics(
                "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    }
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    std::printf("\n%-34s %10s %10s %7s  %s\n", "view", "ms", "floor ms", "ratio", "targets");
    for (const Scene& s : scenes) {
        const auto v = collector.ms.find(s.name), f = collector.ms.find("Replay/" + s.name);
        if (v == collector.ms.end() || f == collector.ms.end())
            continue;
        const double ratio = v->second / f->second;
        std::string verdict = ratio <= 1.5 ? "within 1.5x" : "OVER 1.5x";
        if (s.mode == 1 && !s.numbers)
            verdict += v->second < 30 ? ", under 30 ms" : ", OVER 30 ms";
        std::printf("%-34s %10.2f %10.2f %7.2f  %s\n", s.name.c_str(), v->second, f->second, ratio, verdict.c_str());
    }
    benchmark::Shutdown();
    return 0;
}
