/*
 * Maps each type code to a new model of the matching element class, held through the shared
 * ElemFinRef. Any code not listed gives nullptr, which callers must check before use.
 */
#include "app/ModelKinds.h"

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
    case 12: return std::make_shared<Barre2D>();
    case 13: return std::make_shared<Barre3D>();
    case 22: return std::make_shared<Poutre2D>();
    case 23: return std::make_shared<Poutre3D>();
    case 31: return std::make_shared<ContPlane>();
    case 32: return std::make_shared<DefPlane>();
    case 41: return std::make_shared<FlexPlaque>();
    default: return nullptr;
    }
}
