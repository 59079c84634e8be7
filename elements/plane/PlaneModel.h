#pragma once
// Plane elasticity on 3-node constant-strain triangles: two unknowns per
// node (u along x, then v along y), one material and thickness for the whole
// document. The plane stress and plane strain models share everything but
// their type code, their title and their constitutive law.
#include "core/ElemFin.h"

#include <string>

class PlaneModel : public ElemFin {
public:
    // Constitutive matrix: (sx, sy, txy) from (ex, ey, gxy). Rebuilt by ConstD
    // for every element stiffness and every element stress.
    matriceRef cD;

    void iElemFin() override;
    void Deplacements() override;
    void Contraintes() override;
    void Reactions() override;
    bool DimMatCalcul() override;
    bool VerifElem() override;
    bool VerifCarac() override;
    bool VerifDDL() override;
    void CalculKe(Int32 e) override;
    void ContElem(Int32 e, double* r) override;
    void InitEntete() override;
    void ConstDonnees() override;
    double FindDeplacementU(Int32 node, Int32 d) const override;

    // Strain-displacement matrix of the triangle into cB (3 x 6) and cBT (6 x 3).
    virtual void ConstB(double x1, double y1, double x2, double y2, double x3, double y3);
    // Fills cD from Young and poisson: the law of Coefficients.
    virtual void ConstD();

    // The three distinct coefficients of the isotropic law.
    struct Law {
        double d11, d12, d33;
    };
    // The law of Young and poisson.
    virtual Law Coefficients() const = 0;

    bool SharesStiffness() const override { return true; }
    void StiffnessOf(Int32 e, double* k) const override;
    bool StressesFinite() override;

    // Twice the signed area: positive when the corners run counter-clockwise.
    static double Det(double x1, double y1, double x2, double y2, double x3, double y3)
    {
        return (x2 * y3 - x3 * y2) - (x1 * y3 - x3 * y1) + (x1 * y2 - x2 * y1);
    }
    // A triangle without area (or with coordinates that are not numbers)
    // has no strain field: it carries no stiffness, weight or stress.
    static bool Degenerate(double det);

protected:
    PlaneModel(Int32 typeCode, std::string title, double poissonLimit);

    // cD of an isotropic law.
    void WriteD(const Law& law);
    // Normal stress across the plane for the in-plane stresses sx, sy.
    virtual double StressZ(double sx, double sy) const = 0;

private:
    void ZeroStresses(double* r) const;
    // The corners of element e and the solved displacements of its nodes.
    void Gather(Int32 e, double c[6], double U[6]) const;
    // ContElem's stresses of a triangle of strain-displacement matrix B,
    // constitutive matrix D and nodal displacements U.
    void Stresses(const double B[3][6], const double D[3][3], const double U[6], double* r) const;

    Int32 typeCode_;
    std::string title_;
    double poissonLimit_;  // poisson must stay below it
};
