#pragma once
// What the three settings dialogs share. One instance each
// (SharedWindow<...>()), bound anew to a model at every opening by its
// initialiser. OK checks and stores the fields one by one in a fixed order,
// each as soon as it passes, and stops at the first refused field with a
// beep alone; Cancel only hides.
//
// The dialog is application-modal but shown without blocking, so the
// command that opened it goes on at once and no other window takes input
// while it is open. OK and Cancel hide it; a close by the window frame
// destroys it, and the next opening makes a new one. Esc does nothing.
#include "core/Types.h"
#include "widgets/ControlDesign.h"

#include <QDialog>
#include <QString>

#include <span>

class QHideEvent;
class QKeyEvent;

// The width a check box or a one-line static text needs for its caption;
// 0 for other controls.
int CaptionWidth(const QWidget* w);

class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    // The control of that name and class, or nullptr.
    template <class T>
    T* Control(const char* name) const
    {
        return dynamic_cast<T*>(controls_.Find(name));
    }

    // The text of a field; SetText also sets a static text's.
    QString Text(const char* field) const;
    void SetText(const char* name, const QString& text);

    // Makers of the design table's rows of kind Custom: a plain black line
    // (its row one pixel high: a widget of no height does not show), and a
    // sunken separator.
    static QWidget* MakeLine(QWidget* parent);
    static QWidget* MakeSeparator(QWidget* parent);

protected:
    // A fixed content size and the controls of the table, whose order is
    // the tab order.
    SettingsDialog(int width, int height, std::span<const ControlDesign> controls);

    // The push button that Return presses.
    void SetDefaultButton(const char* name);

    // Shows v in a field as the text OK reads back to v.
    void ShowNumber(const char* field, double v);

    // One step of OK: the field's text checked and read; stored into target
    // when it passes, else a beep and false.
    bool StoreDecimal(const char* field, double& target);
    bool StoreWhole(const char* field, double& target);
    bool StoreCount(const char* field, Int32& target, Int32 lo, Int32 hi);

    void keyPressEvent(QKeyEvent* e) override;
    // Every other window on show repaints: a view half covered by the dialog
    // would otherwise show the old settings beside the new where it was.
    void hideEvent(QHideEvent* e) override;

    // Widens a check box or one-line static text whose caption is wider
    // than its design (the designs were made for a narrower system font),
    // up to the window's right edge. Once the controls are finished.
    void FitCaptions();

    ControlSet controls_;
};
