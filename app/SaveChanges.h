#pragma once
// The question asked before a modified document's window closes: "Save",
// "Cancel" or "No save". One instance (SharedWindow<SaveChanges>()), shown
// modally and hidden, never closed, after each answer.
#include <QDialog>
#include <QString>

class SaveChanges : public QDialog {
    Q_OBJECT
public:
    SaveChanges();

    // "Save", "Cancel" or "NoSave": the answer of the last showing; empty
    // while the dialog is on screen, so no earlier answer is ever read again.
    QString ButtonPressed;

    // Shows the dialog over the window `over` (none: over no window) and
    // returns once a button has hidden it.
    void ShowModal(QWidget* over);

    void PushEnregistrer_Action();
    void PushAnnuler_Action();
    void PushNoSave_Action();

protected:
    // The cancel keys, and a close by the window system, answer "Cancel".
    void reject() override;

private:
    void Answer(const char* button);
};
