#pragma once
// Small models of each 3-D type code, a view bound to one, and a spy view
// that logs the glyph and element calls the scenes make.
#include "core/ElemFin.h"
#include "core/TableBuild.h"
#include "elements/beam/Poutre3D.h"
#include "elements/plate/FlexPlaque.h"
#include "elements/truss/Barre3D.h"
#include "graph3d/cGraphique3D.h"
#include "platform/RecordingGraphics.h"
#include "support/ModelRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace g3dtest {

using Tables = modeltest::Rows;
using modeltest::Make;
using modeltest::Solve;

// A frame member row: nodes, then a steel section.
inline std::vector<double> Member(double n1, double n2)
{
    return {n1, n2, 200000, 80000, 5000, 5e7, 5e7, 100, 100, 100, 0};
}

// A portal frame in millimetres: two columns and a beam, clamped feet.
inline Tables Portal(double unit = 1.0)
{
    Tables t;
    t.nodes = {{0, 0, 0}, {0, 3000 * unit, 0}, {4000 * unit, 3000 * unit, 0}, {4000 * unit, 0, 0}};
    t.elements = {Member(1, 2), Member(2, 3), Member(3, 4)};
    t.supports = {{1, 1, 1, 1, 1, 1, 1}, {4, 1, 1, 1, 1, 1, 1}};
    t.loads = {{2, 1000, 0, 0, 0, 0, 0}};
    return t;
}

// A view of class V, sized w x h, bound to the model in the mode.
template <class V = cGraphique3D>
std::unique_ptr<V> Bound(std::shared_ptr<ElemFin> m, Int32 mode, int w = 600, int h = 400)
{
    auto v = std::make_unique<V>();
    v->resize(w, h);
    v->iGraphique3D(std::move(m), mode);
    return v;
}

inline void Paint(cGraphique3D& v, Graphics& g) { v.DrawScene(g); }

// The lines of a log that start with `head`.
inline std::vector<std::string> Starting(const std::vector<std::string>& log, const std::string& head)
{
    std::vector<std::string> out;
    for (const auto& l : log)
        if (l.rfind(head, 0) == 0)
            out.push_back(l);
    return out;
}

// The name of each logged call, without its arguments.
inline std::vector<std::string> CallNames(const std::vector<std::string>& calls)
{
    std::vector<std::string> names;
    for (const auto& call : calls)
        names.push_back(call.substr(0, call.find(' ')));
    return names;
}

inline std::string Fmt(const char* name, std::initializer_list<double> v)
{
    std::string s = name;
    char buf[64];
    bool first = true;
    for (double x : v) {
        std::snprintf(buf, sizeof buf, "%s%.12g", first ? " " : ",", x);
        s += buf;
        first = false;
    }
    return s;
}

// Logs the glyphs and element drawings, and draws them too unless `stubBeams`.
class SpyView : public cGraphique3D {
public:
    std::vector<std::string> calls;
    bool stubBeams = false;

    const matrice& RotG() const { return *cRotG; }

    void DrawAppui(Int32 x, Int32 y, double a) override
    {
        calls.push_back(Fmt("Appui", {double(x), double(y), a}));
        cGraphique3D::DrawAppui(x, y, a);
    }
    void DrawMasse(Int32 x, Int32 y, double a) override
    {
        calls.push_back(Fmt("Masse", {double(x), double(y), a}));
        cGraphique3D::DrawMasse(x, y, a);
    }
    void DrawRotule(Int32 x, Int32 y) override
    {
        calls.push_back(Fmt("Rotule", {double(x), double(y)}));
        cGraphique3D::DrawRotule(x, y);
    }
    void DrawRrot(Int32 x, Int32 y, double a) override
    {
        calls.push_back(Fmt("Rrot", {double(x), double(y), a}));
        cGraphique3D::DrawRrot(x, y, a);
    }
    void DrawCom(Int32 x, Int32 y, double v, double a) override
    {
        calls.push_back(Fmt("Com", {double(x), double(y), a}));
        cGraphique3D::DrawCom(x, y, v, a);
    }
    void DrawComRep(Int32 x, Int32 y, double v, double a) override
    {
        calls.push_back(Fmt("ComRep", {double(x), double(y), a}));
        cGraphique3D::DrawComRep(x, y, v, a);
    }
    void DrawMomX(Int32 x, Int32 y, double v, double a) override
    {
        calls.push_back(Fmt("MomX", {double(x), double(y), v}));
        cGraphique3D::DrawMomX(x, y, v, a);
    }
    void DrawMomY(Int32 x, Int32 y, double v, double a) override
    {
        calls.push_back(Fmt("MomY", {double(x), double(y), v}));
        cGraphique3D::DrawMomY(x, y, v, a);
    }
    void DrawMomZ(Int32 x, Int32 y, double v, double a) override
    {
        calls.push_back(Fmt("MomZ", {double(x), double(y), v, a}));
        cGraphique3D::DrawMomZ(x, y, v, a);
    }
    void DrawNum(Int32 x, Int32 y, Int32 n) override
    {
        calls.push_back(Fmt("Num", {double(x), double(y), double(n)}));
        cGraphique3D::DrawNum(x, y, n);
    }
    void DrawSection(Int32 e, Int32 x, Int32 y) override
    {
        calls.push_back(Fmt("Section", {double(e), double(x), double(y)}));
        cGraphique3D::DrawSection(e, x, y);
    }
    void DrawElemPoutre(Int32 e, Int32 num) override
    {
        calls.push_back(Fmt("Poutre", {double(e), double(num)}));
        if (!stubBeams)
            cGraphique3D::DrawElemPoutre(e, num);
    }

    // The calls whose name is `name`.
    std::vector<std::string> Named(const std::string& name) const
    {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.rfind(name + " ", 0) == 0)
                out.push_back(c);
        return out;
    }
    // The angle (last argument) of call k named `name`.
    double AngleOf(const std::string& name, std::size_t k = 0) const
    {
        const auto v = Named(name);
        if (k >= v.size())
            return NAN;
        return std::stod(v[k].substr(v[k].rfind(',') + 1));
    }
};

} // namespace g3dtest
