#pragma once
// The graph canvas: the base of the 2-D and 3-D views. It holds the view
// state (margins, screen origin, scale, view matrices, display mode), the
// model drawn, and the primitives every view draws with: node dots, number
// labels, the seven colours, the stress colour scale, a polyline arc, and the
// support, load and moment glyphs.
//
// Everything is drawn through the Graphics of the current paint (DrawScene),
// so tests draw into a RecordingGraphics and benchmarks into a QImage.
// Pixels follow graph/Pixel.h. Each glyph leaves a 1 x 1 pen and black.
//
// A view overrides initGraph (its fit) and the two scenes; the paint draws
// the data scene when TypeAff is 1 and the results scene when it is 2. The
// canvas repaints whenever its model is announced changed
// (widgets/ModelChanges.h).
#include "core/ElemFin.h"
#include "graph/Clip.h"
#include "graph/Pixel.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"

#include <span>
#include <string>
#include <vector>

class cGraphique : public Canvas {
    Q_OBJECT
public:
    explicit cGraphique(QWidget* parent = nullptr);
    ~cGraphique() override;

    // ---- Fields, in declaration order ----
    Int32 dXEg = 0;    // left margin of the drawable area
    Int32 dXEcran = 0; // drawable width: canvas width - dXEg - dXEd - 20
    Int32 dXEd = 0;    // right margin
    Int32 dYEh = 0;    // top margin
    Int32 dYEcran = 0; // drawable height: canvas height - dYEh - dYEb - 20
    Int32 dYEb = 0;    // bottom margin
    Int32 XEcran = 0;  // screen x added to every projected x
    Int32 YEcran = 0;  // screen y from which every projected y is subtracted
    double echX = 0.0; // pixels per model unit
    double echY = 0.0; // vertical fit candidate, read by nothing after the fit
    double echZ = 0.0;
    ElemFinRef cElFin; // the model drawn, shared with its main window
    matriceRef cTrans, cRotX, cRotZ, cRotY, cEch, cProj, cPint;
    Int32 TypeAff = 0; // 1 data view, 2 results view, anything else nothing

    // Draws the scene chosen by TypeAff into g: the whole work of a paint.
    void DrawScene(Graphics& g);
    // The graphics the primitives draw into outside a paint (tests); nullptr
    // makes them draw nothing.
    void SetGraphics(Graphics* g)
    {
        g_ = g;
        widestDigit_ = -1;
        if (g)
            clip_ = CanvasClip(g->Width(), g->Height());
    }

    // ---- Virtual operations, in the order of the class's table ----
    void Event_Paint(Graphics& g) override;
    virtual void iGraphique(ElemFinRef model, Int32 mode);
    virtual void DrawPict(Int32 n);
    virtual void DrawPoint(Int32 x, Int32 y);
    virtual void DrawPointGray(Int32 x, Int32 y);
    virtual void DrawNum(Int32 x, Int32 y, Int32 n);
    virtual void DrawVal(Int32 x, Int32 y, double v);
    virtual void DrawAppui(Int32 x, Int32 y, double a);
    virtual void DrawMasse(Int32 x, Int32 y, double a);
    virtual void DrawRotule(Int32 x, Int32 y);
    virtual void DrawRrot(Int32 x, Int32 y, double a);
    virtual void DrawCom(Int32 x, Int32 y, double v, double a);
    virtual void DrawMom(Int32 x, Int32 y, double v, double a);
    virtual void DrawMomX(Int32 x, Int32 y, double v, double a);
    virtual void DrawMomY(Int32 x, Int32 y, double v, double a);
    virtual void DrawMomZ(Int32 x, Int32 y, double v, double a);
    virtual void SelectCouleur(double v);
    virtual void DrawGraphDonnee();
    virtual void DrawGraphResult();
    virtual Color redcolor();
    virtual Color graycolor();
    virtual Color BlackColor();
    virtual void PenSize(Int32 w, Int32 h);
    virtual Color GreenColor();
    virtual void DrawArc(Int32 xc, Int32 yc, Int32 r, Int32 a1, Int32 a2);
    virtual Color magentacolor();
    virtual Color blueColor();
    virtual Color yellowColor();
    virtual void initGraph();
    virtual void DrawComRep(Int32 x, Int32 y, double v, double a);

protected:
    matriceRef cRotG; // local axes of a 3-D beam section

    // The graphics being drawn into; every primitive checks HasGraphics first.
    bool HasGraphics() const { return g_ != nullptr; }
    Graphics& G() { return *g_; }
    void ForeColor(Color c)
    {
        if (g_)
            g_->ForeColor(c);
    }
    // A label at (x, y) on its baseline, broken into lines of at most 100
    // pixels anywhere (numbers have no blanks).
    void DrawLabel(const std::string& text, Int32 x, Int32 y);
    // The turned offset (dx, dy) from the pixel (x, y): Module1.rotation by t,
    // summed in Double, then converted.
    static Pixel Turned(Int32 x, Int32 y, double dx, double dy, double t);
    // A stroke of a glyph: from offset (x1, y1) to offset (x2, y2).
    struct Stroke {
        double x1, y1, x2, y2;
    };
    // Each stroke a DrawLine between its turned offsets from (x, y).
    void DrawTurned(Int32 x, Int32 y, std::span<const Stroke> strokes, double t);
    // Whether a screen point lies within the canvas and the margin around it
    // that lines are cut to (graph/Clip.h).
    bool NearCanvas(const ScreenPoint& p) const { return clip_.Contains(p); }
    // A segment, and the closed outline through drawable screen points
    // (filled first when `filled`), cut to the canvas (graph/Clip.h) before
    // they become pixels. A shape of two corners is the segment between
    // them.
    void DrawSegment(ScreenPoint a, ScreenPoint b);
    void DrawShape(std::span<const ScreenPoint> corners, bool filled);
    // The polyline through the points, without the strokes that need a
    // point that is not drawable (not finite), cut to the canvas likewise.
    void DrawPolyline(std::span<const ScreenPoint> points);
    // The node dots of this paint sized to the elements drawn: no larger
    // than a third of the shortest element edge on the screen, so that the
    // colours of a dense mesh show between them, and from 2 to 6 pixels.
    // Every paint starts with dots of 6.
    void SizeDots(double shortestEdge);
    // The shortest edge of the outline through the corners (closed beyond
    // two), among those of some length between drawable corners; infinity
    // when there is none.
    static double ShortestEdge(std::span<const ScreenPoint> corners);
    // A paint met a type code no view knows: "Error unforeseen by the
    // programmer." is shown after the paint (once per canvas), never inside it.
    void ReportUnforeseen() { unforeseen_ = true; }

private:
    void DrawArrow(Int32 x, Int32 y, double a);

    Graphics* g_ = nullptr;
    Int32 dotSize_ = 6;
    ClipRect clip_{}; // of the graphics drawn into
    std::vector<ScreenPoint> cut_, work_; // buffers kept between calls
    std::vector<Int32> flat_;
    double widestDigit_ = -1; // of the graphics of this paint; -1 not measured yet
    bool unforeseen_ = false;
    bool unforeseenShown_ = false;
};
