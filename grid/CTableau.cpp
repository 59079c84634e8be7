/*
 * Draws a cArray as a grid of 1-based rows and columns, and edits it. ITableau binds the table and
 * computes the column widths; a column of width 0 is hidden and skipped. The current cell (xCell,
 * yCell) and the anchor (PrevXcell, PrevYcell) span a rectangular selection. Mouse presses, drags
 * and arrow keys move them, and moves raise the ClickCell, EditionCell or DbleClickCell callback
 * with the current cell. Copy down, clear and paste write through Data->Put over that selection or
 * from the current cell, and painting shows the selection, the grid lines and right-aligned cell
 * text.
 */
#include "grid/CTableau.h"

#include "core/Module1.h"
#include "grid/CellLayout.h"
#include "grid/GridDraw.h"
#include "platform/Clipboard.h"
#include "platform/Keys.h"
#include "platform/NumberText.h"
#include "platform/Ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Two mouse releases closer than this many ticks count as a double click.
constexpr Int32 kDoubleClickTicks = 31;
// A cell's text keeps 2 pixels from the column line on each side.
constexpr Int32 kCellMargins = 4;
// Caps how many lines, and how many fields per line, a paste reads.
constexpr Int32 kMaxPasteParts = 100000;

// Signed difference of two tick counts, wrapping as Int32 does.
Int32 TickDiff(Int32 now, Int32 before)
{
    // Subtracting as unsigned wraps without signed overflow. For example, now = INT_MIN+5 and
    // before = INT_MAX-4 give 10.
    return static_cast<Int32>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(before));
}

// Lines of pasted text: CR, LF and CR LF each end a line.
std::vector<std::string> SplitLines(const std::string& text)
{
    // Starts with one line, so empty text yields one empty line. "a\r\nb\n" yields "a", "b" and a
    // final empty line, and that empty line ends a paste.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

std::vector<std::string> SplitFields(const std::string& line)
{
    // "1\t\t3" gives "1", "" and "3". A paste stops the row at the empty field, so "3" is never
    // written.
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == '\t')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// The k-th part (from 1); a part beyond the last is empty.
const std::string& Nth(const std::vector<std::string>& parts, Int32 k)
{
    // Returning a static empty string keeps the reference valid after Nth returns.
    static const std::string empty;
    return k >= 1 && static_cast<std::size_t>(k) <= parts.size() ? parts[static_cast<std::size_t>(k - 1)] : empty;
}

} // namespace

CTableau::CTableau(QWidget* parent) : Canvas(parent)
{
    AcceptFocus(true);
    EraseBackground = true;
}

Int32 CTableau::ColWidth(Int32 c) const
{
    // Entry c-1 of LargColonnes holds column c. A column outside 1..NbColonnes has width 0, like a
    // hidden one.
    if (c < 1 || c > NbColonnes || static_cast<std::size_t>(c - 1) >= LargColonnes.size())
        return 0;
    return LargColonnes[static_cast<std::size_t>(c - 1)];
}

Int32 CTableau::ColLeft(Int32 c) const
{
    Int32 left = 0;
    // This sums the widths of the columns left of c. ColLeft(cmax+1) is therefore the right edge
    // of column cmax, and columns past the last add 0.
    for (Int32 k = 1; k < c; ++k)
        left += ColWidth(k);
    return left;
}

void CTableau::Raise(const CellEvent& ev)
{
    if (ev)
        ev(xCell, yCell);
}

// ---- Binding -----------------------------------------------------------------

void CTableau::ITableau(cArrayRef t)
{
    Data = std::move(t);
    // Negative counts from the table are treated as 0.
    NbRangees = Data ? std::max(Data->NbLignes, 0) : 0;
    NbColonnes = Data ? std::max(Data->NbColonnes, 0) : 0;
    // Every row is 20 pixels tall.
    HautRangees = 20;
    LargColonnes.assign(static_cast<std::size_t>(NbColonnes) + 1, 0);
    if (Data) {
        const std::vector<Int32> widths = ShownWidths(*Data);
        // widths[0] belongs to column 0, which is not shown. Columns 1..n fill the first n
        // entries, and the extra last entry stays 0.
        std::copy(widths.begin() + 1, widths.end(), LargColonnes.begin());
    }
    Xpos = 0;
    Ypos = 0;
    // Both the cell and the anchor start at (1,1), even in a table without rows, with no scroll
    // and no multiple selection.
    xCell = yCell = 1;
    PrevXcell = PrevYcell = 1;
    MultipleSelect = false;
    Modif = false;
}

std::vector<Int32> CTableau::ShownWidths(const cArray& t) const
{
    const Int32 n = std::max(t.NbColonnes, 0);
    std::vector<Int32> widths(static_cast<std::size_t>(n) + 1, 0);
    widths[0] = t.largCol.empty() ? 0 : t.largCol[0];
    // Widths come from documents: a missing or negative one hides the column.
    for (Int32 j = 1; j <= n; ++j)
        widths[static_cast<std::size_t>(j)] =
            CellLayout::ShownWidth(t, j, kCellMargins, [this](const std::string& s) { return StringWidth(s); });
    return widths;
}

double CTableau::Get(Int32 row, Int32 col) { return Data ? Data->Get(row, col) : 0.0; }

// ---- Mouse ---------------------------------------------------------------------

void CTableau::HitTest(Int32 x, Int32 y)
{
    // Xpos and Ypos are scroll offsets: adding them turns the widget point into a table point. The
    // comparisons are strict, so a click on a column line, or in a hidden column, leaves xCell
    // unchanged.
    const Int32 X = Xpos + x;
    Int32 left = 0;
    for (Int32 c = 1; c <= NbColonnes; ++c) {
        const Int32 w = ColWidth(c);
        if (left < X && X < left + w) {
            xCell = c;
            break;
        }
        left += w;
    }
    // A zero row height would divide by zero, so the row is left as it was.
    if (HautRangees <= 0)
        return;
    // For example, Ypos 30, y 15 and a row height of 20 give floor(45/20)+1 = row 3. The result is
    // then clamped to 1..NbRangees.
    const double r = 1.0 + std::floor((static_cast<double>(Ypos) + y) / HautRangees);
    Int32 row = r < 1.0 ? 1 : (r > NbRangees ? NbRangees : static_cast<Int32>(r));
    // A table without rows keeps its current row at 1, never 0.
    yCell = std::max(row, 1);
}

bool CTableau::Event_MouseDown(Int32 x, Int32 y)
{
    if (!Data)
        return false;
    HitTest(x, y);
    // With Shift held the anchor stays where it was, so the press extends the selection.
    if (!Keyboard::AsyncShiftKey()) {
        PrevXcell = xCell;
        PrevYcell = yCell;
    }
    return true;
}

void CTableau::Event_MouseDrag(Int32 x, Int32 y)
{
    // A drag moves only the current cell and keeps the anchor fixed, so it spans a rectangle.
    if (!Editable())
        return;
    HitTest(x, y);
    Refresh();
}

void CTableau::Event_MouseUp(Int32, Int32)
{
    // A selection of more than one cell blocks the arrow-key moves below until a release on a
    // single cell.
    MultipleSelect = PrevXcell != xCell || PrevYcell != yCell;
    Raise(ClickCell);
    // The time of the last release is kept in Module1, so it is shared by every table.
    if (TickDiff(Ticks(), Module1::glastclick) < kDoubleClickTicks)
        Raise(DbleClickCell);
    Module1::glastclick = Ticks();
    // Qt sends no drag for a press without movement: show the new selection now.
    Refresh();
}

// ---- Keys and moves ---------------------------------------------------------------

bool CTableau::Event_KeyDown(const std::string& key)
{
    // Only one-character key codes are handled. Anything else is left unaccepted for other
    // handlers.
    if (key.size() != 1)
        return false;
    switch (key[0]) {
    case Key::Left: PrecColonne(); return true;
    case Key::Right: NextColonne(); return true;
    case Key::Up: PrecRangee(); return true;
    case Key::Down: NextRangee(); return true;
    default: return false;
    }
}

void CTableau::MoveNextRangee(const CellEvent& ev)
{
    if (MultipleSelect)
        return;
    // Moving down from the last row wraps to row 1. The anchor row follows, collapsing the
    // selection to one row.
    yCell = yCell >= NbRangees ? 1 : yCell + 1;
    PrevYcell = yCell;
    Raise(ev);
    Refresh();
}

void CTableau::MovePrecRangee(const CellEvent& ev)
{
    if (MultipleSelect)
        return;
    // Moving up from row 1 wraps to the last row. The max keeps the row at 1 when the table has
    // none.
    yCell = yCell <= 1 ? NbRangees : yCell - 1;
    yCell = std::max(yCell, 1); // not row 0 in a table without rows
    PrevYcell = yCell;
    Raise(ev);
    Refresh();
}

void CTableau::MoveNextColonne(const CellEvent& ev)
{
    if (MultipleSelect)
        return;
    // Skips hidden columns. Past the last visible column it goes to column 1 of the next row,
    // wrapping like MoveNextRangee.
    for (Int32 c = xCell + 1; c <= NbColonnes; ++c) {
        if (ColWidth(c) != 0) {
            xCell = PrevXcell = c;
            Raise(ev);
            Refresh();
            return;
        }
    }
    xCell = PrevXcell = 1;
    MoveNextRangee(ev);
}

void CTableau::MovePrecColonne(const CellEvent& ev)
{
    if (MultipleSelect)
        return;
    // The min starts the search inside the table even when xCell lies beyond NbColonnes.
    for (Int32 c = std::min(xCell - 1, NbColonnes); c >= 1; --c) {
        if (ColWidth(c) != 0) {
            xCell = PrevXcell = c;
            Raise(ev);
            Refresh();
            return;
        }
    }
    // The last visible column, or 1 when every column is hidden, becomes the column on the
    // previous row.
    Int32 last = 1;
    for (Int32 c = NbColonnes; c >= 1; --c)
        if (ColWidth(c) != 0) {
            last = c;
            break;
        }
    xCell = PrevXcell = last;
    MovePrecRangee(ev);
}

// The plain moves raise ClickCell; the Edit variants below raise EditionCell.
void CTableau::NextColonne() { MoveNextColonne(ClickCell); }
void CTableau::NextRangee() { MoveNextRangee(ClickCell); }
void CTableau::PrecColonne() { MovePrecColonne(ClickCell); }
void CTableau::PrecRangee() { MovePrecRangee(ClickCell); }
void CTableau::EditNextColonne() { MoveNextColonne(EditionCell); }
void CTableau::EditNextRangee() { MoveNextRangee(EditionCell); }
void CTableau::EditPrecColonne() { MovePrecColonne(EditionCell); }
void CTableau::EditPrecRangee() { MovePrecRangee(EditionCell); }

// ---- Painting ------------------------------------------------------------------

void CTableau::Event_Paint(Graphics& g)
{
    const Int32 W = Width(), H = Height();
    GridDraw::Border(g, W, H);
    // A table without rows shows only its border.
    if (NbRangees == 0)
        return;

    if (Editable()) {
        if (xCell >= 1 && yCell >= 1) {
            const Int32 cmin = std::min(PrevXcell, xCell), cmax = std::max(PrevXcell, xCell);
            const Int32 rmin = std::min(PrevYcell, yCell), rmax = std::max(PrevYcell, yCell);
            const Int32 x0 = ColLeft(cmin);
            const Int32 w = ColLeft(cmax + 1) - x0;
            g.ForeColor(RGB(180, 180, 180));
            // For example, an anchor at (2,3) and a cell at (4,1) fill columns 2 to 4 and rows 1
            // to 3: a 60-pixel-high rectangle starting at -Ypos.
            g.FillRect(x0 - Xpos, (rmin - 1) * HautRangees - Ypos, w, (rmax - rmin + 1) * HautRangees);
            g.ForeColor(RGB(0, 0, 0));
        }
        g.PenWidth(1);
        g.PenHeight(1);
    }

    GridDraw::ColumnLines(g, W, H, LargColonnes, NbColonnes, Xpos);
    GridDraw::RowLines(g, W, H, NbRangees, HautRangees, Ypos);

    const Int32 th = g.TextHeight();
    const TextMeasure measure = [&g](const std::string& s) { return g.StringWidth(s); };
    for (Int32 r = 1; r <= NbRangees; ++r) {
        const Int32 top = (r - 1) * HautRangees - Ypos;
        const Int32 bottom = top + HautRangees;
        // Rows wholly above or below the widget are not drawn.
        if (bottom <= 0 || top >= H)
            continue;
        Int32 left = -Xpos;
        for (Int32 c = 1; c <= NbColonnes; ++c) {
            const Int32 w = ColWidth(c);
            const Int32 right = left + w;
            if (w != 0 && right > 0 && left < W) {
                std::string s = CellLayout::CellText(*Data, r, c);
                Int32 sw = ToInt32(g.StringWidth(s));
                // Text wider than the column less its margins is replaced by hashes that fit.
                if (sw > w - kCellMargins) {
                    s = Hashes(w - kCellMargins, measure);
                    sw = ToInt32(g.StringWidth(s));
                }
                // The text is drawn right-aligned, 2 pixels left of the column's right line.
                g.DrawString(s, right - sw - 2, GridDraw::RowBaseline(th, (r - 1) * HautRangees, HautRangees, Ypos));
            }
            left = right;
        }
    }
}

// ---- Rows -------------------------------------------------------------------------

void CTableau::AddLigne(Int32 pos)
{
    if (!Data)
        return;
    Data->AddLigne(pos);
    Modif = true;
    // Follow the table: a position it refused adds no row.
    NbRangees = Data->NbLignes;
    Refresh();
}

void CTableau::SupLigne(Int32 a, Int32 b)
{
    if (!Data)
        return;
    const Int32 lo = std::min(a, b), hi = std::max(a, b);
    // Rows are deleted from the bottom up, so the rows still to be deleted keep their numbers. For
    // example, a=5 and b=3 delete rows 5, 4 and 3.
    for (Int32 r = hi; r >= lo; --r) {
        Data->SupLigne(r);
        NbRangees = Data->NbLignes;
    }
    // Pull the selection back inside the table; an empty one keeps row 1.
    if (NbRangees < PrevYcell)
        PrevYcell = std::max(NbRangees, 1);
    if (NbRangees < yCell)
        yCell = std::max(NbRangees, 1);
    Modif = true;
    Refresh();
}

// ---- Copy down, clear, clipboard ------------------------------------------------
// The three work on the selection from its top left to its bottom right,
// whichever corner the anchor is; Copy down takes the top row as its source.

void CTableau::CopieBas()
{
    if (!Editable())
        return;
    const Int32 rmin = std::min(PrevYcell, yCell), rmax = std::max(PrevYcell, yCell);
    // A one-row selection has no rows below it to fill.
    if (rmin == rmax)
        return;
    const Int32 cmin = std::min(PrevXcell, xCell), cmax = std::max(PrevXcell, xCell);
    for (Int32 c = cmin; c <= cmax; ++c) {
        // The top row's value in each column overwrites every row below it within the selection.
        const double v = Get(rmin, c);
        for (Int32 r = rmin + 1; r <= rmax; ++r)
            Data->Put(r, c, v);
    }
    Refresh();
}

void CTableau::Effacer()
{
    if (!Editable())
        return;
    const Int32 rmin = std::min(PrevYcell, yCell), rmax = std::max(PrevYcell, yCell);
    const Int32 cmin = std::min(PrevXcell, xCell), cmax = std::max(PrevXcell, xCell);
    for (Int32 c = cmin; c <= cmax; ++c)
        for (Int32 r = rmin; r <= rmax; ++r)
            Data->Put(r, c, 0.0);
    Refresh();
}

void CTableau::Put2ClipBoard()
{
    // Each value is followed by a tab and each row by a CR. The trailing tab and CR make a paste
    // of this text stop at the row end and at the last line.
    if (!Data || NbRangees == 0)
        return;
    const Int32 rmin = std::min(PrevYcell, yCell), rmax = std::max(PrevYcell, yCell);
    const Int32 cmin = std::min(PrevXcell, xCell), cmax = std::max(PrevXcell, xCell);
    std::string text;
    for (Int32 r = rmin; r <= rmax; ++r) {
        for (Int32 c = cmin; c <= cmax; ++c)
            text += NumberText(Get(r, c)) + '\t';
        text += '\r';
    }
    SetClipboardText(text);
}

void CTableau::Get2ClipBoard()
{
    if (!Editable())
        return;
    const std::vector<std::string> lines = SplitLines(ClipboardText());
    // Pasting starts at the current cell, not at the selection's top left, and may write beyond
    // the selection.
    Int32 row = yCell;
    for (Int32 k = 1; k <= kMaxPasteParts; ++k) {
        const std::string& line = Nth(lines, k);
        const std::vector<std::string> fields = SplitFields(line);
        Int32 col = xCell;
        for (Int32 j = 1; j <= kMaxPasteParts; ++j) {
            const std::string& field = Nth(fields, j);
            if (field.empty())
                break;
            // A field that is not a finite number leaves its cell as it was.
            if (const auto v = NumberFromText(field))
                Data->Put(row, col, *v);
            ++col;
            // The row stops at the first hidden column or past the last column, since both have
            // width 0.
            if (ColWidth(col) == 0)
                break;
        }
        ++row;
        // Pasting ends after an empty line or once the next row would be past the last.
        if (line.empty() || row > NbRangees)
            break;
    }
    Refresh();
    Modif = true;
}
