// The table on show: putting a table in the grid, the scroll ranges, the
// scroll bars and the wheel, which move the grid and its title strips
// together, the "Edit" buttons and the window's summary of the model.
#include "app/Fenetre1.h"

#include "core/Codes.h"
#include "grid/CTableau.h"
#include "grid/CTitreCol.h"
#include "grid/CTitreRangees.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr Int32 kRowHeight = 20;
constexpr Int32 kLineStep = 10;

} // namespace

void Fenetre1::SetTab(cArrayRef t)
{
    if (!t)
        return;
    const std::string& title = t->TitreCol.empty() ? std::string() : t->TitreCol[0];
    TitreTab->setText(QString::fromStdString(title));
    TitreRan->ITitreRangees(t->NbLignes, kRowHeight);
    // Titles stand over the cells: the strip takes the grid's widths.
    TitreCol->ITitreCol(t->NbColonnes, Tableau->ShownWidths(*t), t->TitreCol);
    Tableau->ITableau(t);
    MajTab();
}

void Fenetre1::MajTab()
{
    auto* grid = Tableau;
    if (!grid || !grid->Data)
        return;
    cArray& t = *grid->Data;

    Int32 contentWidth = 0;
    for (Int32 c = 1; c <= grid->NbColonnes; ++c)
        contentWidth += grid->LargColonnes[static_cast<std::size_t>(c - 1)];
    auto* hori = ScrollBarHori;
    hori->setValue(0);
    hori->setMaximum(std::max(contentWidth - grid->Width(), 0));
    hori->setMinimum(0);
    hori->setPageStep(grid->Width());
    hori->setSingleStep(kLineStep);

    ScrollBarVert->setValue(0);
    MajScrollBarVert();

    grid->Refresh();
    TitreCol->Refresh();
    TitreRan->Refresh();

    auto* editor = EditCell;
    auto* ok = ButEditCell;
    if (t.bEditable) {
        // The current cell, which the OK button writes into: after a resize
        // or a line command it need not be the top left one.
        editor->setEnabled(true);
        editor->setText(QString::fromStdString(CellText(grid->Get(grid->yCell, grid->xCell))));
        editor->selectAll();
        editor->setFocus();
        ok->setEnabled(true);
    } else {
        editor->clear();
        ok->setEnabled(false);
        editor->setEnabled(false);
        grid->SetFocus();
    }
}

void Fenetre1::MajScrollBarVert()
{
    auto* grid = Tableau;
    auto* vert = ScrollBarVert;
    const Int32 d = grid->NbRangees * grid->HautRangees - grid->Height();
    vert->setMaximum(std::max(d, 0));
    vert->setMinimum(0);
    vert->setPageStep(grid->Height());
    vert->setSingleStep(kLineStep);
}

void Fenetre1::ScrollBarVert_ValueChanged()
{
    auto* grid = Tableau;
    auto* rows = TitreRan;
    grid->Ypos = rows->Ypos = ScrollBarVert->value();
    grid->Refresh();
    rows->Refresh();
}

void Fenetre1::ScrollBarHori_ValueChanged()
{
    auto* grid = Tableau;
    auto* cols = TitreCol;
    grid->Xpos = cols->Xpos = ScrollBarHori->value();
    grid->Refresh();
    cols->Refresh();
}

bool Fenetre1::Tableau_MouseWheel(Int32, Int32, Int32 deltaX, Int32 deltaY)
{
    auto* grid = Tableau;
    auto* vert = ScrollBarVert;
    auto* hori = ScrollBarHori;
    // One step is a row down, or a pixel across.
    const Int32 y = std::clamp(grid->Ypos + deltaY * grid->HautRangees, 0, std::max(vert->maximum(), 0));
    const Int32 x = std::clamp(grid->Xpos + deltaX, 0, std::max(hori->maximum(), 0));
    auto* rows = TitreRan;
    grid->Ypos = rows->Ypos = y;
    vert->setValue(y);
    grid->Xpos = x;
    TitreCol->Xpos = x;
    hori->setValue(x);
    grid->Refresh();
    rows->Refresh();
    return true;
}

// ---- The "Edit" buttons ---------------------------------------------------------

void Fenetre1::ButEditNoeuds_Action()
{
    if (itsContents)
        SetTab(itsContents->cCORGu);
}

void Fenetre1::ButEditElts_Action()
{
    if (itsContents)
        SetTab(itsContents->cCONECu);
}

void Fenetre1::ButEditFponct_Action()
{
    if (itsContents)
        SetTab(itsContents->cFEXTu);
}

void Fenetre1::ButEditFrepart_Action()
{
    if (itsContents)
        SetTab(itsContents->cFREPu);
}

void Fenetre1::ButEditReac_Action()
{
    if (itsContents)
        SetTab(itsContents->cREACu);
}

// ---- The model's summary ----------------------------------------------------------

void Fenetre1::MajWin()
{
    if (!itsContents)
        return;
    const ElemFin& m = *itsContents;
    Titre->setText(QString::fromStdString(m.TitrePb));
    NbreNoeuds->setText(QString::number(m.NNTu));
    NbreElts->setText(QString::number(m.NELTu));
    NbreFponct->setText(QString::number(m.NFEXTu));
    NbreFrepart->setText(QString::number(m.NFREPu));
    NbreReacts->setText(QString::number(m.NREACu));
    // Set by program: the box's handler answers the user's clicks only.
    CBpoids->setChecked(m.Pesanteur == 1.0);
    const bool beams = IsFrame(m.TypePb);
    StaticNbreFrepart->setVisible(beams);
    NbreFrepart->setVisible(beams);
    ButEditFrepart->setVisible(beams);
}
