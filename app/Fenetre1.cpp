// The main window as a whole: building, event wiring, the window's own
// events and the remembered geometry.
#include "app/Fenetre1.h"

#include "core/OutOfMemory.h"
#include "grid/CTableau.h"
#include "platform/Keys.h"
#include "widgets/WindowGeometry.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include <utility>

// Event_Open sets the focus on EditCell and places the window, so it runs after CreateControls.
// Placing before show lets the window first appear at its remembered geometry.
Fenetre1::Fenetre1()
{
    Layout();
    CreateControls();
    AddMenuHandlers();
    Event_Open();
    show();
}

Fenetre1::~Fenetre1()
{
    // The controls outlive this part of the object while Qt tears them down.
    if (Tableau) {
        // Each callback captures this. Once cleared, a call from the grid while Qt deletes it
        // reaches no member of this window.
        Tableau->ClickCell = nullptr;
        Tableau->DbleClickCell = nullptr;
        Tableau->EditionCell = nullptr;
        Tableau->MouseWheel = nullptr;
    }
    // Without removal, events sent to these widgets during teardown would still reach this
    // object's eventFilter.
    if (EditCell)
        EditCell->removeEventFilter(this);
    if (QWidget* content = centralWidget())
        content->removeEventFilter(this);
}

Int32 Fenetre1::ContentWidth() const { return ::ContentWidth(*this); }

Int32 Fenetre1::ContentHeight() const { return ::ContentHeight(*this); }

void Fenetre1::SetContentSize(Int32 w, Int32 h) { ::SetContentSize(*this, w, h); }

// Connects one control by its kind and object name. Buttons named in kActions go to their action,
// the grid gets its four callbacks, a scroll bar gets valueChanged, and EditCell is watched
// through eventFilter. A button whose name is not in kActions is left unconnected.
void Fenetre1::Bind(QWidget* control)
{
    using Action = void (Fenetre1::*)();
    static const std::pair<const char*, Action> kActions[] = {
        {"ButEditNoeuds", &Fenetre1::ButEditNoeuds_Action},
        {"ButEditElts", &Fenetre1::ButEditElts_Action},
        {"ButEditFponct", &Fenetre1::ButEditFponct_Action},
        {"ButEditFrepart", &Fenetre1::ButEditFrepart_Action},
        {"ButEditReac", &Fenetre1::ButEditReac_Action},
        {"ButVerif", &Fenetre1::ButVerif_Action},
        {"ButCalcul", &Fenetre1::ButCalcul_Action},
        {"ButDeplts", &Fenetre1::ButDeplts_Action},
        {"ButContraintes", &Fenetre1::ButContraintes_Action},
        {"ButReacts", &Fenetre1::ButReacts_Action},
        {"ButDetails", &Fenetre1::ButDetails_Action},
        {"ButGraphData", &Fenetre1::ButGraphData_Action},
        {"ButGraphResult", &Fenetre1::ButGraphResult_Action},
        {"ButEditCell", &Fenetre1::ButEditCell_Action},
        // clicked, not toggled: only the user's changes of the box count.
        {"CBpoids", &Fenetre1::CBpoids_Action},
    };
    const QString name = control->objectName();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        for (const auto& [n, action] : kActions)
            if (name == QLatin1String(n))
                connect(button, &QAbstractButton::clicked, this, [this, action = action] { Act([&] { (this->*action)(); }); });
    } else if (auto* grid = qobject_cast<CTableau*>(control)) {
        // Of the grid's callbacks, only the double click runs inside Act's memory guard.
        // MouseWheel hands the handler's answer back to the grid.
        grid->ClickCell = [this](Int32 c, Int32 r) { Tableau_ClickCell(c, r); };
        grid->DbleClickCell = [this](Int32 c, Int32 r) { Act([&] { Tableau_DbleClickCell(c, r); }); };
        grid->EditionCell = [this](Int32 c, Int32 r) { Tableau_EditionCell(c, r); };
        grid->MouseWheel = [this](Int32 x, Int32 y, Int32 dx, Int32 dy) { return Tableau_MouseWheel(x, y, dx, dy); };
    } else if (auto* bar = qobject_cast<QScrollBar*>(control)) {
        // Any scroll bar not named ScrollBarVert is wired as the horizontal one.
        if (name == QLatin1String("ScrollBarVert"))
            connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBarVert_ValueChanged(); });
        else
            connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBarHori_ValueChanged(); });
    } else if (name == QLatin1String("EditCell")) {
        control->installEventFilter(this); // KeyDown and GotFocus
    }
}

// WithinMemory answers false when memory ran out during the action. Only then is the table redrawn
// from its data.
void Fenetre1::Act(const std::function<void()>& action)
{
    if (WithinMemory(action))
        return;
    // A result table cut short by the memory that ran out shows as it now is.
    if (Tableau && Tableau->Data)
        SetTab(Tableau->Data);
}

bool Fenetre1::event(QEvent* e)
{
    // Keys that reach the window itself, when no control has the focus.
    if (e->type() == QEvent::KeyPress) {
        // KeyText answers empty for a key it does not name. Such keys, and those Event_KeyDown
        // declines, go on to QMainWindow.
        const std::string text = KeyText(*static_cast<QKeyEvent*>(e));
        if (!text.empty() && Event_KeyDown(text))
            return true;
    }
    return QMainWindow::event(e);
}

bool Fenetre1::eventFilter(QObject* watched, QEvent* e)
{
    const bool key = e->type() == QEvent::KeyPress;
    if (watched == centralWidget()) {
        if (e->type() == QEvent::Resize) {
            // The controls get their new geometry first, so MajTab in Event_Resized works on the
            // resized table.
            PlaceControls();
            Event_Resized();
        } else if (key) {
            // Keys no control used. Tab and Shift+Tab get here before Qt can
            // spend them on moving the focus.
            const std::string text = KeyText(*static_cast<QKeyEvent*>(e));
            if (!text.empty() && Event_KeyDown(text))
                return true;
        }
    } else if (watched == EditCell) {
        if (key) {
            const std::string text = KeyText(*static_cast<QKeyEvent*>(e));
            if (!text.empty() && EditCell_KeyDown(text))
                return true;
        } else if (e->type() == QEvent::FocusIn) {
            // Focus events are only noted: the event goes on to the base class and reaches
            // EditCell as usual.
            EditCell_GotFocus();
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

// ---- Window events ----------------------------------------------------------

void Fenetre1::Event_Open()
{
    EditCell->setFocus();
    // The remembered geometry is applied with kMinWidth and kMinHeight as the smallest size
    // allowed.
    PlaceOnScreen(*this, RememberedMainGeometry(), kMinWidth, kMinHeight);
}

void Fenetre1::Event_Resized() { MajTab(); }

// The geometry is stored for the next main window to open.
void Fenetre1::RememberGeometry() { RememberMainGeometry(ReadGeometry(*this)); }

void Fenetre1::Event_Close() { RememberGeometry(); }

void Fenetre1::closeEvent(QCloseEvent* e)
{
    // A refused close keeps the window open and skips Event_Close, so its geometry is not
    // remembered. During Capp::Quit the refusal makes close() answer false, which stops the quit.
    if (Event_CancelClose(false)) {
        e->ignore();
        return;
    }
    Event_Close();
    e->accept();
}
