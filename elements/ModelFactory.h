#pragma once
// The one place that knows every model kind: a type code (Codes.h) to a
// new model.
#include "core/ElemFin.h"

// A new, uninitialised model of the kind the type code names; nullptr for a
// code that names none.
ElemFinRef NewModel(Int32 typePb);
