#pragma once
// The seven model kinds by type code.
#include "core/ElemFin.h"

// A new, uninitialised model of the kind the type code names; nullptr for a
// code that names none.
ElemFinRef NewModel(Int32 typePb);
