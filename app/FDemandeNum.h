#pragma once
// The element-number dialog: asks for a whole number between two inclusive
// bounds and hands an accepted one to the main window that asked, through
// its Reponse. One shared instance (SharedWindow<FDemandeNum>()), modeless:
// a new request while it is open replaces the asker. OK is the only answer;
// the close box and Esc hide it without answering.
#include "core/Types.h"
#include "widgets/ControlDesign.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class Fenetre1;
class QLineEdit;

class FDemandeNum : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 524, kHeight = 216;
    static constexpr int kMinSize = 64, kMaxSize = 32000;

    FDemandeNum();

    virtual void Layout();
    virtual void CreateControls();
    virtual void _CreateControls0();
    virtual void PushButton1_Action();
    // Binds the dialog to the asker, shows the question with min proposed
    // and selected, and brings the dialog to the front.
    virtual void iFDemandeNum(Fenetre1* win, const QString& question, Int32 min, Int32 max);

    // The control of that name and class, or nullptr.
    template <class T>
    T* Control(const char* name) const
    {
        return dynamic_cast<T*>(controls_.Find(name));
    }

protected:
    Int32 STValeurMini = 0;
    Int32 STValeurMaxi = 0;
    // Guarded: the asker may close before OK, which then answers nobody.
    QPointer<Fenetre1> STWin;

private:
    ControlSet controls_;
};
