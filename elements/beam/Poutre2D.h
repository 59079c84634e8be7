#pragma once
// Plane frame ("Beams 2D", type 22): two-node Euler-Bernoulli beams with
// u, v and the rotation about z at each node.
#include "core/ElemFin.h"

class Poutre2D : public ElemFin {
public:
    // Overrides, in the order of the base.
    void iElemFin() override;
    void Deplacements() override;
    void Contraintes() override;
    void Reactions() override;
    bool DimMatCalcul() override;
    bool VerifCarac() override;
    bool VerifDDL() override;
    void CalculKe(Int32 e) override;
    void ContElem(Int32 e, double* r) override;
    bool GetFrom(DocStream& s) override;
    void InitEntete() override;
    void ConstDonnees() override;
    double FindDeplacementU(Int32 node, Int32 d) const override;
    void DpltElem(Int32 e, double* r) override;
    void EffortElem(Int32 e, double* r) override;
    void DpltElemU(Int32 e, double* r) override;
    void EffortElemU(Int32 e, double* r) override;
    void ContElemX(Int32 e, double* r, double x) override;

    // Own operations.
    virtual void ConstB(double s, double c);
    virtual void ConstKe(Int32 e, double L);
    virtual void ConstElemDecomp(Int32 e, double qx, double qy, bool weight);
    virtual void ConstFext();
    virtual void ConstReac();
    virtual void AddFext(Int32 node, double fx, double fy, double mz);
    virtual void AddReac(Int32 node, Int32 rx, Int32 ry, Int32 rz);
    virtual void ConstElem(Int32 e);
    virtual void ContElemU(Int32 e, double* r);

private:
    // Stresses at relative position x, or the largest over eleven stations.
    void Stresses(Int32 e, double* r, double x, bool scan);
};
