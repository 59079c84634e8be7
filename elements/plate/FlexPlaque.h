#pragma once
// Thin-plate bending on 4-node axis-parallel rectangles in the plane z = 0
// (the non-conforming 12-term rectangle). Three unknowns per node, in this
// order: θx = −∂w/∂y (rotation about x), θy = +∂w/∂x (rotation about y), w
// (deflection along z). One material and thickness for the whole document.
//
// Element node order: node 1 the corner of origin, node 2 at (0, b), node 3
// at (a, 0), node 4 at (a, b). An element drawn as the mirror image of that
// layout (node 4 on the −x or the −y side of node 1) is computed in its own
// frame x' = sx·(x − x1), y' = sy·(y − y1), sx, sy = ±1: see ElementFrame.
#include "core/ElemFin.h"

class FlexPlaque : public ElemFin {
public:
    void iElemFin() override;
    void Deplacements() override;
    void Contraintes() override;
    void Reactions() override;
    bool DimMatCalcul() override;
    bool VerifNoeud() override;
    bool VerifElem() override;
    bool Verifreac() override;
    bool VerifCarac() override;
    bool VerifDDL() override;
    void CalculKe(Int32 e) override;
    void ContElem(Int32 e, double* r) override;
    void InitEntete() override;
    void ConstDonnees() override;

    // Corner moments of a rectangle with sides a, b in its own frame: row
    // 3k−2 Mx, 3k−1 My, 3k −Mxy at node k, per unit length, from the twelve
    // nodal values (θx, θy, w node by node). He must be 12 x 12.
    virtual void ConstHe(matrice& He, double a, double b);

    // Sides and orientation of an element, from its nodes 1 and 4 only.
    struct ElementFrame {
        double a = 0.0, b = 0.0;    // |x4 − x1|, |y4 − y1|
        double sx = 1.0, sy = 1.0;  // −1 when node 4 lies on the −x (−y) side of node 1
        // Local value of global unknown d (1 θx, 2 θy, 3 w), and back: the
        // same factor, since each is its own inverse. θx' = sy·θx because
        // θx = −∂w/∂y flips with y; θy' = sx·θy because θy = ∂w/∂x flips with x.
        double DofSign(Int32 d) const { return d == 1 ? sy : d == 2 ? sx : 1.0; }
        // Mxy = sx·sy·Mxy' (∂²w/∂x∂y flips once per mirrored axis).
        double TwistSign() const { return sx * sy; }
    };
    static ElementFrame Frame(double x1, double y1, double x4, double y4);

    // Flexural rigidity D = E·t³ / (12·(1 − ν²)) of the current material.
    double Rigidity() const;
    // The material can be computed: E > 0, t > 0, |ν| < 1.
    bool MaterialValid() const;

private:
    // ConstHe's rows before the factor 1 / (a·b).
    void HeRows(double a, double b, double out[12][12]) const;
    // Corner moments of calculation element e in global axes into cVEE
    // (12 x 1, rows as ConstHe's); false, with cVEE zero, when e, its
    // geometry or the material cannot be evaluated.
    bool CornerMoments(Int32 e);
};
