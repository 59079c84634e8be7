#pragma once
// A model of any type code with the table shapes an element model of that
// code makes, for the document tests: empty tables of the given column
// counts, kinds 1..4 editable, the distributed loads as the family has them.
#include "core/DocStream.h"
#include "core/ElemFin.h"

struct TableShape {
    Int32 nodes, elements, loads, frep, supports;
};

class ShapeModel : public ElemFin {
public:
    ShapeModel(Int32 type, Int32 ndim, Int32 ndln, Int32 nnel, TableShape cols)
        : type_(type), ndim_(ndim), ndln_(ndln), nnel_(nnel), cols_(cols)
    {
    }

    // The shapes of the seven models.
    static ShapeModel Of(Int32 type)
    {
        switch (type) {
        case 13: return ShapeModel(13, 3, 3, 2, {3, 5, 4, 3, 4});
        case 22: return ShapeModel(22, 2, 3, 2, {3, 8, 4, 4, 4});
        case 23: return ShapeModel(23, 3, 6, 2, {4, 13, 7, 7, 7});
        case 31: return ShapeModel(31, 2, 2, 3, {2, 3, 3, 3, 3});
        case 32: return ShapeModel(32, 2, 2, 3, {2, 3, 3, 3, 3});
        case 41: return ShapeModel(41, 3, 3, 4, {3, 4, 4, 3, 4});
        default: return ShapeModel(type, 2, 2, 2, {2, 5, 3, 3, 3});
        }
    }

    void iElemFin() override
    {
        iElemFin0();
        TypePb = type_;
        NDIM = ndim_;
        NDLN = ndln_;
        NNEL = nnel_;
        const bool beam = type_ == 22 || type_ == 23;
        Make(*cCORGu, 1, cols_.nodes);
        Make(*cCONECu, 2, cols_.elements);
        Make(*cFEXTu, 3, cols_.loads);
        cFREPu->iArray(0, cols_.frep);
        cFREPu->quoi = beam ? 5 : 0;
        cFREPu->bEditable = beam;
        Make(*cREACu, 4, cols_.supports);
        cResult->iArray(0, NDLN);
    }

    void InitEntete() override {}

private:
    static void Make(cArray& t, Int32 quoi, Int32 cols)
    {
        t.iArray(0, cols);
        t.quoi = quoi;
        t.bEditable = true;
    }

    Int32 type_, ndim_, ndln_, nnel_;
    TableShape cols_;
};
