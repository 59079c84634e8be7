/*
 * Maps a problem type code to a new model of the matching class, one case per code, each returned
 * in a shared pointer.
 */
#include "elements/ModelFactory.h"

#include "core/Codes.h"
#include "elements/beam/Poutre2D.h"
#include "elements/beam/Poutre3D.h"
#include "elements/plane/ContPlane.h"
#include "elements/plane/DefPlane.h"
#include "elements/plate/FlexPlaque.h"
#include "elements/truss/Barre2D.h"
#include "elements/truss/Barre3D.h"

ElemFinRef NewModel(Int32 typePb)
{
    switch (typePb) {
    case TypeCode::Truss2D: return std::make_shared<Barre2D>();
    case TypeCode::Truss3D: return std::make_shared<Barre3D>();
    case TypeCode::Frame2D: return std::make_shared<Poutre2D>();
    case TypeCode::Frame3D: return std::make_shared<Poutre3D>();
    case TypeCode::PlaneStress: return std::make_shared<ContPlane>();
    case TypeCode::PlaneStrain: return std::make_shared<DefPlane>();
    case TypeCode::Plate: return std::make_shared<FlexPlaque>();
    // Any other code gives nullptr, which the caller must test before use.
    default: return nullptr;
    }
}
