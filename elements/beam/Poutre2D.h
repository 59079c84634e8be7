#pragma once
// Plane frame ("Beams 2D", type 22): two-node Euler-Bernoulli beams with
// u, v and the rotation about z at each node.
#include "elements/beam/FrameModel.h"

class Poutre2D : public FrameModel {
public:
    Poutre2D();

    void ConstKe(Int32 e, double L) override;
    void ContElemU(Int32 e, double* r) override;
    void StressesApart(Int32 e, double* r) const override;

    // Own operations.
    virtual void ConstB(double s, double c);
    virtual void ConstElemDecomp(Int32 e, double qx, double qy, bool weight);
    virtual void AddFext(Int32 node, double fx, double fy, double mz);
    virtual void AddReac(Int32 node, Int32 rx, Int32 ry, Int32 rz);

protected:
    double Rotation(Int32 e) override;
    double Axes(Int32 e, double R[3][3]) const override;
    void LocalStiffness(Int32 e, double L, double* k) const override;
    void Stresses(Int32 e, double* r, double x, bool scan) const override;
    std::span<const StressColumn> StressColumns() const override;
    void TitleOwnTables(const ColumnFormats& f) override;

private:
    template <class Element>
    void UserStresses(Int32 e, double* r, const Element& element) const;
};
