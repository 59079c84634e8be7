#pragma once
// Drawing steps shared by the grid and its two title strips.
#include "platform/Graphics.h"

#include <vector>

namespace GridDraw {

void Border(Graphics& g, Int32 W, Int32 H);
// Widths: entry i is column i+1; a width of 0 draws no line.
void ColumnLines(Graphics& g, Int32 W, Int32 H, const std::vector<Int32>& widths, Int32 n, Int32 xpos);
void RowLines(Graphics& g, Int32 W, Int32 H, Int32 rows, Int32 rowHeight, Int32 ypos);
// The baseline of the texts of a row whose unscrolled top is top: the grid's
// cells and the row strip's labels share it.
Int32 RowBaseline(Int32 textHeight, Int32 top, Int32 rowHeight, Int32 ypos);

} // namespace GridDraw
