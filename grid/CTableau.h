#pragma once
// The data grid: shows one table, keeps a current cell and a rectangular
// selection from the anchor (PrevXcell, PrevYcell) to the current cell
// (xCell, yCell), moves them by mouse and arrow keys, and tells its owner
// through ClickCell, DbleClickCell and EditionCell (column first, then row).
// It never takes typed values itself.
#include "core/cArray.h"
#include "platform/Canvas.h"

#include <functional>
#include <vector>

class CTableau : public Canvas {
    Q_OBJECT
public:
    explicit CTableau(QWidget* parent = nullptr);

    Int32 NbColonnes = 0;
    // Entry i is the width of column i+1; entry NbColonnes is 0 and ends the table.
    std::vector<Int32> LargColonnes = std::vector<Int32>(3, 0);
    Int32 NbRangees = 0;
    Int32 HautRangees = 0;
    Int32 Xpos = 0;
    Int32 Ypos = 0;
    Int32 xCell = 0;
    Int32 yCell = 0;
    cArrayRef Data;
    bool Modif = false;
    Int32 PrevXcell = 0;
    Int32 PrevYcell = 0;
    bool MultipleSelect = false;

    // Events for the owner; one without a handler is not delivered.
    using CellEvent = std::function<void(Int32 col, Int32 row)>;
    CellEvent ClickCell;
    CellEvent DbleClickCell;
    CellEvent EditionCell;

    bool Event_MouseDown(Int32 x, Int32 y) override;
    void Event_MouseDrag(Int32 x, Int32 y) override;
    void Event_MouseUp(Int32 x, Int32 y) override;
    void Event_Paint(Graphics& g) override;
    bool Event_KeyDown(const std::string& key) override;

    virtual void ITableau(cArrayRef t);
    // The widths the grid gives a table's columns in its font, entry j for
    // column j as in the table (entry 0, the table's own, as stored); the
    // column-title strip takes the same.
    std::vector<Int32> ShownWidths(const cArray& t) const;
    virtual double Get(Int32 row, Int32 col);
    virtual void NextColonne();
    virtual void NextRangee();
    virtual void PrecColonne();
    virtual void PrecRangee();
    virtual void AddLigne(Int32 pos);
    virtual void SupLigne(Int32 a, Int32 b);
    virtual void CopieBas();
    virtual void EditNextColonne();
    virtual void EditNextRangee();
    virtual void EditPrecColonne();
    virtual void EditPrecRangee();
    virtual void Effacer();
    virtual void Put2ClipBoard();
    virtual void Get2ClipBoard();

private:
    Int32 ColWidth(Int32 c) const;
    Int32 ColLeft(Int32 c) const; // sum of the widths of columns 1..c-1
    void HitTest(Int32 x, Int32 y);
    bool Editable() const { return Data && Data->bEditable; }
    void Raise(const CellEvent& ev);

    void MoveNextRangee(const CellEvent& ev);
    void MovePrecRangee(const CellEvent& ev);
    void MoveNextColonne(const CellEvent& ev);
    void MovePrecColonne(const CellEvent& ev);
};
