#pragma once
// A grid bound to a small table, with its events written down as text and
// the decimal point fixed to ".".
#include "core/Module1.h"
#include "grid/CTableau.h"
#include "platform/Keys.h"
#include "platform/Ticks.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A table of rows x widths.size() cells holding 10*row + column, editable
// unless told otherwise. Cells show as integers in 5 characters.
inline cArrayRef MakeTable(Int32 rows, const std::vector<Int32>& widths, bool editable = true)
{
    auto t = std::make_shared<cArray>();
    const auto cols = static_cast<Int32>(widths.size());
    t->iArray(rows, cols);
    t->bEditable = editable;
    t->largCol[0] = 40;
    for (Int32 c = 1; c <= cols; ++c) {
        t->largCol[static_cast<std::size_t>(c)] = widths[static_cast<std::size_t>(c - 1)];
        t->FormatCol[static_cast<std::size_t>(c)] = "05-###0";
        t->TitreCol[static_cast<std::size_t>(c)] = std::string("C").append(std::to_string(c));
        for (Int32 r = 1; r <= rows; ++r)
            t->Put(r, c, 10.0 * r + c);
    }
    return t;
}

inline std::vector<std::vector<double>> Cells(cArray& t)
{
    std::vector<std::vector<double>> out;
    for (Int32 r = 1; r <= t.NbLignes; ++r) {
        out.emplace_back();
        for (Int32 c = 1; c <= t.NbColonnes; ++c)
            out.back().push_back(t.Get(r, c));
    }
    return out;
}

struct GridFixture : ::testing::Test {
    RecordingUi ui{'.'};
    FakeTicks clock{1000};
    std::vector<std::string> events;

    void SetUp() override
    {
        Module1::glastclick = 0;
        Keyboard::Clear();
    }

    // Writes the grid's events into `events`, prefixed with a name.
    void Listen(CTableau& g, const std::string& name = "")
    {
        const auto rec = [this, name](const char* what) {
            return [this, name, what](Int32 c, Int32 r) {
                events.push_back(name + what + " " + std::to_string(c) + "," + std::to_string(r));
            };
        };
        g.ClickCell = rec("click");
        g.DbleClickCell = rec("double");
        g.EditionCell = rec("edit");
    }

    static void Select(CTableau& g, Int32 ax, Int32 ay, Int32 cx, Int32 cy)
    {
        g.PrevXcell = ax;
        g.PrevYcell = ay;
        g.xCell = cx;
        g.yCell = cy;
    }
};
