#pragma once
// What tells the 2-D and the 3-D element detail windows apart, and which
// calculation elements hold the results of the user element a window shows.
#include "core/Codes.h"
#include "core/ElemFin.h"

namespace detail {

struct WindowKind {
    Int32 trussCode;      // TypePb of the truss model
    Int32 beamCode;       // TypePb of the frame model
    Int32 colFirstElem;   // the hidden "1er elem" column of cCONECu
};

inline constexpr WindowKind k2D{TypeCode::Truss2D, TypeCode::Frame2D, 8};
inline constexpr WindowKind k3D{TypeCode::Truss3D, TypeCode::Frame3D, 12};

inline constexpr Int32 kSubElements = 10;

// How the last calculation computed a user element.
enum class Branch {
    None,   // not at all: no calculation, or the row was added since
    Truss,  // bar `first`, numbered as the user numbers it
    Single, // one beam element `first`
    Split,  // ten beam sub-elements first .. first + 9
};

struct Source {
    Branch branch = Branch::None;
    Int32 first = 0;
};

// Reads the model's flag and tables only; asks it for no result.
Source SourceOf(const ElemFin& m, Int32 userElem, const WindowKind& k);

} // namespace detail
