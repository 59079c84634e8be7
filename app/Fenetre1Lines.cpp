// Line and edit commands on the table on show. The grid changes the rows
// and cells; the window keeps the model's row count, its count field and
// the row strip in step, marks the document modified and has the windows
// that show the model follow. A table the user may not change (a result
// table) is never changed by these commands.
#include "app/Fenetre1.h"

#include "core/Codes.h"
#include "core/Module1.h"
#include "grid/CTableau.h"
#include "grid/CTitreRangees.h"
#include "widgets/ModelChanges.h"

#include <QLineEdit>

#include <algorithm>
#include <cstdlib>

namespace {

// The model's count and the window's field that go with a table kind.
struct CountOf {
    Int32 quoi;
    Int32 ElemFin::*count;
    QLineEdit* Fenetre1::*field;
};

constexpr CountOf kCounts[] = {
    {TableKind::Nodes, &ElemFin::NNTu, &Fenetre1::NbreNoeuds},
    {TableKind::Elements, &ElemFin::NELTu, &Fenetre1::NbreElts},
    {TableKind::PointLoads, &ElemFin::NFEXTu, &Fenetre1::NbreFponct},
    {TableKind::Supports, &ElemFin::NREACu, &Fenetre1::NbreReacts},
    {TableKind::DistributedLoads, &ElemFin::NFREPu, &Fenetre1::NbreFrepart},
};

} // namespace

void Fenetre1::TablesChanged()
{
    itsContents->bModif = true;
    ModelChanges::Announce(*itsContents);
}

bool Fenetre1::TableEditable() const
{
    const auto* grid = Tableau;
    return grid && grid->Data && grid->Data->bEditable;
}

void Fenetre1::CountUpdate(Int32 d)
{
    const auto* grid = Tableau;
    if (!grid->Data || !itsContents || grid->Data->quoi == TableKind::Unset)
        return;
    for (const CountOf& c : kCounts) {
        if (c.quoi == grid->Data->quoi) {
            Int32& count = (*itsContents).*c.count;
            count += d;
            (this->*c.field)->setText(QString::number(count));
            return;
        }
    }
    Module1::MessageErreur("Error unforeseen by the programmer.");
}

bool Fenetre1::_SaisieAddLine_Action()
{
    auto* grid = Tableau;
    if (!grid->Data || !itsContents)
        return false;
    const Int32 before = grid->Data->NbLignes;
    grid->AddLigne(grid->NbRangees + 1);
    // Counted from the table itself, so the count never drifts from it.
    const Int32 added = grid->Data->NbLignes - before;
    for (Int32 i = 0; i < added; ++i)
        TitreRan->AddRangee();
    if (added > 0)
        CountUpdate(added);
    TablesChanged(); // once the counts say what the tables hold
    MajTab();
    return false;
}

bool Fenetre1::_SaisieInsLine_Action()
{
    auto* grid = Tableau;
    if (!grid->Data || !itsContents)
        return false;
    const Int32 lo = std::min(grid->PrevYcell, grid->yCell), hi = std::max(grid->PrevYcell, grid->yCell);
    for (Int32 i = lo; i <= hi; ++i) {
        const Int32 before = grid->Data->NbLignes;
        grid->AddLigne(i);
        if (grid->Data->NbLignes == before)
            continue; // a position outside the table adds nothing
        TitreRan->AddRangee();
        CountUpdate(1);
    }
    TablesChanged();
    MajTab();
    return false;
}

bool Fenetre1::_SaisieDelLine_Action()
{
    auto* grid = Tableau;
    if (!grid->Data || !itsContents)
        return false;
    const Int32 n = std::abs(grid->yCell - grid->PrevYcell) + 1;
    if (n >= grid->NbRangees) {
        Module1::MessageErreur("It isn't possible to del all lines, you must keep at least one line.");
        return true;
    }
    const Int32 before = grid->Data->NbLignes;
    grid->SupLigne(grid->PrevYcell, grid->yCell);
    const Int32 removed = before - grid->Data->NbLignes;
    TitreRan->SupRangee(removed);
    if (removed > 0)
        CountUpdate(-removed);
    TablesChanged();
    MajTab();
    return false;
}

bool Fenetre1::_CopieVersbas_Action()
{
    if (TableEditable() && itsContents) {
        Tableau->CopieBas();
        RefreshEditor();
        TablesChanged();
    }
    return false;
}

bool Fenetre1::_EditClear_Action()
{
    if (TableEditable() && itsContents) {
        Tableau->Effacer();
        RefreshEditor();
        TablesChanged();
    }
    return true;
}

bool Fenetre1::_EditCopy_Action()
{
    Tableau->Put2ClipBoard();
    return true;
}

bool Fenetre1::_EditCut_Action()
{
    _EditCopy_Action();
    return _EditClear_Action();
}

bool Fenetre1::_EditPaste_Action()
{
    if (TableEditable() && itsContents) {
        Tableau->Get2ClipBoard();
        RefreshEditor();
        TablesChanged();
    }
    return true;
}
