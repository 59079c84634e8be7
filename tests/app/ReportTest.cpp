// The printed report on a recording page context: 7 pixels a character,
// 14 pixels a line.
#include "app/Report.h"
#include "core/Codes.h"
#include "core/Module1.h"
#include "elements/ModelFactory.h"
#include "elements/ElementTestSupport.h"
#include "elements/truss/Barre2D.h"
#include "platform/RecordingGraphics.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override { elemtest::DefaultUnits(); }
    RecordingUi ui;
};

ReportTexts Texts(const std::string& frepart = "0")
{
    ReportTexts t;
    t.title = "Untitled";
    t.date = "1/2/25";
    t.titre = "Bars 2D";
    t.nodes = "3";
    t.elts = "12";
    t.forces = "1";
    t.reacts = "2";
    t.frepart = frepart;
    return t;
}

// A table with the given widths (index 0: the row-number column), titles
// "T", "C1", "C2", ... and cells r + c / 10 shown as "##0.0" in 6 characters.
cArrayRef Table(const std::vector<Int32>& widths, Int32 rows)
{
    auto t = std::make_shared<cArray>();
    const auto nc = static_cast<Int32>(widths.size()) - 1;
    t->iArray(rows, nc);
    t->largCol = widths;
    t->TitreCol[0] = "T";
    for (Int32 c = 1; c <= nc; ++c) {
        t->TitreCol[static_cast<std::size_t>(c)] = "C" + std::to_string(c);
        t->FormatCol[static_cast<std::size_t>(c)] = "06##0.0";
        for (Int32 r = 1; r <= rows; ++r)
            t->Put(r, c, r + c / 10.0);
    }
    return t;
}

Lines Strings(const RecordingGraphics& g)
{
    Lines out;
    for (const auto& l : g.Draws())
        if (l.rfind("DrawString", 0) == 0)
            out.push_back(l);
    return out;
}

// The baselines of the given texts, found in this order among the strings.
std::vector<Int32> TitleLines(const Lines& strings, const Lines& texts)
{
    std::vector<Int32> ys;
    auto it = strings.begin();
    for (const auto& text : texts) {
        const std::string head = "DrawString \"" + text + "\" ";
        it = std::find_if(it, strings.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; });
        if (it == strings.end())
            break;
        ys.push_back(std::stoi(it->substr(it->rfind(',') + 1)));
        ++it;
    }
    return ys;
}

// The recording page's measure.
double SevenPixels(const std::string& s) { return 7.0 * static_cast<double>(s.size()); }

long Count(const Lines& lines, const std::string& s) { return std::count(lines.begin(), lines.end(), s); }

} // namespace

TEST_F(ReportTest, PageHeaderAndSummary)
{
    struct Case {
        std::string frepart;
        Int32 lineAfter;
        bool thirdLine;
    };
    for (const Case& c : {Case{"0", 6, false}, Case{"", 6, false}, Case{"2", 7, true}}) {
        SCOPED_TRACE("frepart \"" + c.frepart + "\"");
        RecordingGraphics g(400, 600);
        Report report(g, Texts(c.frepart));
        Int32 page = 1, line = 1;
        report.PrintEntetePage(page, line);
        EXPECT_EQ(line, 3);
        report.PrintPresentation(page, line);
        EXPECT_EQ(line, c.lineAfter);
        EXPECT_EQ(page, 1);

        Lines want = {
            // Title centred, date at 10, page number 10 from the right edge.
            "DrawString \"Untitled\" 172,14", "DrawString \"1/2/25\" 10,14", "DrawString \"Page 1\" 348,14",
            // Problem type centred in its frame (175.5 rounds up).
            "DrawString \"Bars 2D\" 176,42", "DrawRect 10,31,380,14",
            // Values end 50 left of the middle and 30 from the right edge.
            "DrawString \"Nodes number\" 10,56", "DrawString \"3\" 143,56",
            "DrawString \"Elements number\" 220,56", "DrawString \"12\" 356,56",
            "DrawString \"Point Load nber\" 10,70", "DrawString \"1\" 143,70",
            "DrawString \"Reactions number\" 220,70", "DrawString \"2\" 363,70",
        };
        if (c.thirdLine) {
            want.push_back("DrawString \"Unif. Load nber\" 10,84");
            want.push_back("DrawString \"2\" 143,84");
        }
        EXPECT_EQ(g.Draws(), want);
    }
}

TEST_F(ReportTest, FirstTableLineIsABoxedHeaderThenARow)
{
    RecordingGraphics g(400, 600);
    Report report(g, Texts());
    auto t = Table({40, 60}, 2);
    Int32 page = 1, line = 6;
    report.PrintArray(*t, page, line);
    // Two rows, then one empty line.
    EXPECT_EQ(line, 10);

    const Lines draws = g.Draws();
    const Lines head(draws.begin(), draws.begin() + 22);
    EXPECT_EQ(head, (Lines{
                        "PenWidth 2", "PenHeight 2", "DrawLine 15,72,15,86",
                        "DrawLine 15,72,55,72", "DrawLine 15,86,55,86", "DrawString \"T\" 32,84", "DrawLine 55,72,55,86",
                        "DrawLine 55,72,115,72", "DrawLine 55,86,115,86", "DrawString \"C1\" 78,84",
                        "DrawLine 115,72,115,86",
                        "PenWidth 1", "PenHeight 1",
                        // Row numbers 10 inside the right edge, cells 5 inside.
                        "DrawLine 15,86,15,100", "DrawString \"1\" 38,98", "DrawLine 15,100,55,100",
                        "DrawLine 55,86,55,100", "DrawString \"1.1\" 89,98", "DrawLine 55,100,115,100",
                        "DrawLine 115,86,115,100",
                        "DrawLine 15,100,15,114", "DrawString \"2\" 38,112",
                    }));
}

TEST_F(ReportTest, ColumnBands)
{
    struct Case {
        const char* name;
        std::vector<Int32> widths;
        Int32 pageWidth;
        std::vector<std::vector<BandColumn>> bands;
    };
    const std::vector<Case> cases = {
        {"exact fit: one band", {40, 100, 100}, 255, {{{0, 15, 40}, {1, 55, 100}, {2, 155, 100}}}},
        {"one unit more: second band at the margin", {40, 100, 100}, 254,
         {{{0, 15, 40}, {1, 55, 100}}, {{2, 15, 100}}}},
        {"hidden columns neither end nor start a band", {40, 100, 0, 100, 0}, 254,
         {{{0, 15, 40}, {1, 55, 100}}, {{3, 15, 100}}}},
        {"too wide: alone, cut at the right margin", {40, 1000, 60}, 300,
         {{{0, 15, 40}}, {{1, 15, 270}}, {{2, 15, 60}}}},
        {"too wide row-number column", {1000, 60}, 300, {{{0, 15, 270}}, {{1, 15, 60}}}},
        {"too wide last column", {40, 60, 1000, 0}, 300, {{{0, 15, 40}, {1, 55, 60}}, {{2, 15, 270}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = Table(c.widths, 2);
        std::vector<std::vector<BandColumn>> bands;
        Int32 start = 0;
        do {
            const Band b = LayoutBand(*t, start, c.pageWidth, SevenPixels);
            bands.push_back(b.cols);
            ASSERT_LE(bands.size(), c.widths.size()) << "a band that does not advance";

            // The band header answers what the layout says and draws the
            // boxes of the same columns.
            RecordingGraphics g(c.pageWidth, 600);
            Report report(g, Texts());
            Int32 page = 1, line = 3;
            EXPECT_EQ(report.PrintEnteteTableau(*t, page, line, start), b.next);
            Lines tops;
            for (const auto& col : b.cols)
                tops.push_back("DrawLine " + std::to_string(col.x) + ",30," + std::to_string(col.x + col.w) + ",30");
            Lines drawnTops;
            for (const auto& l : g.Draws())
                if (l.rfind("DrawLine", 0) == 0 && l.size() > 3 && l.substr(l.size() - 3) == ",30")
                    drawnTops.push_back(l);
            EXPECT_EQ(drawnTops, tops);
            start = b.next;
        } while (start != 0);

        ASSERT_EQ(bands.size(), c.bands.size());
        for (std::size_t i = 0; i < bands.size(); ++i) {
            ASSERT_EQ(bands[i].size(), c.bands[i].size()) << "band " << i;
            for (std::size_t k = 0; k < bands[i].size(); ++k) {
                EXPECT_EQ(bands[i][k].col, c.bands[i][k].col);
                EXPECT_EQ(bands[i][k].x, c.bands[i][k].x);
                EXPECT_EQ(bands[i][k].w, c.bands[i][k].w);
            }
        }

        // The whole table prints and ends, every row of every band boxed.
        RecordingGraphics g(c.pageWidth, 600);
        Report report(g, Texts());
        Int32 page = 1, line = 3;
        report.PrintArray(*t, page, line);
        EXPECT_EQ(line, 3 + static_cast<Int32>(bands.size()) * 4);
    }
}

TEST_F(ReportTest, RowsBreakPagesAndRepeatTheHeaders)
{
    // Height 140: lines up to 10 hold a row; a header needs line + 2 <= 10.
    RecordingGraphics g(300, 140);
    g.lastPage = 99;
    Report report(g, Texts());
    auto t = Table({40, 60}, 8);
    Int32 page = 1, line = 3;
    report.PrintArray(*t, page, line);
    EXPECT_EQ(page, 2);
    // Rows 1-7 on lines 4-10 of page 1; row 8 on line 4 of page 2, under the
    // page header (line 1) and the band header (line 3).
    const Lines s = Strings(g);
    const auto at = [&](const std::string& l, long from = 0) { return std::find(s.begin() + from, s.end(), l) - s.begin(); };
    EXPECT_EQ(Count(s, "DrawString \"7\" 38,140"), 1);
    const auto page2 = at("DrawString \"Page 2\" 248,14");
    ASSERT_LT(page2, static_cast<long>(s.size()));
    const auto header2 = at("DrawString \"T\" 32,42", page2);
    EXPECT_EQ(header2, page2 + 1);
    EXPECT_EQ(at("DrawString \"8\" 38,56"), header2 + 2);
    EXPECT_EQ(Count(g.log, "NextPage"), 1);
    EXPECT_EQ(line, 6);

    // A header that reaches line 9 (9 + 2 > 10) goes to the next page first.
    RecordingGraphics h(300, 140);
    h.lastPage = 99;
    Report r2(h, Texts());
    page = 1;
    line = 9;
    EXPECT_EQ(r2.PrintEnteteTableau(*t, page, line, 0), 0);
    EXPECT_EQ(page, 2);
    EXPECT_EQ(line, 4);
    EXPECT_EQ(Strings(h), (Lines{"DrawString \"Untitled\" 122,14", "DrawString \"1/2/25\" 10,14",
                                 "DrawString \"Page 2\" 248,14", "DrawString \"T\" 32,42", "DrawString \"C1\" 78,42"}));
}

TEST_F(ReportTest, OnlyThePageRangeIsDrawnAndFed)
{
    // 22 rows from line 3 on pages of 10 lines: pages 1 to 4 (7, 7, 7 and 1 rows).
    struct Case {
        Int32 first, last;
        long feeds;
        Lines pages;
    };
    const std::vector<Case> cases = {
        {1, 4, 3, {"Page 1", "Page 2", "Page 3", "Page 4"}},
        {2, 3, 1, {"Page 2", "Page 3"}},
        {3, 3, 0, {"Page 3"}},
        {1, 1000, 3, {"Page 1", "Page 2", "Page 3", "Page 4"}},
        {5, 9, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + "-" + std::to_string(c.last));
        RecordingGraphics g(300, 140);
        g.firstPage = c.first;
        g.lastPage = c.last;
        Report report(g, Texts());
        auto t = Table({40, 60}, 22);
        Int32 page = 1, line = 1;
        report.PrintEntetePage(page, line);
        report.PrintArray(*t, page, line);
        EXPECT_EQ(page, 4);  // laid out to the end whatever the range

        // Page headers drawn and sheets fed, in order: a feed only between two drawn pages.
        Lines pages, sequence;
        for (const auto& l : g.Draws())
            if (l == "NextPage") {
                sequence.push_back(l);
            } else if (l.find("\"Page ") != std::string::npos) {
                pages.push_back(l.substr(12, 6));
                sequence.push_back(pages.back());
            }
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(Count(g.log, "NextPage"), c.feeds);
        Lines interleaved;
        for (const auto& p : c.pages) {
            if (!interleaved.empty())
                interleaved.push_back("NextPage");
            interleaved.push_back(p);
        }
        EXPECT_EQ(sequence, interleaved);
        // Row 1 is on page 1.
        EXPECT_EQ(Count(Strings(g), "DrawString \"1\" 38,56"), c.first <= 1 ? 1 : 0);
    }
}

TEST_F(ReportTest, TrussReportAfterCalculation)
{
    Barre2D m;
    m.iElemFin();
    m.CalculSysteme();
    ASSERT_TRUE(m.bCalcul);
    m.bModif = true;
    ui.Clear();

    RecordingGraphics g(600, 800); // every table in one band at 7 pixels a character
    std::vector<Int32> shown;
    PrintReport(g, m, Texts(), [&](const cArrayRef& t) {
        EXPECT_EQ(t, m.cResult);
        shown.push_back(t->quoi);
    });
    EXPECT_EQ(shown, (std::vector<Int32>{11, 12, 13}));
    EXPECT_EQ(m.cResult->quoi, 13);
    EXPECT_TRUE(m.bCalcul);
    EXPECT_TRUE(m.bModif);
    EXPECT_TRUE(ui.log.empty());

    // Nodes, elements, point loads, supports (no distributed loads), then
    // displacements, stresses and reactions, in this order; the first on line 6.
    const Lines titles = {"Nodes", "Elements", "Pt Load", "Reactions", "Displts", "Stresses", "Reactions"};
    const std::vector<Int32> ys = TitleLines(Strings(g), titles);
    ASSERT_EQ(ys.size(), titles.size());
    EXPECT_EQ(ys.front(), 6 * 14);
    EXPECT_TRUE(std::is_sorted(ys.begin(), ys.end()));
    EXPECT_EQ(Count(g.log, "PenWidth 2"), 7);
}

TEST_F(ReportTest, UncalculatedModelPrintsItsDataOnly)
{
    Barre2D m;
    m.iElemFin();
    m.NFEXTu = 0;  // a table whose count is 0 is skipped entirely
    RecordingGraphics g(600, 800);
    int calls = 0;
    PrintReport(g, m, Texts(), [&](const cArrayRef&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Count(g.log, "PenWidth 2"), 3);
    EXPECT_EQ(TitleLines(Strings(g), {"Nodes", "Elements", "Reactions"}).size(), 3u);
    EXPECT_TRUE(TitleLines(Strings(g), {"Pt Load"}).empty());
    EXPECT_EQ(m.cResult->quoi, 0);
}

// A column prints at least as wide as the widest text its format gives (7
// pixels a character, and 7 of margins: 5 on the right, 2 on the left), so
// that a value within its format prints whole whatever width the table
// stores; a cell is measured without its padding, and '#' fills it only
// for a value with more digits than its format holds, never a cut number.
TEST_F(ReportTest, ColumnsHoldEveryValueTheirFormatHolds)
{
    struct Case {
        const char* what;
        const char* format;
        Int32 stored;
        double value;
        Int32 width;
        std::string shown;
    };
    const Case cases[] = {
        {"a support flag in 40 pixels", "12-##########0", 40, 1.0, 91, "1"},
        {"8 integer digits and 3 decimals", "12-######0.000", 80, 13436676.0, 91, "13436676.000"},
        {"a sign and 7 integer digits", "12-######0.000", 80, -9999999.999, 91, "-9999999.999"},
        {"a stored width wider than needed", "12-######0.000", 120, 1.5, 120, "1.500"},
        {"9 integer digits", "12-######0.000", 80, 123456789.0, 91, "############"},
        {"far beyond a narrow format", "06##0.0", 30, 99999999999999999999.0, 49, "######"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = Table({40, c.stored, 0}, 1);
        t->FormatCol[1] = c.format;
        t->Put(1, 1, c.value);
        const Band band = LayoutBand(*t, 0, 400, SevenPixels);
        ASSERT_EQ(band.cols.size(), 2u); // the hidden column stays hidden
        EXPECT_EQ(band.cols[1].w, c.width);

        RecordingGraphics g(400, 600);
        Report report(g, Texts());
        Int32 page = 1, line = 6;
        report.PrintArray(*t, page, line);
        const Lines strings = Strings(g);
        const Int32 x = 55 + c.width - 7 * static_cast<Int32>(c.shown.size()) - 5;
        EXPECT_EQ(Count(strings, "DrawString \"" + c.shown + "\" " + std::to_string(x) + ",98"), 1);
        EXPECT_EQ(t->largCol[1], c.stored);
    }
}

// Any digit counts the preferences accept, 0 included, give formats under
// which every cell of every table of each example model, before and after
// its calculation, reads as its value to that many decimals (or as '#' when
// it has more integer digits than its column holds), on screen and on paper.
TEST_F(ReportTest, EveryTableReadsRightAtAnyDigitCount)
{
    const Int32 codes[] = {TypeCode::Truss2D,     TypeCode::Truss3D,     TypeCode::Frame2D, TypeCode::Frame3D,
                           TypeCode::PlaneStress, TypeCode::PlaneStrain, TypeCode::Plate};
    const std::pair<Int32, Int32> digits[] = {{0, 0}, {0, 3}, {8, 0}, {20, 15}};
    for (const auto& d : digits) {
        const Int32 ent = d.first, deci = d.second; // named: lambdas below use them
        for (const Int32 code : codes) {
            SCOPED_TRACE("type " + std::to_string(code) + ", digits " + std::to_string(ent) + " and " +
                         std::to_string(deci));
            elemtest::DefaultUnits("N", "mm", ent, deci);
            const ElemFinRef m = NewModel(code);
            m->iElemFin();
            m->InitEntete();
            m->CalculSysteme();
            ASSERT_TRUE(m->bCalcul);
            ui.Clear();
            auto check = [&](const cArray& t) {
                for (Int32 c = 1; c <= t.NbColonnes; ++c) {
                    if (t.largCol[static_cast<std::size_t>(c)] <= 0)
                        continue;
                    const std::string& format = t.FormatCol[static_cast<std::size_t>(c)];
                    const std::size_t point = format.find('.');
                    EXPECT_TRUE(deci > 0 || point == std::string::npos) << format;
                    const double scale = std::pow(10.0, point == std::string::npos ? 0 : format.size() - point - 1);
                    for (Int32 r = 1; r <= t.NbLignes; ++r) {
                        std::string text = t.Printf(r, c);
                        text.erase(0, text.find_first_not_of(' '));
                        if (text.find_first_not_of('#') == std::string::npos)
                            continue;
                        const std::optional<double> v = Module1::TextToDouble(text);
                        ASSERT_TRUE(v.has_value()) << text;
                        EXPECT_NEAR(*v, std::round(t.Get(r, c) * scale) / scale, 1e-9 * std::max(1.0, std::fabs(*v)))
                            << "row " << r << ", column " << c << ": " << text;
                    }
                }
            };
            for (const cArrayRef& t : {m->cCORGu, m->cCONECu, m->cFEXTu, m->cFREPu, m->cREACu})
                check(*t);
            RecordingGraphics g(560, 800);
            PrintReport(g, *m, Texts(), [&](const cArrayRef& t) { check(*t); });
            EXPECT_FALSE(TitleLines(Strings(g), {"Displts", "Stresses", "Reactions"}).empty());
            EXPECT_TRUE(ui.log.empty());
        }
    }
    elemtest::DefaultUnits();
}
