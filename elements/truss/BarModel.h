#pragma once
// Pin-jointed bars: each bar joins two nodes and carries one axial force,
// each node moves by translations only. The 2-D and 3-D models share
// everything but their type code, title and example, the rotation of a bar
// (their ConstB) and the rows their result tables follow.
//
// Degrees of freedom: NDLN = NDIM per node, 1 along X, 2 along Y, 3 (3-D)
// along Z; a bar's are node 1's, then node 2's. In the bar's local axes the
// first of each node runs along the bar, from node 1 to node 2.
//
// Element result arrays (DpltElem, EffortElem, ContElem) take the beams'
// layout: 3 slots (2-D) or 6 (3-D) for node 1, as many for node 2, then the
// length. The translations fill the first NDLN slots of a node; the others
// are 0.0.
#include "core/ElemFin.h"
#include "core/TableBuild.h"

#include <cmath>
#include <string>

class BarModel : public ElemFin {
public:
    void iElemFin() override;
    void Deplacements() override;
    void Contraintes() override;
    void Reactions() override;
    bool DimMatCalcul() override;
    bool VerifCarac() override;
    bool VerifDDL() override;
    void CalculKe(Int32 e) override;
    void ContElem(Int32 e, double* r) override;
    void InitEntete() override;
    void ConstDonnees() override;
    double FindDeplacementU(Int32 node, Int32 d) const override;
    void DpltElem(Int32 e, double* r) override;
    void EffortElem(Int32 e, double* r) override;

    // cVKE := the axial stiffness of bar e in local axes for the length L:
    // k = E A / L at (1, 1) and (j, j), -k at (1, j) and (j, 1), j = NDLN + 1
    // the axial dof of node 2; zero for a bar without a usable length.
    virtual void ConstKe(Int32 e, double L);

    // A bar has a usable length when it is finite and above zero; any other
    // bar gets no stiffness and no rotation, so it yields zeros, never NaN.
    static bool IsBarLength(double L) { return L > 0.0 && std::isfinite(L); }

protected:
    struct Kind {
        Int32 typeCode;
        std::string title;
        Int32 ndim;
        Int32 slotsPerNode;  // of the element result arrays: 3 in 2-D, 6 in 3-D
        ExampleTables example;
        // The result tables have a row for every user node and bar (so that
        // those added since the last calculation show, with zeros), or only
        // for those of the last calculation.
        bool resultsFollowUserTables;
        Int32 stressWidth;  // pixels of the stress column
    };
    explicit BarModel(Kind kind);

    // cB, cBT := the rotation of calculation bar e to its local axes (the
    // model's ConstB); answers the bar's length.
    virtual double Rotation(Int32 e) = 0;

private:
    Int32 LengthSlot() const { return 2 * kind_.slotsPerNode; }
    // cVEE := the global displacements of the ends of bar e in the last solution.
    void GatherEnds(Int32 e);
    // cVEE := the local end values held in r.
    void LoadEnds(const double* r);
    // r := A cVEE, end by end.
    void WriteEnds(const matrice& A, double* r);

    Kind kind_;
};
