#pragma once
// The preferences dialog: the model's check and display switches and its
// deformation amplification, and the application-wide unit texts and digit
// counts. Bound at each opening to the main window that opened it; on OK
// it has that window's model rewrite its table titles and the window show
// the node table.
#include "core/ElemFin.h"
#include "settings/SettingsDialog.h"
#include "widgets/ModelWindow.h"

#include <QPointer>

class Preferences : public SettingsDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 305, kHeight = 410;

    Preferences();

    // The main window whose model the dialog edits (a ModelWindow); guarded,
    // as the window may close while the dialog is open.
    QPointer<QWidget> myFenetre;

    virtual void PushButton1_Action();
    virtual void PushAnnuler_Action();
    virtual void Event_Open();
    // Binds the dialog to a main window and fills the fields from its model,
    // the digit counts and the unit texts.
    virtual void Init(ModelWindow& window);

private:
    // The popups show the current unit texts.
    void ShowUnits();
    // The fields stored in order, each as soon as it passes; false at the
    // first refused one.
    bool Store(ElemFin& m);
};
