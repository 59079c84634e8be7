#pragma once
// The printed report of one document, drawn on any Graphics: a page header on
// every page, the summary block on the first page, then each table in column
// bands that break over pages. Nothing here knows Qt or the main window: the
// window hands over the texts of its title and summary fields, and its SetTab.
//
// Page number and line counter run through every operation by reference.
// Line n of a page has its baseline at n x TextHeight; line 1 is the page
// header, the body starts on line 3. Every drawing call is made only while
// FirstPage <= page <= LastPage; outside the range the layout runs the same.
#include "core/Types.h"
#include "core/cArray.h"
#include "platform/Graphics.h"

#include <functional>
#include <string>
#include <vector>

class ElemFin;

// What the report reads of the main window at print time.
struct ReportTexts {
    std::string title;  // the window's title: the document's name
    std::string date;   // the current date, system short form
    std::string titre;  // the problem-type field
    std::string nodesLabel = "Nodes number", nodes;
    std::string eltsLabel = "Elements number", elts;
    std::string forcesLabel = "Point Load nber", forces;
    std::string reactsLabel = "Reactions number", reacts;
    std::string frepartLabel = "Unif. Load nber", frepart;
};

// One column of a band as printed: its index, left edge and width.
struct BandColumn {
    Int32 col, x, w;
};

struct Band {
    std::vector<BandColumn> cols;
    Int32 next = 0;  // first visible column that did not fit; 0 when all did
};

// The columns of the band that starts at column `start`, from the left
// margin, each as wide as its format needs in the page's font (`width`). A
// column that fits no band (wider than the page less the margin) stands
// alone in its band, cut to end one margin short of the right edge, so
// every band advances and the table always ends.
Band LayoutBand(const cArray& table, Int32 start, Int32 pageWidth, const TextMeasure& width);

class Report {
public:
    static constexpr Int32 kMargin = 15;  // left edge of every table line

    Report(Graphics& g, ReportTexts texts);

    void PrintEntetePage(Int32& page, Int32& line);
    void PrintPresentation(Int32& page, Int32& line);
    void PrintArray(cArray& table, Int32& page, Int32& line);
    Int32 PrintEnteteTableau(cArray& table, Int32& page, Int32& line, Int32 start);
    void PrintContenuTableau(cArray& table, Int32& page, Int32& line, Int32 start);

private:
    bool InRange(Int32 page) const;
    void NewPage(Int32& page, Int32& line);
    void Text(Int32 page, const std::string& s, Int32 x, Int32 y);
    void Line(Int32 page, Int32 x1, Int32 y1, Int32 x2, Int32 y2);
    Int32 TextWidth(const std::string& s);
    TextMeasure Measure() const;

    Graphics& g_;
    ReportTexts t_;
};

// The whole report after the print dialog: page header and summary, the user
// tables that have rows and, when the model holds results, the displacement,
// stress and reaction tables, each refilled by the model and handed to
// setTab (the window's grid) before it prints. Changes no document state.
void PrintReport(Graphics& g, ElemFin& m, const ReportTexts& texts,
                 const std::function<void(const cArrayRef&)>& setTab);
