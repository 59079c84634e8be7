#pragma once
// Helpers of the graph tests: the strokes of a recorded log in a short form,
// "L x1,y1,x2,y2" for a line and "O x,y,w,h" for an oval outline, and the
// drawing state the log leaves.
#include "platform/RecordingGraphics.h"

#include <string>
#include <vector>

namespace graphtest {

inline std::vector<std::string> Strokes(const RecordingGraphics& g)
{
    std::vector<std::string> out;
    for (const std::string& l : g.log) {
        if (l.rfind("DrawLine ", 0) == 0)
            out.push_back("L " + l.substr(9));
        else if (l.rfind("DrawOval ", 0) == 0)
            out.push_back("O " + l.substr(9));
    }
    return out;
}

// The log lines that start with prefix.
inline std::vector<std::string> Lines(const RecordingGraphics& g, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& l : g.log)
        if (l.rfind(prefix, 0) == 0)
            out.push_back(l);
    return out;
}

// Colour and pen set when the first stroke of the log is drawn.
struct State {
    std::string color = "none";
    Int32 penW = 1, penH = 1;
};

inline State StateAtFirstStroke(const RecordingGraphics& g)
{
    State s;
    for (const std::string& l : g.log) {
        if (l.rfind("ForeColor ", 0) == 0)
            s.color = l.substr(10);
        else if (l.rfind("PenWidth ", 0) == 0)
            s.penW = std::stoi(l.substr(9));
        else if (l.rfind("PenHeight ", 0) == 0)
            s.penH = std::stoi(l.substr(10));
        else if (l.rfind("Draw", 0) == 0 || l.rfind("Fill", 0) == 0)
            break;
    }
    return s;
}

} // namespace graphtest

#include "core/ElemFin.h"
#include "core/TableBuild.h"
#include "elements/plane/ContPlane.h"
#include "graph/cGraphique2D.h"

#include <QString>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace graphtest {

using Rows = std::vector<std::vector<double>>;

inline std::string Fmt(const char* f, double a, double b, double c = 0)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, f, a, b, c);
    return buf;
}

// A 2-D view on a canvas of 600 x 400 that logs the glyphs it is asked to
// draw, "Appui x,y a" with a to four decimals, beside the strokes of the
// recording graphics.
struct ProbeView : cGraphique2D {
    std::vector<std::string> glyphs;
    void DrawAppui(Int32 x, Int32 y, double a) override { glyphs.push_back(Fmt("Appui %g,%g %.4f", x, y, a)); }
    void DrawMasse(Int32 x, Int32 y, double a) override { glyphs.push_back(Fmt("Masse %g,%g %.4f", x, y, a)); }
    void DrawRotule(Int32 x, Int32 y) override { glyphs.push_back(Fmt("Rotule %g,%g", x, y)); }
    void DrawRrot(Int32 x, Int32 y, double a) override { glyphs.push_back(Fmt("Rrot %g,%g %.4f", x, y, a)); }
    void DrawCom(Int32 x, Int32 y, double, double a) override { glyphs.push_back(Fmt("Com %g,%g %.4f", x, y, a)); }
    void DrawComRep(Int32 x, Int32 y, double, double a) override
    {
        glyphs.push_back(Fmt("ComRep %g,%g %.4f", x, y, a));
    }
    void DrawMomZ(Int32 x, Int32 y, double v, double) override { glyphs.push_back(Fmt("MomZ %g,%g %g", x, y, v)); }
};

// Binds a view of 600 x 400 to the model and draws its scene.
template <class View = ProbeView>
struct Bound {
    Bound(std::shared_ptr<ElemFin> model, Int32 mode)
    {
        view.resize(600, 400);
        view.iGraphique2D(std::move(model), mode);
    }
    void Paint()
    {
        g.log.clear();
        view.DrawScene(g);
    }
    View view;
    RecordingGraphics g{600, 400};
};

// A plane-stress panel of nx x ny square cells of 10, two triangles each,
// fixed along its bottom edge and pulled up along its top, calculated.
inline std::shared_ptr<ContPlane> Panel(Int32 nx, Int32 ny)
{
    UserTables t = TriangleMesh(nx, ny, 10);
    for (Int32 i = 0; i <= nx; ++i)
        t.loads.push_back({1.0 + i + (nx + 1) * ny, 0, 1000.0 + 10 * i});
    auto m = ModelFromRows<ContPlane>(t);
    m->CalculSysteme();
    EXPECT_TRUE(m->bCalcul);
    m->ampli = 0.0; // the cells keep their size on the screen
    return m;
}

} // namespace graphtest
