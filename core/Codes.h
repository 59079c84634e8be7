#pragma once
// The program's numeric codes by name: the model type codes, the table
// kinds, and the slots of the per-element result arrays that the model
// queries fill (ContElem, ContElemX, DpltElem, EffortElem). Documents store
// the type code and the table kinds as these numbers; they never change.
#include "core/Types.h"

// Type codes (ElemFin::TypePb): tens give the family, units the dimension.
namespace TypeCode {
constexpr Int32 Truss2D = 12;     // Barre2D
constexpr Int32 Truss3D = 13;     // Barre3D
constexpr Int32 Frame2D = 22;     // Poutre2D
constexpr Int32 Frame3D = 23;     // Poutre3D
constexpr Int32 PlaneStress = 31; // ContPlane
constexpr Int32 PlaneStrain = 32; // DefPlane
constexpr Int32 Plate = 41;       // FlexPlaque
} // namespace TypeCode

// Trusses and frames: the models of bars between two nodes, whose element
// results have end displacements and end forces (the codes below 30).
constexpr bool IsTrussOrBeam(Int32 typePb)
{
    return typePb == TypeCode::Truss2D || typePb == TypeCode::Truss3D || typePb == TypeCode::Frame2D ||
           typePb == TypeCode::Frame3D;
}
constexpr bool IsFrame(Int32 typePb) { return typePb == TypeCode::Frame2D || typePb == TypeCode::Frame3D; }
// The models with element characteristics of their own (thickness, Poisson).
constexpr bool IsPlaneOrPlate(Int32 typePb)
{
    return typePb == TypeCode::PlaneStress || typePb == TypeCode::PlaneStrain || typePb == TypeCode::Plate;
}

// Table kinds (cArray::quoi).
namespace TableKind {
constexpr Int32 Unset = 0; // never set: a result table not yet filled, the unused load table
constexpr Int32 Nodes = 1;
constexpr Int32 Elements = 2;
constexpr Int32 PointLoads = 3;
constexpr Int32 Supports = 4;
constexpr Int32 DistributedLoads = 5; // frames only
constexpr Int32 Displacements = 11;
constexpr Int32 Stresses = 12;
constexpr Int32 Reactions = 13;
} // namespace TableKind

// Slots of the result array of ContElem and ContElemX (TorCont, 21 entries).
// Every model leaves the von Mises stress in VonMises, which the colour
// scale reads; the other slots depend on the model.
namespace ContSlot {
constexpr int Size = 21;    // the array a caller hands in (TorCont)
constexpr int SmallSize = 9; // enough for the truss and plane models (no slot above 7)
constexpr int VonMises = 7;
// Trusses and frames.
constexpr int Axial = 0;    // normal stress -N/A
constexpr int Shear = 1;    // shear stress (frames; along local y in 3-D)
constexpr int ShearZ = 2;   // shear stress along local z (3-D frame)
constexpr int Bending2D = 3; // largest bending stress (2-D frame)
constexpr int Torsion3D = 3; // torsion stress (3-D frame)
constexpr int Bending3D = 4; // bending stress (3-D frame)
constexpr int Length = 5;   // the element's length
constexpr int Position = 6; // the station x of ContElemX (3-D frame)
// Plane models.
constexpr int PlaneSx = 0, PlaneSy = 1, PlaneTxy = 3;
// Plate: the stresses of its most stressed corner.
constexpr int PlateSx = 4, PlateSy = 5, PlateTxy = 2;
} // namespace ContSlot

// Slots of the array of DpltElem and EffortElem (and their user-element
// forms): end 1's components from slot 0, end 2's after them, then the
// length, then (frames) the end coordinates.
namespace EndSlot {
constexpr int Size = 21;
// 2-D truss and frame: three components per end (x, y, rotation).
constexpr int End2_2D = 3;
constexpr int Length2D = 6;
constexpr int Coords2D = 7; // x1, y1, x2, y2 (2-D frame)
// 3-D truss and frame: six components per end (x, y, z, rotations about x, y, z).
constexpr int End2_3D = 6;
constexpr int Length3D = 12;
constexpr int Coords3D = 13; // x1, y1, z1, x2, y2, z2 (3-D frame)
} // namespace EndSlot
