#pragma once
// Pin-jointed bars in space: each node moves along X, Y and Z, each bar
// carries one axial force. Y is the vertical axis. Type code 13.
#include "core/ElemFin.h"

class Barre3D : public ElemFin {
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

    // cB, cBT := the rotation to the bar's axes: a, b the sine and cosine of
    // the bar's slope above the horizontal XZ plane; c, d minus the Z and the
    // X component of its unit horizontal direction (both 0 for a vertical bar).
    virtual void ConstB(double a, double b, double c, double d);
    // cVKE := the axial stiffness of bar e in local axes for the length L.
    virtual void ConstKe(Int32 e, double L);
};
