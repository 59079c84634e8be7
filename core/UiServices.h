#pragma once
// What the model needs of the user interface. The application installs a Qt
// implementation; tests install a recorder. Without either, a silent default.
#include <string>

class UiServices {
public:
    virtual ~UiServices() = default;

    virtual void Beep() = 0;
    // Modal message box; a carriage return (character 13) separates lines.
    virtual void MessageBox(const std::string& text) = 0;
    // The application's mouse cursor: the wait cursor, or the standard arrow.
    virtual void SetWaitCursor(bool wait) = 0;

    // The calculation progress window (one shared window, never closed).
    virtual void ProgressShow() = 0;
    virtual void ProgressText(const std::string& text) = 0;
    virtual void ProgressRefresh() = 0;
    virtual void ProgressHide() = 0;

    // The system's decimal separator, '.' or ','.
    virtual char DecimalSeparator() const = 0;
};

// The installed implementation (never null: a silent one until another is set).
UiServices& Ui();
// Installs an implementation; nullptr restores the silent default. Returns the previous one.
UiServices* SetUi(UiServices* ui);
