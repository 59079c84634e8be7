/*
 * Draws the row-number strip left of the grid. ITitreRangees sets the count and the row height and
 * scrolls to the top. AddRangee and SupRangee change the count and repaint, and Event_Paint labels
 * each visible row.
 */
#include "grid/CTitreRangees.h"

#include "grid/GridDraw.h"

#include <charconv>

CTitreRangees::CTitreRangees(QWidget* parent) : Canvas(parent)
{
    AcceptFocus(false);
    EraseBackground = true;
}

std::string CTitreRangees::TitreRangeePlus(const std::string& s)
{
    // Takes the integer after leading spaces and adds one: "9" gives "10", and no number there
    // gives "1".
    long long n = 0;
    const auto first = s.find_first_not_of(' ');
    if (first != std::string::npos)
        std::from_chars(s.data() + first, s.data() + s.size(), n);
    return std::to_string(n + 1);
}

void CTitreRangees::ITitreRangees(Int32 n, Int32 h)
{
    NbRangees = n;
    HautRangees = h;
    Ypos = 0;
}

void CTitreRangees::AddRangee()
{
    ++NbRangees;
    Refresh();
}

void CTitreRangees::SupRangee(Int32 k)
{
    NbRangees -= k;
    Refresh();
}

void CTitreRangees::Event_Paint(Graphics& g)
{
    const Int32 W = Width(), H = Height();
    GridDraw::Border(g, W, H);
    GridDraw::RowLines(g, W, H, NbRangees, HautRangees, Ypos);
    const Int32 th = g.TextHeight();
    std::string label = "0";
    for (Int32 r = 1; r <= NbRangees; ++r) {
        // Each label is built from the one before, starting at "0", so row r shows r. Off-screen
        // rows are counted too.
        label = TitreRangeePlus(label);
        const Int32 top = (r - 1) * HautRangees;
        const Int32 bottom = top + HautRangees;
        if (top - Ypos < H && bottom - Ypos > 1) {
            const Int32 sw = ToInt32(g.StringWidth(label));
            g.DrawString(label, ToInt32((W - sw) / 2.0), GridDraw::RowBaseline(th, top, HautRangees, Ypos));
        }
    }
}
