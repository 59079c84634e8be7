#pragma once
// Reads of the model's tables as the drawings need them: 0.0 outside the
// table (or without one), as cArray::Get answers, but through a const
// reference and without a virtual call per cell.
#include "core/cArray.h"

inline double Cell(const cArray& t, Int32 i, Int32 j) { return t.InRange(i, j) ? t.At(i, j) : 0.0; }
inline double Cell(const cArrayRef& t, Int32 i, Int32 j) { return t ? Cell(*t, i, j) : 0.0; }
