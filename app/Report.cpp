/*
 * Lays out and draws the printed report of one document through a Graphics. LayoutBand splits a
 * table's visible columns into bands that fit the page width. Report draws the page header, the
 * summary and, for each band, a header and its rows. PrintArray walks the bands: the band header
 * answers where the next band starts, and the rows lay out the same band again from the same
 * start. Page and line travel by reference through every call, so each step continues where the
 * last one stopped, and drawing is skipped outside the chosen page range.
 */
#include "app/Report.h"

#include "core/ElemFin.h"
#include "core/Module1.h"
#include "grid/CellLayout.h"
#include "platform/Graphics.h"

#include <algorithm>
#include <utility>

namespace {

// A cell's text ends 5 pixels inside its right edge and keeps 2 from its left.
constexpr Int32 kCellMargins = 7;

// Per-column entries of a table read from a document may be short: a missing
// width hides the column, a missing title is empty. The row-number column
// (0) keeps its stored width; the others are as wide as their format needs.
Int32 ColWidth(const cArray& t, Int32 c, const TextMeasure& width)
{
    // Column 0 uses its stored width. With no stored widths it gets 0, which LayoutBand treats as
    // hidden.
    if (c == 0)
        return t.largCol.empty() ? 0 : t.largCol[0];
    return CellLayout::ShownWidth(t, c, kCellMargins, width);
}

std::string ColTitle(const cArray& t, Int32 c)
{
    // A negative index, or one past the stored titles, gives an empty title.
    return c >= 0 && static_cast<std::size_t>(c) < t.TitreCol.size() ? t.TitreCol[static_cast<std::size_t>(c)] : std::string();
}

} // namespace

Band LayoutBand(const cArray& table, Int32 start, Int32 pageWidth, const TextMeasure& width)
{
    Band band;
    Int32 x = Report::kMargin;
    // Columns run from 0 to NbColonnes inclusive, with 0 as the row-number column. A negative
    // start is clamped to 0.
    for (Int32 c = std::max(start, 0); c <= table.NbColonnes; ++c) {
        const Int32 w = ColWidth(table, c, width);
        if (w <= 0)
            continue;
        // Example with pageWidth 500: a 400-wide column fits from x 15 (it ends at 415), and a
        // 100-wide column after it would end at 515, so it opens the next band. Because next is
        // set only once the band has a column, it is never 0 here, and 0 means the table ended.
        if (pageWidth < x + w) {
            if (!band.cols.empty()) {
                band.next = c;
                return band;
            }
            // Fits no band: alone, cut at the right margin.
            band.cols.push_back({c, x, std::max(pageWidth - Report::kMargin - x, 0)});
            // Hidden columns are skipped, so next always names a visible column; when none is left
            // it stays 0.
            for (Int32 n = c + 1; n <= table.NbColonnes; ++n)
                if (ColWidth(table, n, width) > 0) {
                    band.next = n;
                    break;
                }
            return band;
        }
        band.cols.push_back({c, x, w});
        x += w;
    }
    return band;
}

Report::Report(Graphics& g, ReportTexts texts) : g_(g), t_(std::move(texts)) {}

bool Report::InRange(Int32 page) const { return g_.FirstPage() <= page && page <= g_.LastPage(); }

void Report::Text(Int32 page, const std::string& s, Int32 x, Int32 y)
{
    if (InRange(page))
        g_.DrawString(s, x, y);
}

void Report::Line(Int32 page, Int32 x1, Int32 y1, Int32 x2, Int32 y2)
{
    if (InRange(page))
        g_.DrawLine(x1, y1, x2, y2);
}

Int32 Report::TextWidth(const std::string& s) { return ToInt32(g_.StringWidth(s)); }

TextMeasure Report::Measure() const
{
    // The measure refers to this report's Graphics, so it is valid only while that Graphics lives.
    return [&g = g_](const std::string& s) { return g.StringWidth(s); };
}

// A sheet is fed only between two pages of the chosen range.
void Report::NewPage(Int32& page, Int32& line)
{
    // Example with range 2 to 3: going from page 1 to 2 feeds nothing, because page 1 was never
    // drawn. Going from 2 to 3 feeds a sheet, and going from 3 to 4 feeds nothing.
    if (g_.FirstPage() <= page && page + 1 <= g_.LastPage())
        g_.NextPage();
    ++page;
    line = 1;
    PrintEntetePage(page, line);
}

void Report::PrintEntetePage(Int32& page, Int32& line)
{
    const Int32 y = g_.TextHeight();
    const Int32 W = g_.Width();
    Text(page, t_.title, ToInt32((W - TextWidth(t_.title)) / 2.0), y);
    Text(page, t_.date, 10, y);
    const std::string number = "Page " + std::to_string(page);
    Text(page, number, W - TextWidth(number) - 10, y);
    line = 3;
}

void Report::PrintPresentation(Int32& page, Int32& line)
{
    const Int32 TH = g_.TextHeight();
    const Int32 W = g_.Width();
    Int32 n = line;

    // The box starts 3 below the previous baseline and is one text height tall, framing the title.
    Text(page, t_.titre, ToInt32((W - TextWidth(t_.titre)) / 2.0), n * TH);
    if (InRange(page))
        g_.DrawRect(10, (n - 1) * TH + 3, W - 20, TH);
    ++n;

    // Left-hand values end 50 left of the page middle. Right-hand labels start 20 past the middle,
    // and their values end 30 from the right edge.
    const auto left = [&](const std::string& label, const std::string& value) {
        Text(page, label, 10, n * TH);
        Text(page, value, ToInt32(W / 2.0 - 50.0 - TextWidth(value)), n * TH);
    };
    const auto right = [&](const std::string& label, const std::string& value) {
        Text(page, label, ToInt32(W / 2.0 + 20.0), n * TH);
        Text(page, value, W - TextWidth(value) - 30, n * TH);
    };
    left(t_.nodesLabel, t_.nodes);
    right(t_.eltsLabel, t_.elts);
    ++n;
    left(t_.forcesLabel, t_.forces);
    right(t_.reactsLabel, t_.reacts);
    ++n;
    // Unreadable text counts as 0, so the uniform-load line is left out then.
    if (Module1::TextToDouble(t_.frepart).value_or(0.0) != 0.0) {
        left(t_.frepartLabel, t_.frepart);
        ++n;
    }
    line = n;
}

void Report::PrintArray(cArray& table, Int32& page, Int32& line)
{
    Int32 start = 0;
    Int32 next = 0;
    // Start 0 gives the first band, and a returned next of 0 stops the loop after the last band.
    do {
        next = PrintEnteteTableau(table, page, line, start);
        PrintContenuTableau(table, page, line, start);
        start = next;
    } while (next != 0);
}

Int32 Report::PrintEnteteTableau(cArray& table, Int32& page, Int32& line, Int32 start)
{
    // The header rules use a two-unit pen, which is set back to one below.
    g_.PenWidth(2);
    g_.PenHeight(2);
    const Int32 TH = g_.TextHeight();
    // The header needs its own line and room for one row.
    if (g_.Height() < (line + 2) * TH)
        NewPage(page, line);

    // The rules sit 2 below the previous baseline and 2 below this one, enclosing the line's text.
    const Int32 top = (line - 1) * TH + 2, bottom = line * TH + 2;
    Line(page, kMargin, top, kMargin, bottom);
    const Band band = LayoutBand(table, start, g_.Width(), Measure());
    for (const BandColumn& col : band.cols) {
        const std::string title = ColTitle(table, col.col);
        Line(page, col.x, top, col.x + col.w, top);
        Line(page, col.x, bottom, col.x + col.w, bottom);
        Text(page, title, ToInt32(col.x + (col.w - TextWidth(title)) / 2.0), line * TH);
        Line(page, col.x + col.w, top, col.x + col.w, bottom);
    }
    g_.PenWidth(1);
    g_.PenHeight(1);
    ++line;
    return band.next;
}

void Report::PrintContenuTableau(cArray& table, Int32& page, Int32& line, Int32 start)
{
    // The same start, width and measure give the same band as its header.
    const Band band = LayoutBand(table, start, g_.Width(), Measure());
    for (Int32 r = 1; r <= table.NbLignes; ++r) {
        const Int32 TH = g_.TextHeight();
        // When the row's baseline would fall below the page, the header is repeated on the new
        // page. Its answer is dropped because the band is already known.
        if (g_.Height() < line * TH) {
            NewPage(page, line);
            PrintEnteteTableau(table, page, line, start);
        }
        const Int32 top = (line - 1) * TH + 2, bottom = line * TH + 2;
        Line(page, kMargin, top, kMargin, bottom);
        for (const BandColumn& col : band.cols) {
            const Int32 right = col.x + col.w;
            if (col.col == 0) {
                const std::string s = std::to_string(r);
                Text(page, s, right - TextWidth(s) - 10, line * TH);
            } else {
                std::string s = CellLayout::CellText(table, r, col.col);
                // A cell that is too wide prints as hashes that fill the width less the margins.
                if (TextWidth(s) > col.w - kCellMargins)
                    s = Hashes(col.w - kCellMargins, Measure());
                // The text is right-aligned 5 inside the edge, which is the right part of
                // kCellMargins.
                Text(page, s, right - TextWidth(s) - 5, line * TH);
            }
            Line(page, col.x, bottom, right, bottom);
            Line(page, right, top, right, bottom);
        }
        ++line;
    }
    // A blank line follows each band.
    ++line;
}

void PrintReport(Graphics& g, ElemFin& m, const ReportTexts& texts,
                 const std::function<void(const cArrayRef&)>& setTab)
{
    Report report(g, texts);
    Int32 page = 1;
    Int32 line = 1;
    report.PrintEntetePage(page, line);
    report.PrintPresentation(page, line);

    // Each user table prints only when its count is positive and its reference is not null.
    const std::pair<cArrayRef, Int32> user[] = {
        {m.cCORGu, m.NNTu}, {m.cCONECu, m.NELTu}, {m.cFEXTu, m.NFEXTu}, {m.cFREPu, m.NFREPu}, {m.cREACu, m.NREACu},
    };
    for (const auto& [table, count] : user)
        if (count > 0 && table)
            report.PrintArray(*table, page, line);

    if (!m.bCalcul)
        return;
    // Each fill method refills m.cResult. The window's grid receives it through setTab, when one
    // is given, before it prints.
    const auto result = [&](void (ElemFin::*fill)(), Int32 count) {
        if (count <= 0)
            return;
        (m.*fill)();
        if (setTab)
            setTab(m.cResult);
        if (m.cResult)
            report.PrintArray(*m.cResult, page, line);
    };
    result(&ElemFin::Deplacements, m.NNTu);
    result(&ElemFin::Contraintes, m.NELTu);
    result(&ElemFin::Reactions, m.NREACu);
}
