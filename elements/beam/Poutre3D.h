#pragma once
// Space frame ("Beams 3D", type 23): two-node Euler-Bernoulli beams with
// three translations and three rotations at each node. Y is vertical; the
// local w' axis of a beam is horizontal and v' points upwards (no roll).
#include "elements/beam/FrameModel.h"

class Poutre3D : public FrameModel {
public:
    Poutre3D();

    void ContElemU(Int32 e, double* r) override;
    void StressesApart(Int32 e, double* r) const override;
    void ConstKe(Int32 e, double L) override;

    // Own operations.
    // The last two values take no part in the rotation.
    virtual void ConstB(double sb, double cb, double sa, double ca, double p5, double p6);
    virtual void ConstElemDecomp(Int32 e, double qx, double qy, double qz, bool weight);
    virtual void AddFext(Int32 node, double fx, double fy, double fz, double mx, double my, double mz);
    virtual void AddReac(Int32 node, double rx, double ry, double rz, double rmx, double rmy, double rmz);

protected:
    // ConstB for calculation element e (elevation sb, cb and plan angle
    // sa, ca of its direction); answers the element's length.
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
