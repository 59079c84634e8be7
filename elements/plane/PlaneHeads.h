#pragma once
// Column heads of the plane models' tables, from index 0 (the table's own)
// on. SetColumn leaves alone an entry the table does not have.
#include "core/ElemFin.h"

#include <initializer_list>
#include <string>

struct ColumnHead {
    std::string title;
    std::string format;
    Int32 width;
};

inline void WriteHeads(cArray& t, std::initializer_list<ColumnHead> heads)
{
    Int32 j = 0;
    for (const ColumnHead& h : heads)
        SetColumn(t, j++, h.title, h.format, h.width);
}
