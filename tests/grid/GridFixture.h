#pragma once
// A grid bound to a small table (10*row + column in every cell), with its
// events written down as text.
#include "grid/CTableau.h"
#include "qtsupport/TableFixture.h"

#include <string>
#include <vector>

// Editable unless told otherwise; cells show as integers in 5 characters.
inline cArrayRef MakeTable(Int32 rows, const std::vector<Int32>& widths, bool editable = true)
{
    cArrayRef t = NumberedTable(rows, widths, editable, "05-###0");
    t->largCol[0] = 40;
    return t;
}

struct GridFixture : TableFixture {
    std::vector<std::string> events;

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
