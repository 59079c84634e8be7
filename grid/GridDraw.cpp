/*
 * Draws lines in scrolled coordinates for the grid and both title strips. These are a border, a
 * line at each column's right edge and at each row's bottom, and a baseline that centres a row's
 * text.
 */
#include "grid/GridDraw.h"

namespace GridDraw {

void Border(Graphics& g, Int32 W, Int32 H)
{
    g.DrawLine(0, 0, W - 1, 0);
    g.DrawLine(W - 1, 0, W - 1, H - 1);
    g.DrawLine(W - 1, H - 1, 0, H - 1);
    g.DrawLine(0, H - 1, 0, 0);
}

void ColumnLines(Graphics& g, Int32 W, Int32 H, const std::vector<Int32>& widths, Int32 n, Int32 xpos)
{
    Int32 sum = 0;
    for (Int32 c = 1; c <= n && static_cast<std::size_t>(c - 1) < widths.size(); ++c) {
        const Int32 w = widths[static_cast<std::size_t>(c - 1)];
        if (w == 0)
            continue;
        sum += w;
        const Int32 x = sum - xpos;
        // A zero-width column adds no line, and lines on or past the border are skipped.
        if (x > 0 && x < W)
            g.DrawLine(x, 0, x, H - 1);
    }
}

void RowLines(Graphics& g, Int32 W, Int32 H, Int32 rows, Int32 rowHeight, Int32 ypos)
{
    for (Int32 r = 1; r <= rows; ++r) {
        const Int32 y = r * rowHeight - ypos;
        if (y > 0 && y < H)
            g.DrawLine(0, y, W - 1, y);
    }
}

Int32 RowBaseline(Int32 textHeight, Int32 top, Int32 rowHeight, Int32 ypos)
{
    // Row height 20, text height 12, top 40 and ypos 0 give 56.
    return ToInt32(rowHeight / 2.0 + textHeight / 2.0 + top - ypos);
}

} // namespace GridDraw
