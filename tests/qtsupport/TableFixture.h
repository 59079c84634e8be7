#pragma once
// What the grid and the main window tests share: numbered tables and their
// cells, and a fixture with a recording user interface (decimal point "."),
// a clock that moves only when told (so that two clicks never make a double
// click by accident) and no click or key left over from another test.
#include "core/Module1.h"
#include "core/cArray.h"
#include "platform/Keys.h"
#include "platform/Ticks.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A table of rows x widths.size() cells holding 10*row + column, titled C1,
// C2, ..., every column in the given format.
inline cArrayRef NumberedTable(Int32 rows, const std::vector<Int32>& widths, bool editable, const std::string& format)
{
    auto t = std::make_shared<cArray>();
    const auto cols = static_cast<Int32>(widths.size());
    t->iArray(rows, cols);
    t->bEditable = editable;
    for (Int32 c = 1; c <= cols; ++c) {
        const auto j = static_cast<std::size_t>(c);
        t->largCol[j] = widths[j - 1];
        t->FormatCol[j] = format;
        t->TitreCol[j] = std::string("C").append(std::to_string(c));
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

struct TableFixture : ::testing::Test {
    RecordingUi ui{'.'};
    FakeTicks clock{1000};

    void SetUp() override
    {
        Module1::glastclick = 0;
        Keyboard::Clear();
    }
};
