#pragma once
// The main window of one document: the model's summary with its counts, the
// command buttons, the cell editor and the data grid with its title strips
// and scroll bars. The menu bar sits at the top of the window; the design
// size, the minimum size, the remembered size and every control position
// refer to the content area below it (centralWidget()). The remembered
// position is the client area's, held on a screen when the window opens
// (widgets/WindowGeometry.h).
//
// The controls are made from the design table and taken once, typed, into
// the fields named after them. The window deletes itself when closed; the model lives on in whatever else
// holds it. Menu commands reach the window by item name (MenuHandlers).
#include "app/Report.h"
#include "core/ElemFin.h"
#include "core/cArray.h"
#include "widgets/ControlDesign.h"
#include "widgets/ModelWindow.h"
#include "widgets/MenuHandlers.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <string>

class CTableau;
class CTitreCol;
class CTitreRangees;
class QAction;
class QCheckBox;
class QCloseEvent;
class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

class Fenetre1 : public QMainWindow, public MenuHandlers, public ModelWindow {
    Q_OBJECT
public:
    // Builds the window and its controls and opens it at the remembered
    // geometry; the caller then fills it (itsContents, MajWin, SetTab).
    Fenetre1();
    ~Fenetre1() override;

    // Size of the content area as designed, and its limits.
    static constexpr Int32 kDesignWidth = 523, kDesignHeight = 426;
    static constexpr Int32 kMinWidth = 514, kMinHeight = 418;
    static constexpr Int32 kMaxSize = 32000;

    // ---- Fields ----
    // The document's file; empty for a new document until it is first saved.
    QString myFile;
    // The document's model; set once right after the window is made.
    ElemFinRef itsContents;

    // ---- Controls the window works with ----
    QLineEdit *Titre = nullptr, *NbreNoeuds = nullptr, *NbreElts = nullptr, *NbreFponct = nullptr,
              *NbreFrepart = nullptr, *NbreReacts = nullptr, *EditCell = nullptr;
    QLabel *StaticNbreNoeuds = nullptr, *StaticNbreElts = nullptr, *StaticNbreForces = nullptr,
           *StaticNbreFrepart = nullptr, *StaticNbreReacts = nullptr, *TitreTab = nullptr;
    QPushButton *ButEditFrepart = nullptr, *ButDeplts = nullptr, *ButContraintes = nullptr, *ButReacts = nullptr,
                *ButGraphResult = nullptr, *ButDetails = nullptr, *ButEditCell = nullptr;
    CTableau* Tableau = nullptr;
    CTitreRangees* TitreRan = nullptr;
    CTitreCol* TitreCol = nullptr;
    QScrollBar *ScrollBarVert = nullptr, *ScrollBarHori = nullptr;
    QCheckBox* CBpoids = nullptr;

    // The control of that name and class, or nullptr (for tests).
    template <class T>
    T* Control(const char* name) const
    {
        return findChild<T*>(QString::fromLatin1(name));
    }

    // Size of the content area; setting it sizes the window around it.
    Int32 ContentWidth() const;
    Int32 ContentHeight() const;
    void SetContentSize(Int32 width, Int32 height);

    // ---- Building ----
    virtual void Layout();
    virtual void CreateControls();
    virtual void _CreateControls0();
    virtual void _CreateControls1();

    // ---- Control handlers ----
    virtual void ButEditNoeuds_Action();
    virtual void ButEditElts_Action();
    virtual void ButEditFponct_Action();
    virtual void ButEditFrepart_Action();
    virtual void ButVerif_Action();
    virtual void ButCalcul_Action();
    virtual void ButDeplts_Action();
    virtual void ButContraintes_Action();
    virtual void ButReacts_Action();
    virtual void ButGraphData_Action();
    virtual void ButGraphResult_Action();
    virtual bool EditCell_KeyDown(const std::string& key);
    virtual void EditCell_GotFocus();
    virtual void ButEditCell_Action();
    virtual void Tableau_DbleClickCell(Int32 col, Int32 row);
    virtual void Tableau_ClickCell(Int32 col, Int32 row);
    virtual bool Tableau_MouseWheel(Int32 x, Int32 y, Int32 deltaX, Int32 deltaY);
    virtual void Tableau_EditionCell(Int32 col, Int32 row);
    virtual void ScrollBarVert_ValueChanged();
    virtual void ScrollBarHori_ValueChanged();
    virtual void CBpoids_Action();
    virtual void ButEditReac_Action();
    virtual void ButDetails_Action();

    // ---- Menu items of the window's bar, by name ----
    QAction* Saisie() const;
    QAction* aproposquendarill() const;
    QAction* SaisiePref() const;
    QAction* d() const;
    QAction* SaisieCodecouleurs() const;
    QAction* SaisieCaract() const;
    QAction* b() const;
    QAction* CopieVersbas() const;
    QAction* SaisieDelLine() const;
    QAction* SaisieInsLine() const;
    QAction* SaisieAddLine() const;
    QAction* Edition() const;
    QAction* EditClear() const;
    QAction* EditPaste() const;
    QAction* EditCopy() const;
    QAction* EditCut() const;
    QAction* UntitledMenu0() const;
    QAction* EditUndo() const;
    QAction* FileMenu() const;
    QAction* FileQuit() const;
    QAction* FilePrint() const;
    QAction* FilePrintFt() const;
    QAction* UntitledMenu1() const;
    QAction* FileSaveAs() const;
    QAction* FileSave() const;
    QAction* FileClose() const;
    QAction* UntitledMenu2() const;
    QAction* FileOpen() const;
    QAction* FileNew() const;
    QAction* FileNewFlexPlaque() const;
    QAction* FileNewDefplane() const;
    QAction* FileNewContPlane() const;
    QAction* FileNewP3D() const;
    QAction* FileNewP2D() const;
    QAction* FileNewB3D() const;
    QAction* FileNewB2D() const;

    // Binds the window's menu commands by item name.
    virtual void AddMenuHandlers();

    // ---- Window events ----
    virtual void Event_Resized();
    virtual bool Event_KeyDown(const std::string& key);
    // Answers true to keep the window open.
    virtual bool Event_CancelClose(bool appQuitting);
    virtual void Event_Close();
    void Event_EnableMenuItems() override;
    virtual void Event_Open();

    // ---- Menu commands (true: offered to no other handler) ----
    virtual bool _FileSave_Action();
    virtual bool _FileSaveAs_Action();
    virtual bool _SaisiePref_Action();
    virtual bool _SaisieAddLine_Action();
    virtual bool _SaisieInsLine_Action();
    virtual bool _SaisieDelLine_Action();
    virtual bool _SaisieCodecouleurs_Action();
    virtual bool _SaisieCaract_Action();
    virtual bool _FileClose_Action();
    virtual bool _FilePrint_Action();
    virtual bool _CopieVersbas_Action();
    virtual bool _EditClear_Action();
    virtual bool _EditCopy_Action();
    virtual bool _EditCut_Action();
    virtual bool _EditPaste_Action();

    // ---- Services ----
    // Problem type, counts, gravity box and the uniform-load row from the model.
    virtual void MajWin();
    // Enables the result buttons after a calculation (b: it succeeded).
    virtual void Calculfait(bool b);
    // Save in place (Save As when there is no file yet) and Save As; each
    // answers true when the document has been written.
    virtual bool Enregistre();
    virtual bool EnregistreSous();
    virtual void MajScrollBarVert();
    // Puts a table on show in the grid, from its top left cell.
    void SetTab(cArrayRef t) override;
    // What the printed report reads of the window: its title and summary
    // fields (the date is left to the print command).
    ReportTexts PrintTexts() const;

    // ---- As the window of a model ----
    ElemFinRef DocumentModel() const override { return itsContents; }
    QWidget* DocumentWidget() override { return this; }
    // Scroll ranges for the table on show, view back to the top left, and
    // the cell editor on the current cell.
    virtual void MajTab();
    virtual void AfficheDetailElem(Int32 element);
    virtual void Reponse(Int32 element);

    // The text the cell editor shows for a value: plain decimal digits with
    // the system separator, which the commit reads back to the same value.
    static std::string CellText(double v);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Connects the handled events of a control just made to their handlers.
    void Bind(QWidget* control);
    // Runs the action of a button or of the grid; memory that runs out in
    // it ends the action, with the memory message, and the window goes on.
    void Act(const std::function<void()>& action);
    // Takes the controls the window works with from the ones made.
    void TakeControls();
    // Moves and stretches the controls by their locks for the content size.
    void PlaceControls();
    // Stores the window's geometry as the one the next main window opens at.
    void RememberGeometry();
    // Return, Enter, Tab and Shift+Tab: press OK, then move the grid.
    bool CommitAndMove(const std::string& key);
    // The grid's current cell shown in the editor (Tableau_ClickCell and
    // Tableau_EditionCell; edit: the editor takes the focus).
    void ShowCell(Int32 col, Int32 row, bool edit);
    // After a command that changed cells: an editor on show takes the
    // current cell's new value, so that OK never writes an old one back.
    void RefreshEditor();
    // The item of that name in the shared bar.
    QAction* Item(const char* name) const;
    // The table on show is one the user may change.
    bool TableEditable() const;
    // The model's count of the table on show, and its field, change by d.
    void CountUpdate(Int32 d);
    // After a change of the model's tables: the document is modified, and
    // the graph and detail windows of the model follow.
    void TablesChanged();
    // Writes the document to a file as a whole or not at all; a failure is
    // told to the user.
    bool WriteDocument(const QString& file);

    ControlSet made_;
};
