#pragma once
// Pin-jointed bars in the X-Y plane: each node moves along X and Y, each bar
// carries one axial force. Type code 12.
#include "core/ElemFin.h"

class Barre2D : public ElemFin {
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

    // cB, cBT := the rotation to the bar's axes; s and c are the sine and
    // cosine of the bar's angle from the X axis.
    virtual void ConstB(double s, double c);
    // cVKE := the axial stiffness of bar e in local axes for the length L.
    virtual void ConstKe(Int32 e, double L);
};
