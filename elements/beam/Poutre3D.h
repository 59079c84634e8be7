#pragma once
// Space frame ("Beams 3D", type 23): two-node Euler-Bernoulli beams with
// three translations and three rotations at each node. Y is vertical; the
// local w' axis of a beam is horizontal and v' points upwards (no roll).
#include "core/ElemFin.h"

class Poutre3D : public ElemFin {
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
    virtual void ContElemU(Int32 e, double* r);
    // The last two values take no part in the rotation.
    virtual void ConstB(double sb, double cb, double sa, double ca, double p5, double p6);
    virtual void ConstKe(Int32 e, double L);
    virtual void ConstElem(Int32 e);
    virtual void ConstElemDecomp(Int32 e, double qx, double qy, double qz, bool weight);
    virtual void AddFext(Int32 node, double fx, double fy, double fz, double mx, double my, double mz);
    virtual void AddReac(Int32 node, double rx, double ry, double rz, double rmx, double rmy, double rmz);
    virtual void ConstFext();
    virtual void ConstReac();

private:
    // ConstB for calculation element e (elevation sb, cb and plan angle
    // sa, ca of its direction); answers the element's length.
    double Rotation(Int32 e);
    void Stresses(Int32 e, double* r, double x, bool scan);
};
