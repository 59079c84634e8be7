#pragma once
// The 3-D structure view of the models whose NDIM is 3 (truss 13, frame 23,
// plate 41): a mild perspective turned by three view angles (Transform3D.h),
// the data scene, the results scene with beams as deformed space curves, the
// distributed loads and the I-section glyph of frame members.
//
// A point at or behind the eye, or one that does not project to finite
// numbers, is not drawable: the strokes, dots and labels that need it are
// left out. A glyph takes its direction from the tangent of the projection
// at its own place (Transform3D.h), the same at every zoom, and is drawn
// only where it stands near the canvas (GlyphPixel).
#include "graph/cGraphique.h"
#include "graph3d/Transform3D.h"

#include <functional>
#include <vector>

class cGraphique3D : public cGraphique {
    Q_OBJECT
public:
    explicit cGraphique3D(QWidget* parent = nullptr);
    ~cGraphique3D() override;

    // ---- Own fields, after those of cGraphique ----
    matriceRef cPers;
    double ROTX = 0, ROTY = 0, ROTZ = 0;
    double VUEY = 0, VUEZ = 0, VUEX = 0;
    Int32 Xdown = 0, Ydown = 0;

    // ---- Overrides ----
    void DrawGraphDonnee() override;
    void DrawGraphResult() override;
    void initGraph() override;

    // ---- Own operations ----
    void MakeProj(double rx, double ry, double rz, double vx, double vy, double d, double e);
    // False when the point is not drawable (x and y are then left alone).
    bool Project(Int32& x, Int32& y, double X, double Y, double Z);
    // The same before the conversion to pixels: the point lines and shapes
    // are cut to the canvas on (graph/Clip.h).
    bool Screen(ScreenPoint& p, double X, double Y, double Z) const;
    void MakeTrans(double tx, double ty, double tz);
    void MakeEch(double sx, double sy, double sz);
    virtual void DrawReact(double X, double Y, double Z, Int32 c1, Int32 c2, Int32 c3, Int32 c4, Int32 c5, Int32 c6,
                           double a);
    virtual void DrawFext(double X, double Y, double Z, double Fx, double Fy, double Fz, double Mx, double My,
                          double Mz);
    virtual void DrawElemDon(Int32 e, Int32 showNum);
    virtual void DrawElemRes(Int32 e);
    virtual void DrawElemPoutre(Int32 e, Int32 num);
    void MakeRotZ(double a);
    void iGraphique3D(ElemFinRef model, Int32 mode);
    void MakeRotX(double a);
    void MakeRotY(double a);
    void MakePers(double d);
    virtual void DrawElemPoutreU(Int32 eu);
    virtual void DrawFrep(Int32 e, double qx, double qy, double qz);
    virtual void DrawFrepRes(Int32 first, double qx, double qy, double qz);
    virtual void DrawSection(Int32 e, Int32 xs, Int32 ys);
    virtual void CalculRotG(Int32 e);

    // The composition the window and the fit use: the current angles, the
    // view centre and eye distance scaled by echX.
    void Recompose();

protected:
    view3d::ProjMatrices Matrices();
    // The screen angle at the model point P of the model direction D, in the
    // sense the glyphs turn (0 right, pi/2 down). A direction seen end-on,
    // whose projection is shorter than kEndOn of its length seen face-on,
    // points straight down, as Module1.angle(0, 0) does. False when P is not
    // drawable.
    bool Aim(double X, double Y, double Z, double dX, double dY, double dZ, double& a) const;
    static constexpr double kEndOn = 1e-5;
    // The pixel of a glyph standing at the model point P: false when P is not
    // drawable or lies beyond the canvas and its margin (100 pixels), which
    // no glyph reaches across (the longest, an arrow, ends 42 pixels from
    // its node) and where its pixel could be one held at the pixel limit.
    bool GlyphPixel(double X, double Y, double Z, Int32& xs, Int32& ys) const;
    // The displaced position of user node n in the results view.
    void DisplacedU(Int32 n, double& X, double& Y, double& Z);
    // A calculation element of the last calculation (1..NELT rows of cCONEC).
    bool KnownCalcElement(Int32 e) const;
    // What support row i and point-load row i give to DrawReact and DrawFext.
    void SupportCodes(Int32 i, Int32 node, Int32 c[6], double& a);
    void LoadComponents(Int32 i, double F[6]);
    // The node layers both views share, each node drawn where `at` places it
    // (as typed in the data view, displaced in the results view): the nodes
    // (numbered when asked), the supports when asked, the point loads.
    using NodePosition = std::function<void(Int32 n, double& X, double& Y, double& Z)>;
    void DrawNodes(const NodePosition& at);
    void DrawSupports(const NodePosition& at);
    void DrawPointLoads(const NodePosition& at);
    // The corners of user element e on the screen, at(node, point) placing
    // each of its nodes (false when it is not drawable), in the order its
    // outline follows. False when a corner is not drawable.
    template <class At>
    bool ElementCorners(Int32 e, const At& at, std::vector<ScreenPoint>& corners);
    // The mean of the corners as whole pixels, taken before they are held
    // within the pixel limit, so that a label stays with its element.
    static void MeanPixel(const std::vector<ScreenPoint>& corners, Int32& cx, Int32& cy);
    // The user nodes at their displaced places, for one paint of the
    // results view (entry 0 unused): model points, and screen points where
    // drawable.
    struct Placed {
        double X = 0, Y = 0, Z = 0;
        ScreenPoint at;
        bool drawable = false;
    };
    std::vector<Placed> placed_;
    void PlaceDisplacedNodes();
    // The shortest edge of the elements on the screen, their nodes where
    // PlaceDisplacedNodes put them.
    double ShortestDisplacedEdge();
    std::vector<ScreenPoint> corners_; // a buffer kept between elements
};

template <class At>
bool cGraphique3D::ElementCorners(Int32 e, const At& at, std::vector<ScreenPoint>& corners)
{
    static constexpr Int32 plateOrder[4] = {1, 2, 4, 3};
    const cArray& conec = *cElFin->cCONECu;
    const Int32 nnel = cElFin->NNEL;
    if (nnel < 1)
        return false;
    corners.resize(static_cast<std::size_t>(nnel));
    for (Int32 k = 0; k < nnel; ++k) {
        const Int32 column = (cElFin->TypePb == 41 && k < 4) ? plateOrder[k] : k + 1;
        if (!at(ToInt32(conec.Get(e, column)), corners[static_cast<std::size_t>(k)]))
            return false;
    }
    return true;
}
