// One full redraw of the 3-D views into a 1,000 x 800 image, through the
// Graphics, each timed against the replay of the primitives it drew (the
// floor: the drawing alone, without the scene's reading and projecting).
//   - a space frame of 10,440 members: a lattice of 20 x 20 columns over nine
//     storeys with beams both ways at every floor, each member carrying its
//     section glyph;
//   - a plate of 100 x 100 elements.
// Data views with the numbers off and with every switch on; results views on
// a stored solution (the calculation of systems of 24,000 and 30,600 unknowns
// would take far more than a minute), each member one calculation element.
#include "core/ElemFin.h"
#include "core/TableBuild.h"
#include "core/UiServices.h"
#include "elements/beam/Poutre3D.h"
#include "elements/plate/FlexPlaque.h"
#include "graph3d/cGraphique3D.h"
#include "platform/QtGraphics.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

// Size of the image and the canvas, and the Width and Height the Recorder reports.
constexpr Int32 kWidth = 1000, kHeight = 800;

// ---- Models -------------------------------------------------------------------

void Fill(cArray& t, const TableRows& rows)
{
    // Resizes the table to the row count, keeping its column count, and writes each row into
    // 1-based cells. The caller sets the matching counts.
    t.iArray(static_cast<Int32>(rows.size()), t.NbColonnes);
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows[i].size(); ++j)
            t.At(static_cast<Int32>(i + 1), static_cast<Int32>(j + 1)) = rows[i][j];
}

std::shared_ptr<ElemFin> Lattice()
{
    constexpr int n = 20, storeys = 9;
    constexpr double bay = 5000, storey = 3500;
    auto m = std::make_shared<Poutre3D>();
    m->iElemFin();
    TableRows nodes, elems, supports, loads, frep;
    // Node numbers 1 + i + 20 (k + 20 level) follow the push order: ten levels of 400 nodes, 4,000
    // in all.
    auto node = [&](int i, int k, int level) { return 1.0 + i + n * (k + n * level); };
    for (int level = 0; level <= storeys; ++level)
        for (int k = 0; k < n; ++k)
            for (int i = 0; i < n; ++i)
                nodes.push_back({i * bay, level * storey, k * bay, 0});
    // Every member gets the same row of section values after its two node numbers.
    auto add = [&](double a, double b) { elems.push_back({a, b, 210000, 81000, 8000, 1e8, 1e8, 150, 150, 150, 0}); };
    for (int level = 1; level <= storeys; ++level)
        for (int k = 0; k < n; ++k)
            for (int i = 0; i < n; ++i) {
                // Each storey adds 400 columns plus 380 beams each way, 1,160 members; nine
                // storeys give the 10,440.
                add(node(i, k, level - 1), node(i, k, level));
                if (i + 1 < n)
                    add(node(i, k, level), node(i + 1, k, level));
                if (k + 1 < n)
                    add(node(i, k, level), node(i, k + 1, level));
            }
    for (int k = 0; k < n; ++k)
        for (int i = 0; i < n; ++i)
            supports.push_back({node(i, k, 0), 1, 1, 1, 1, 1, 1});
    // One load per storey, at the corner column (0, 0).
    for (int level = 1; level <= storeys; ++level)
        loads.push_back({node(0, 0, level), 5000, 0, 2000, 0, 0, 0});
    // Distributed-load rows for elements 2, 5, …, 200 (67 rows), each starting with its element
    // number.
    for (int e = 2; e <= 200; e += 3)
        frep.push_back({double(e), 0, -3, 0});
    Fill(*m->cCORGu, nodes);
    Fill(*m->cCONECu, elems);
    Fill(*m->cREACu, supports);
    Fill(*m->cFEXTu, loads);
    // Fill keeps the table's existing column count, so cFREPu is widened to four columns first to
    // hold the four values of each frep row.
    if (m->cFREPu->NbColonnes < 4)
        m->cFREPu->iArray(0, 4);
    Fill(*m->cFREPu, frep);
    // Counts are set from the same lists that were filled.
    m->NNTu = static_cast<Int32>(nodes.size());
    m->NELTu = static_cast<Int32>(elems.size());
    m->NREACu = static_cast<Int32>(supports.size());
    m->NFEXTu = static_cast<Int32>(loads.size());
    m->NFREPu = static_cast<Int32>(frep.size());
    return m;
}

std::shared_ptr<ElemFin> Plate()
{
    constexpr int n = 100;
    constexpr double a = 100;
    auto m = std::make_shared<FlexPlaque>();
    m->iElemFin();
    TableRows nodes, elems, supports, loads;
    // Nodes column by column, bottom up, so that element corners 1, 2 lie on
    // one side (2 above 1) and 3, 4 on the other.
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
            nodes.push_back({i * a, j * a, 0});
    // Node (i, j) is numbered 1 + j + 101 i, matching the column-by-column push order; node(1, 0)
    // = 102.
    auto node = [&](int i, int j) { return 1.0 + j + (n + 1) * i; };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            elems.push_back({node(i, j), node(i, j + 1), node(i + 1, j), node(i + 1, j + 1)});
    // Each of the 101 nodes on the left edge has all three support flags set; each node on the
    // right edge has only the third.
    for (int j = 0; j <= n; ++j) {
        supports.push_back({node(0, j), 1, 1, 1});
        supports.push_back({node(n, j), 0, 0, 1});
    }
    // Nine point loads along the middle row j = 50, at i = 10, 20, …, 90.
    for (int i = 10; i < n; i += 10)
        loads.push_back({node(i, n / 2), 0, 0, -500});
    Fill(*m->cCORGu, nodes);
    Fill(*m->cCONECu, elems);
    Fill(*m->cREACu, supports);
    Fill(*m->cFEXTu, loads);
    m->NNTu = static_cast<Int32>(nodes.size());
    m->NELTu = static_cast<Int32>(elems.size());
    m->NREACu = static_cast<Int32>(supports.size());
    m->NFEXTu = static_cast<Int32>(loads.size());
    return m;
}

// Calculation tables and a smooth stored solution in place of a calculation:
// every degree of freedom free, numbered in order.
void StoreSolution(ElemFin& m)
{
    // Called first, because NNT, NDLN and cCORG are read below.
    m.ConstDonnees();
    // One equation per degree of freedom of every node: 24,000 for the lattice's 4,000 nodes when
    // NDLN is 6.
    const Int32 neq = m.NNT * m.NDLN;
    m.cIVK->imatrice(neq, 1);
    m.cUNO->imatrice(neq, 1);
    for (Int32 n = 1; n <= m.NNT; ++n) {
        const double X = m.cCORG->Get(n, 1), Y = m.cCORG->Get(n, 2), Z = m.cCORG->Get(n, 3);
        for (Int32 d = 1; d <= m.NDLN; ++d) {
            // Degrees of freedom are numbered node by node, so node 2's first is NDLN + 1; cIVK
            // maps each one to itself.
            const Int32 k = (n - 1) * m.NDLN + d;
            m.cIVK->At(k, 1) = k;
            // A smooth field of the coordinates: the first three degrees of freedom get amplitude
            // 2 and the rest 2e-4.
            const double wave = std::sin(X * 1e-4 + d) * std::cos(Z * 1e-4) + Y * 1e-5;
            m.cUNO->At(k, 1) = (d <= 3 ? 2.0 : 2e-4) * wave;
        }
    }
    // Each work matrix is requested at 2 NDLN square.
    EnsureSize(*m.cVKE, 2 * m.NDLN, 2 * m.NDLN);
    EnsureSize(*m.cB, 2 * m.NDLN, 2 * m.NDLN);
    EnsureSize(*m.cBT, 2 * m.NDLN, 2 * m.NDLN);
    // Set last, once cIVK and cUNO are filled.
    m.bCalcul = true;
}

void Switches(ElemFin& m, bool all)
{
    // Node and element numbers follow all; reactions, external loads and Resinit are switched on
    // in both cases.
    m.PrefAffNumNoeud = m.PrefAffNumElem = all ? 1 : 0;
    m.PrefAffReac = m.PrefAffFext = m.PrefAffResinit = 1;
}

// ---- Recording and replay -----------------------------------------------------------

// The primitives of one redraw, kept to be drawn again on a painter.
class Recorder final : public Graphics {
public:
    // One recorded call. a to d hold its integer arguments in call order (for Color, the r, g, b
    // components), xy holds a polygon's points and text holds a string.
    struct Op {
        enum Kind { Color, PenW, PenH, Line, Oval, FillOv, Poly, FillPoly, Text } kind;
        Int32 a = 0, b = 0, c = 0, d = 0;
        std::vector<Int32> xy{};
        std::string text{};
    };
    std::vector<Op> ops;
    // Text sizes are asked of this QtGraphics, so a recorded layout matches the real drawing. It
    // must be set before a scene that measures text is drawn into the recorder.
    QtGraphics* measure = nullptr;

    Int32 Width() const override { return kWidth; }
    Int32 Height() const override { return kHeight; }
    // The color is kept so the getter can answer with the last color set.
    void ForeColor(::Color c) override
    {
        color_ = c;
        ops.push_back({Op::Color, c.r, c.g, c.b});
    }
    ::Color ForeColor() const override { return color_; }
    void PenWidth(Int32 w) override { ops.push_back({Op::PenW, w}); }
    // The getter always answers 1, whatever width was recorded.
    Int32 PenWidth() const override { return 1; }
    void PenHeight(Int32 h) override { ops.push_back({Op::PenH, h}); }
    Int32 PenHeight() const override { return 1; }
    void DrawLine(Int32 x1, Int32 y1, Int32 x2, Int32 y2) override { ops.push_back({Op::Line, x1, y1, x2, y2}); }
    void DrawRect(Int32, Int32, Int32, Int32) override {}
    void FillRect(Int32, Int32, Int32, Int32) override {}
    void DrawOval(Int32 x, Int32 y, Int32 w, Int32 h) override { ops.push_back({Op::Oval, x, y, w, h}); }
    void FillOval(Int32 x, Int32 y, Int32 w, Int32 h) override { ops.push_back({Op::FillOv, x, y, w, h}); }
    void DrawPolygon(const std::vector<Int32>& xy) override { ops.push_back({Op::Poly, 0, 0, 0, 0, xy}); }
    void FillPolygon(const std::vector<Int32>& xy) override { ops.push_back({Op::FillPoly, 0, 0, 0, 0, xy}); }
    // The wrap argument is kept in c.
    void DrawString(const std::string& t, Int32 x, Int32 y, Int32 wrap) override
    {
        ops.push_back({Op::Text, x, y, wrap, 0, {}, t});
    }
    double StringWidth(const std::string& t) override { return measure->StringWidth(t); }
    Int32 TextHeight() override { return measure->TextHeight(); }
    Int32 TextHeight(const std::string& t, Int32 w) override { return measure->TextHeight(t, w); }

    // Issues each recorded call on g in recorded order, rebuilding colors with RGB from the stored
    // components.
    void Replay(Graphics& g) const
    {
        for (const Op& o : ops) {
            switch (o.kind) {
            case Op::Color: g.ForeColor(RGB(o.a, o.b, o.c)); break;
            case Op::PenW: g.PenWidth(o.a); break;
            case Op::PenH: g.PenHeight(o.a); break;
            case Op::Line: g.DrawLine(o.a, o.b, o.c, o.d); break;
            case Op::Oval: g.DrawOval(o.a, o.b, o.c, o.d); break;
            case Op::FillOv: g.FillOval(o.a, o.b, o.c, o.d); break;
            case Op::Poly: g.DrawPolygon(o.xy); break;
            case Op::FillPoly: g.FillPolygon(o.xy); break;
            case Op::Text: g.DrawString(o.text, o.a, o.b, o.c); break;
            }
        }
    }

private:
    ::Color color_{};
};

// Keeps the model alive alongside the canvas that draws it.
struct View {
    std::shared_ptr<ElemFin> model;
    std::unique_ptr<cGraphique3D> canvas;
};

View MakeView(std::shared_ptr<ElemFin> m, Int32 mode)
{
    // The canvas is sized to the image before it is bound to the model in the given mode.
    View v{std::move(m), std::make_unique<cGraphique3D>()};
    v.canvas->resize(kWidth, kHeight);
    v.canvas->iGraphique3D(v.model, mode);
    return v;
}

std::shared_ptr<ElemFin> Model(bool frame, bool results, bool all)
{
    // Four models, each made once on first request and kept until the program ends; the results
    // variants also get the stored solution.
    static std::shared_ptr<ElemFin> lattice, plate, latticeSolved, plateSolved;
    auto& slot = frame ? (results ? latticeSolved : lattice) : (results ? plateSolved : plate);
    if (!slot) {
        slot = frame ? Lattice() : Plate();
        if (results)
            StoreSolution(*slot);
    }
    // Switches are set on every call, since one cached model serves both its numbersOff and allOn
    // benchmarks.
    Switches(*slot, all);
    return slot;
}

void Redraw(benchmark::State& state, bool frame, bool results, bool all, bool replay)
{
    // Mode 2 is used for results views, mode 1 for data views.
    View v = MakeView(Model(frame, results, all), results ? 2 : 1);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    QtGraphics g(painter, kWidth, kHeight);
    Recorder rec;
    rec.measure = &g;
    // The scene is recorded once, outside the timed loop, with text measured by g; rec.ops then
    // feed both the floor replay and the primitive count.
    v.canvas->DrawScene(rec);
    for (auto _ : state) {
        // Each iteration clears the image, so the redraw and the replay both start from the same
        // blank.
        image.fill(Qt::white);
        if (replay)
            rec.Replay(g);
        else
            v.canvas->DrawScene(g);
        // Keeps the drawing into the image from being treated as unused work.
        benchmark::ClobberMemory();
    }
    state.counters["primitives"] = static_cast<double>(rec.ops.size());
}

void Register(const char* name, bool frame, bool results, bool all)
{
    // Two benchmarks per view, both in milliseconds: the full redraw under the name, and the
    // replay of its recorded primitives under name/floor.
    benchmark::RegisterBenchmark((std::string(name)).c_str(),
                                 [=](benchmark::State& s) { Redraw(s, frame, results, all, false); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string(name) + "/floor").c_str(),
                                 [=](benchmark::State& s) { Redraw(s, frame, results, all, true); })
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    // The QApplication is made before any benchmark draws with Qt.
    QApplication app(argc, argv);
    Register("Frame3D/DataView/numbersOff", true, false, false);
    Register("Frame3D/DataView/allOn", true, false, true);
    Register("Frame3D/ResultView/numbersOff", true, true, false);
    Register("Frame3D/ResultView/allOn", true, true, true);
    Register("Plate/DataView/numbersOff", false, false, false);
    Register("Plate/DataView/allOn", false, false, true);
    Register("Plate/ResultView/numbersOff", false, true, false);
    Register("Plate/ResultView/allOn", false, true, true);
    // Benchmarks are registered before Initialize reads the command line, so its filter applies to
    // them.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
