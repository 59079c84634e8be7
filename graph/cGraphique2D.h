#pragma once
// The view of the 2-D models (type codes 12, 22, 31, 32). A model point
// (x, y) goes through cProj = translation x scale, (s x - a, s y - b), then
// to the pixel (XEcran + that x, YEcran - that y): model y is drawn upwards.
//
// Bound once (iGraphique2D): the model's bounding box is fitted into the
// drawable area of the canvas of that moment; nothing refits it later. Only
// zooming (echX, then MakeProj) and panning (XEcran, YEcran) move the drawing.
//
// The scenes read the model afresh at every paint: data (DrawGraphDonnee)
// and results (DrawGraphResult, with DrawElemPoutreU for frames).
#include "graph/cGraphique.h"

#include <array>
#include <span>
#include <vector>

class cGraphique2D : public cGraphique {
    Q_OBJECT
public:
    explicit cGraphique2D(QWidget* parent = nullptr);

    double VUEX = 0.0; // view centre in model units: the middle of the box
    double VUEY = 0.0;

    // ---- Own virtual operations, in the order of the class's table ----
    virtual void MakeProj(double a, double b, double s);
    // The pixel of the model point (x, y); false when it is not drawable.
    virtual bool Project(Int32& ix, Int32& iy, double x, double y);
    virtual void MakeTrans(double tx, double ty, double tz);
    virtual void MakeEch(double sx, double sy);
    virtual void DrawReact(double x, double y, Int32 rx, Int32 ry, Int32 rrot, double a);
    virtual void DrawFext(double x, double y, double Fx, double Fy, double M);
    virtual void DrawElemDon(Int32 e, Int32 showNum);
    virtual void DrawElemRes(Int32 e);
    virtual void DrawElemPoutreU(Int32 eu);
    virtual void MakeRotZ(double t);
    virtual void iGraphique2D(ElemFinRef model, Int32 mode);
    virtual void DrawElemPoutre(Int32 e, Int32 num);
    virtual void DrawFrep(Int32 e, double q1, double q2);
    virtual void DrawFrepRes(Int32 first, double q1, double q2);

    void DrawGraphDonnee() override;
    void DrawGraphResult() override;
    void initGraph() override;

    // The screen point of the model point (x, y) before its conversion to
    // pixels, which Project makes. Lines and shapes are cut to the canvas
    // on these points (graph/Clip.h).
    virtual ScreenPoint Screen(double x, double y) const;

private:
    Pixel ProjectPixel(double x, double y) const;
    // Screen points of the user nodes for one paint: undisplaced, and
    // displaced by ampli x FindDeplacementU. Entry 0 stands for any node
    // outside the table, which reads as the origin.
    void GatherNodes(bool displaced);
    ScreenPoint NodePoint(Int32 node);
    ScreenPoint DisplacedPoint(Int32 node);
    // Support and load rows of either scene, at the given node pixels.
    void DrawSupports(bool displaced);
    void DrawPointLoads(bool displaced);
    void DrawNodes(bool numbers, bool displaced);
    double SupportAngle(Int32 node);
    // The corners of user element e (NNEL of them, at most four).
    struct Corners {
        std::array<ScreenPoint, 4> points;
        Int32 count = 0;
        bool whole = true; // every corner drawable
        std::span<const ScreenPoint> All() const { return {points.data(), static_cast<std::size_t>(count)}; }
        // The place of the element's number: the mean of the corner pixels,
        // one pixel up.
        void Label(Int32& x, Int32& y) const;
    };
    Corners ElementCorners(Int32 e, bool displaced);
    // The outline through the corners; strokes that need an undrawable corner are left out.
    void DrawOutline(const Corners& c);

    std::vector<ScreenPoint> nodes_, displaced_;
    bool gathered_ = false, gatheredDisplaced_ = false;
};
