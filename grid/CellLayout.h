#pragma once
// How a table's cells are laid out wherever they are drawn, in the grid and
// on paper, given the font in use there.
//
// A column is shown at least as wide as the widest text its format can
// produce, so that '#' stands only for a value with more digits than its
// format holds; the table keeps the width it stores. Hidden columns (width
// 0 or less) stay hidden.
#include "core/cArray.h"
#include "platform/Graphics.h"

#include <string>

namespace CellLayout {

// The widest text a column format gives a number: its width in characters
// filled with the widest digit, the decimal separator when the mask has
// one, and a minus sign or none.
double WidestText(const std::string& format, const TextMeasure& width);

// Column j (from 1) as shown, with `margins` pixels of the cell kept free
// beside its text.
Int32 ShownWidth(const cArray& t, Int32 j, Int32 margins, const TextMeasure& width);

// The text a cell draws: its formatted number without the padding that
// right-aligns it in the column's characters.
std::string CellText(const cArray& t, Int32 row, Int32 col);

} // namespace CellLayout
