#pragma once
// A document's main window as the dialogs and views it opens see it: its
// model and the table on show. The main window implements it; a settings
// dialog or a view holds one without knowing the application.
#include "core/ElemFin.h"
#include "core/cArray.h"

class QWidget;

class ModelWindow {
public:
    virtual ~ModelWindow() = default;
    // The window's model (itsContents); null before the window is filled.
    virtual ElemFinRef DocumentModel() const = 0;
    // Puts a table on show in the window's grid.
    virtual void SetTab(cArrayRef t) = 0;
    // The window itself, for parenting and for noticing it is gone
    // (QPointer).
    virtual QWidget* DocumentWidget() = 0;
};
