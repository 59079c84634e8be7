// Cell editing: the editor shows the grid's current cell, OK writes the
// typed number back into it, and Return, Enter, Tab and Shift+Tab commit and
// open the next cell. Also the gravity box, which edits the model directly.
#include "app/Fenetre1.h"

#include "core/Module1.h"
#include "core/UiServices.h"
#include "grid/CTableau.h"
#include "platform/Keys.h"
#include "platform/NumberText.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

std::string Fenetre1::CellText(double v) { return FixedNumberText(v); }

void Fenetre1::ShowCell(Int32 col, Int32 row, bool edit)
{
    auto* grid = Tableau;
    auto* editor = EditCell;
    auto* ok = ButEditCell;
    if (grid->MultipleSelect) {
        editor->clear();
        editor->setEnabled(false);
        ok->setEnabled(false);
        grid->SetFocus();
        return;
    }
    if (grid->Data && grid->Data->bEditable) {
        editor->setText(QString::fromStdString(CellText(grid->Data->Get(row, col))));
        editor->selectAll();
        editor->setEnabled(true);
        if (edit) {
            ok->setEnabled(true);
            editor->setFocus();
        } else {
            ok->setEnabled(false);
            grid->SetFocus();
        }
        return;
    }
    // A result table: its values are never shown for editing.
    if (!edit)
        editor->setEnabled(false);
    ok->setEnabled(false);
    grid->SetFocus();
}

void Fenetre1::RefreshEditor()
{
    auto* grid = Tableau;
    auto* editor = EditCell;
    if (!grid->Data || !grid->Data->bEditable || grid->MultipleSelect || !editor->isEnabled())
        return;
    editor->setText(QString::fromStdString(CellText(grid->Data->Get(grid->yCell, grid->xCell))));
    editor->selectAll();
}

void Fenetre1::Tableau_ClickCell(Int32 col, Int32 row) { ShowCell(col, row, false); }

void Fenetre1::Tableau_EditionCell(Int32 col, Int32 row) { ShowCell(col, row, true); }

void Fenetre1::EditCell_GotFocus() { ButEditCell->setEnabled(true); }

void Fenetre1::ButEditCell_Action()
{
    auto* grid = Tableau;
    if (!grid->Data)
        return;
    std::string text = EditCell->text().toStdString();
    const std::optional<double> v = Module1::CheckFloat(text) ? Module1::TextToDouble(text) : std::nullopt;
    if (!v || !std::isfinite(*v)) {
        Ui().Beep(); // the editor keeps what was typed
        return;
    }
    grid->Data->Put(grid->yCell, grid->xCell, *v);
    grid->Refresh();
    if (itsContents)
        TablesChanged();
}

bool Fenetre1::CommitAndMove(const std::string& key)
{
    if (key.size() != 1)
        return false;
    auto* grid = Tableau;
    // A disabled OK commits nothing (a result table, a multiple selection,
    // a cell only clicked): the key then only moves on.
    auto pressOk = [this] { ButEditCell->click(); };
    switch (key[0]) {
    case Key::Return:
    case Key::Enter:
        pressOk();
        grid->EditNextRangee();
        return true;
    case Key::Tab:
        pressOk();
        if (Keyboard::ShiftKey())
            grid->EditPrecColonne();
        else
            grid->EditNextColonne();
        return true;
    default: return false;
    }
}

bool Fenetre1::EditCell_KeyDown(const std::string& key) { return CommitAndMove(key); }

bool Fenetre1::Event_KeyDown(const std::string& key) { return CommitAndMove(key); }

void Fenetre1::CBpoids_Action()
{
    if (!itsContents)
        return;
    // The model follows the box at once, so that a save stores what is shown.
    itsContents->Pesanteur = CBpoids->isChecked() ? 1.0 : 0.0;
    itsContents->bModif = true;
}
