#pragma once
// The end values of an element detail window: the end forces (DpltElemU then
// EffortElemU on one array) or the end displacements (DpltElemU) of a user
// element in its local axes, each field showing one slot of the array. The
// axial value of end 2 is shown with its sign changed, so that a bar in
// pure tension or compression shows the same number at both ends.
#include "core/ElemFin.h"
#include "detail/ElementKind.h"

#include <span>
#include <string>
#include <vector>

namespace detail {

struct EndField {
    const char* name;
    Int32 slot;
    bool negated;
    bool rotational; // a moment or a rotation, not a force or a translation
};

// In the order the fields are written.
inline constexpr EndField kEndFields2D[] = {
    {"Efx1", 0, false, false}, {"Efy1", 1, false, false}, {"Efm1", 2, false, true},
    {"Efx2", 3, true, false},  {"Efy2", 4, false, false}, {"Efm2", 5, false, true},
};
inline constexpr EndField kEndFields3D[] = {
    {"Efx1", 0, false, false},  {"Efy1", 1, false, false},  {"Efz1", 2, false, false},
    {"EfRx1", 3, false, true},  {"EfRy1", 4, false, true},  {"EfRz1", 5, false, true},
    {"Efx2", 6, true, false},   {"Efy2", 7, false, false},  {"Efz2", 8, false, false},
    {"EfRx2", 9, false, true},  {"EfRy2", 10, false, true}, {"EfRz2", 11, false, true},
};

enum class EndMode { Forces, Displacements };

// The text of each field, in the order of `fields`: Module1::FormatNum of
// its value, or empty texts, without asking the model, when the last
// calculation did not compute the element.
std::vector<std::string> EndTexts(ElemFin& m, Int32 userElem, const WindowKind& k, EndMode mode,
                                  std::span<const EndField> fields);

} // namespace detail
