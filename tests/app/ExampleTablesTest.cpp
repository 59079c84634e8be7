// Every table of the seven example models, computed, at the default digits
// and at 5 decimals: every value shows whole, never as '#', in the main
// window's grid (in its own font) and in the printed report.
#include "Fenetre1TestSupport.h"

#include "app/Report.h"
#include "core/Codes.h"
#include "elements/ElementTestSupport.h"
#include "elements/ModelFactory.h"
#include "platform/RecordingGraphics.h"

#include <algorithm>

namespace {

constexpr Int32 kTypes[] = {TypeCode::Truss2D,     TypeCode::Truss3D,     TypeCode::Frame2D, TypeCode::Frame3D,
                            TypeCode::PlaneStress, TypeCode::PlaneStrain, TypeCode::Plate};

struct ExampleTables : Fenetre1Fixture {
    void TearDown() override
    {
        // Units go back to their defaults before the base teardown, because Computed changes the
        // decimals for whatever runs next.
        elemtest::DefaultUnits();
        Fenetre1Fixture::TearDown();
    }

    // The example of that kind, computed with the given decimals.
    static ElemFinRef Computed(Int32 type, Int32 decimals)
    {
        // Units and decimals are set before the model is made, so everything it computes and shows
        // uses them.
        elemtest::DefaultUnits("N", "mm", 8, decimals);
        ElemFinRef m = NewModel(type);
        m->iElemFin();
        // A failed computation is only reported; the model is still returned and its tables are
        // shown.
        m->CalculSysteme();
        EXPECT_TRUE(m->bCalcul);
        return m;
    }

    // The texts drawn by a paint or a report.
    static std::vector<std::string> Strings(const RecordingGraphics& g)
    {
        std::vector<std::string> out;
        // Only calls whose text begins with "DrawString" are kept (rfind at position 0 is a prefix
        // test); other drawing calls are dropped.
        for (const auto& call : g.Draws())
            if (call.rfind("DrawString", 0) == 0)
                out.push_back(call);
        return out;
    }
};

} // namespace

TEST_F(ExampleTables, EveryValueShowsWholeInTheGrid)
{
    for (const Int32 decimals : {3, 5}) {
        for (const Int32 type : kTypes) {
            ElemFinRef m = Computed(type, decimals);
            const auto show = [&](const cArrayRef& t) {
                SCOPED_TRACE(std::to_string(type) + " at " + std::to_string(decimals) + " decimals: " + t->TitreCol[0]);
                // The widths stored in the table are kept, to check that showing it in the grid
                // leaves them unchanged.
                const std::vector<Int32> stored = t->largCol;
                w->SetTab(t);
                // The titles stand over the cells.
                for (Int32 c = 1; c <= t->NbColonnes; ++c)
                    EXPECT_EQ(Cols()->LargColonnes[static_cast<std::size_t>(c - 1)],
                              Grid()->LargColonnes[static_cast<std::size_t>(c - 1)]);
                EXPECT_EQ(t->largCol, stored);

                CTableau& grid = *Grid();
                // A grid this large paints every cell, so the count of drawn strings can be
                // checked exactly.
                grid.resize(4000, 2000); // every cell in view
                RecordingGraphics g(grid.Width(), grid.Height());
                // Texts are measured with the grid's own font, so a value too wide for its column
                // shows up as '#' here.
                g.measure = [&grid](const std::string& s) { return grid.StringWidth(s); };
                grid.Event_Paint(g);
                const auto strings = Strings(g);
                // A column of width 0 draws nothing, so the expected count is rows times visible
                // columns: 10 rows and 4 visible columns give 40 strings.
                const auto shown = std::count_if(grid.LargColonnes.begin(), grid.LargColonnes.end(),
                                                 [](Int32 w) { return w > 0; });
                EXPECT_EQ(strings.size(), static_cast<std::size_t>(t->NbLignes * shown));
                for (const auto& s : strings)
                    EXPECT_EQ(s.find('#'), std::string::npos) << s;
            };
            for (const cArrayRef& t : {m->cCORGu, m->cCONECu, m->cFEXTu, m->cFREPu, m->cREACu})
                if (t->NbLignes > 0)
                    show(t);
            // Each call refills cResult with one kind of result, so the table is shown after each
            // of the three calls.
            for (void (ElemFin::*fill)() : {&ElemFin::Deplacements, &ElemFin::Contraintes, &ElemFin::Reactions}) {
                (m.get()->*fill)();
                show(m->cResult);
            }
        }
    }
}

TEST_F(ExampleTables, EveryValueShowsWholeOnPaper)
{
    for (const Int32 decimals : {3, 5}) {
        for (const Int32 type : kTypes) {
            SCOPED_TRACE(std::to_string(type) + " at " + std::to_string(decimals) + " decimals");
            ElemFinRef m = Computed(type, decimals);
            RecordingGraphics g(523, 770); // A4 in points, less margins
            // A lastPage far beyond the report's length lets every page be drawn.
            g.lastPage = 1000;
            ReportTexts texts;
            texts.titre = m->TitrePb;
            PrintReport(g, *m, texts, nullptr);
            const auto strings = Strings(g);
            // More than 50 strings shows that the report was actually drawn.
            EXPECT_GT(strings.size(), 50u);
            for (const auto& s : strings)
                EXPECT_EQ(s.find('#'), std::string::npos) << s;
        }
    }
}
