/*
 * Draws the column-title strip from a copy of a table's widths and titles. ITitreCol shifts them
 * so entry i is column i+1. Event_Paint draws the border, the column lines and each title over its
 * column, scrolled by Xpos.
 */
#include "grid/CTitreCol.h"

#include "grid/GridDraw.h"

#include <algorithm>

CTitreCol::CTitreCol(QWidget* parent) : Canvas(parent)
{
    AcceptFocus(false);
    EraseBackground = true;
}

void CTitreCol::ITitreCol(Int32 n, const std::vector<Int32>& widths, const std::vector<std::string>& titles)
{
    NbColonnes = std::max(n, 0);
    // Sized one past the columns so that the last entry, 0 and empty, ends the table. A column the
    // table gives no width stays hidden.
    LargColonnes.assign(static_cast<std::size_t>(NbColonnes) + 1, 0);
    NomColonnes.assign(static_cast<std::size_t>(NbColonnes) + 1, std::string());
    for (std::size_t i = 0; i < static_cast<std::size_t>(NbColonnes); ++i) {
        if (i + 1 < widths.size())
            LargColonnes[i] = std::max(widths[i + 1], 0);
        if (i + 1 < titles.size())
            NomColonnes[i] = titles[i + 1];
    }
    Xpos = 0;
}

void CTitreCol::Event_Paint(Graphics& g)
{
    const Int32 W = Width(), H = Height();
    GridDraw::Border(g, W, H);
    GridDraw::ColumnLines(g, W, H, LargColonnes, NbColonnes, Xpos);
    const Int32 th = g.TextHeight();
    Int32 left = 0;
    for (Int32 c = 1; c <= NbColonnes; ++c) {
        const auto i = static_cast<std::size_t>(c - 1);
        const Int32 w = LargColonnes[i];
        const Int32 right = left + w;
        if (w != 0 && left - Xpos < W && right - Xpos > 1) {
            const std::string& title = NomColonnes[i];
            const Int32 sw = ToInt32(g.StringWidth(title));
            // Centred in its column: left 100, width 100, Xpos 0 and a 40-pixel title give x =
            // 130.
            const Int32 x = ToInt32((left + right) / 2.0 - sw / 2.0 - Xpos);
            const Int32 y = ToInt32(H / 2.0 + th / 2.0 - 4);
            g.DrawString(title, x, y);
        }
        left = right;
    }
}
