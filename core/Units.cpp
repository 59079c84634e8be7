// Unit factors and self-weight. Units are labels: they enter a calculation
// only through the weight of the elements.
#include "core/ElemFin.h"

#include "core/Module1.h"
#include "core/UiServices.h"

#include <algorithm>

double ElemFin::CoefUniteLong() const
{
    const std::string& u = Module1::PrefUniteLg;
    if (u == "mm")
        return 1000.0;
    if (u == "cm")
        return 100.0;
    if (u == "dm")
        return 10.0;
    if (u == "m")
        return 1.0;
    if (u == "in")
        return 39.370079;
    if (u == "ft")
        return 1.0 / 0.3048006;
    if (u == "yd")
        return 1.0 / 0.9144;
    Ui().Beep();
    return 1.0;
}

double ElemFin::CoefUniteForce() const
{
    const std::string& u = Module1::PrefUniteF;
    if (u == "N")
        return 1.0;
    if (u == "Kg")
        return 9.81;
    if (u == "ton")
        return 9810.0;
    if (u == "lbf")
        return 4.4497405;
    Ui().Beep();
    return 1.0;
}

// 9810 N is the weight of one cubic metre of specific gravity 1.
double ElemFin::Weight(double g, double volume)
{
    const double f = CoefUniteForce();
    const double l = CoefUniteLong();
    return g * volume * 9810.0 / (f * (l * l * l));
}

// Self-weight always loads column 3 (Fy).
void ElemFin::addPoids(Int32 node, double w) { SubtractLoad(node, 3, w); }

void ElemFin::SubtractLoad(Int32 node, Int32 column, double w)
{
    cArray& f = *cFEXT;
    for (Int32 i = 1; i <= NFEXT; ++i) {
        if (ToInt32(f.Get(i, 1)) == node) {
            f.Put(i, column, f.Get(i, column) - w);
            return;
        }
    }
    NFEXT = NFEXT + 1;
    // Appends when NFEXT kept pace with the table, as it always does.
    const Int32 row = std::clamp<Int32>(NFEXT, 1, f.NbLignes + 1);
    f.AddLigne(row);
    f.Put(row, 1, static_cast<double>(node));
    f.Put(row, column, -w);
}
