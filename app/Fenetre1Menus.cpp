// The window's menu commands: their binding by item name, the items the
// window enables, Close and Print. The settings commands are with the other
// openers (Fenetre1Openers.cpp).
#include "app/Fenetre1.h"

#include "app/Capp.h"
#include "app/ReportPrinter.h"
#include "core/Codes.h"
#include "grid/CTableau.h"
#include "widgets/MenuItems.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

// Each accessor below finds its item by name in the bar the window shares, through MenuItem.
QAction* Fenetre1::Item(const char* name) const { return MenuItem(name); }

// #name turns the accessor's own name into the item name, so FileSave() looks up "FileSave".
// Renaming an accessor changes the item it finds.
#define QND_ITEM(name) \
    QAction* Fenetre1::name() const { return Item(#name); }
QND_ITEM(Saisie)
QND_ITEM(aproposquendarill)
QND_ITEM(SaisiePref)
QND_ITEM(d)
QND_ITEM(SaisieCodecouleurs)
QND_ITEM(SaisieCaract)
QND_ITEM(b)
QND_ITEM(CopieVersbas)
QND_ITEM(SaisieDelLine)
QND_ITEM(SaisieInsLine)
QND_ITEM(SaisieAddLine)
QND_ITEM(Edition)
QND_ITEM(EditClear)
QND_ITEM(EditPaste)
QND_ITEM(EditCopy)
QND_ITEM(EditCut)
QND_ITEM(UntitledMenu0)
QND_ITEM(EditUndo)
QND_ITEM(FileMenu)
QND_ITEM(FileQuit)
QND_ITEM(FilePrint)
QND_ITEM(FilePrintFt)
QND_ITEM(UntitledMenu1)
QND_ITEM(FileSaveAs)
QND_ITEM(FileSave)
QND_ITEM(FileClose)
QND_ITEM(UntitledMenu2)
QND_ITEM(FileOpen)
QND_ITEM(FileNew)
QND_ITEM(FileNewFlexPlaque)
QND_ITEM(FileNewDefplane)
QND_ITEM(FileNewContPlane)
QND_ITEM(FileNewP3D)
QND_ITEM(FileNewP2D)
QND_ITEM(FileNewB3D)
QND_ITEM(FileNewB2D)
#undef QND_ITEM

void Fenetre1::AddMenuHandlers()
{
    // Each string must match an item name, as with QND_ITEM. A true answer stops the command
    // there. Clear, Copy, Cut and Paste answer true, the others false.
    AddMenuHandler("FileSave", [this] { return _FileSave_Action(); });
    AddMenuHandler("FileSaveAs", [this] { return _FileSaveAs_Action(); });
    AddMenuHandler("SaisiePref", [this] { return _SaisiePref_Action(); });
    AddMenuHandler("SaisieAddLine", [this] { return _SaisieAddLine_Action(); });
    AddMenuHandler("SaisieInsLine", [this] { return _SaisieInsLine_Action(); });
    AddMenuHandler("SaisieDelLine", [this] { return _SaisieDelLine_Action(); });
    AddMenuHandler("SaisieCodecouleurs", [this] { return _SaisieCodecouleurs_Action(); });
    AddMenuHandler("SaisieCaract", [this] { return _SaisieCaract_Action(); });
    AddMenuHandler("FileClose", [this] { return _FileClose_Action(); });
    AddMenuHandler("FilePrint", [this] { return _FilePrint_Action(); });
    AddMenuHandler("CopieVersbas", [this] { return _CopieVersbas_Action(); });
    AddMenuHandler("EditClear", [this] { return _EditClear_Action(); });
    AddMenuHandler("EditCopy", [this] { return _EditCopy_Action(); });
    AddMenuHandler("EditCut", [this] { return _EditCut_Action(); });
    AddMenuHandler("EditPaste", [this] { return _EditPaste_Action(); });
}

void Fenetre1::Event_EnableMenuItems()
{
    // Quit, Save As, Close, Print and Preferences are always enabled here, with or without a
    // model.
    FileQuit()->setEnabled(true);
    // Save is offered only once the model is marked modified.
    FileSave()->setEnabled(itsContents && itsContents->bModif);
    for (QAction* item : {FileSaveAs(), FileClose(), FilePrint(), SaisiePref()})
        item->setEnabled(true);
    // A result table, or no table, disables all seven line and edit commands, Copy included.
    const bool editable = TableEditable();
    for (QAction* item :
         {SaisieAddLine(), SaisieInsLine(), SaisieDelLine(), EditClear(), EditCopy(), EditCut(), EditPaste()})
        item->setEnabled(editable);
    SaisieCodecouleurs()->setEnabled(true);
    // Enabled only for plane and plate problems.
    SaisieCaract()->setEnabled(itsContents && IsPlaneOrPlate(itsContents->TypePb));
    // Needs a selection of more than one row. For example, rows 2 to 5 give yCell 5 and PrevYcell
    // 2.
    CopieVersbas()->setEnabled(Tableau->yCell != Tableau->PrevYcell);
}

bool Fenetre1::_FileClose_Action()
{
    // close() goes through closeEvent and the save prompt. Once it is accepted, the window is
    // deleted after this handler returns.
    close(); // the save prompt applies
    return false;
}

bool Fenetre1::_FilePrint_Action()
{
    // Printing gets the window's texts and a way to put tables on show in this grid through
    // SetTab. With no model, nothing is printed.
    if (itsContents)
        PrintCommand(*itsContents, PrintTexts(), [this](const cArrayRef& r) { SetTab(r); }, App().PageSetupSave);
    return false;
}

ReportTexts Fenetre1::PrintTexts() const
{
    // The parameter is auto, so one lambda reads both the QLineEdit fields and the QLabel
    // captions.
    auto text = [](const auto* control) { return control->text().toStdString(); };
    ReportTexts t;
    // The window title, not the Titre field, which holds the problem type.
    t.title = windowTitle().toStdString();
    t.titre = text(Titre);
    t.nodesLabel = text(StaticNbreNoeuds);
    t.nodes = text(NbreNoeuds);
    t.eltsLabel = text(StaticNbreElts);
    t.elts = text(NbreElts);
    t.forcesLabel = text(StaticNbreForces);
    t.forces = text(NbreFponct);
    t.reactsLabel = text(StaticNbreReacts);
    t.reacts = text(NbreReacts);
    t.frepartLabel = text(StaticNbreFrepart);
    t.frepart = text(NbreFrepart);
    return t;
}
