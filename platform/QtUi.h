#pragma once
// The user-interface services of the model on Qt: the beep, the modal
// message box, the wait cursor and the system's decimal separator. The
// progress window belongs to the application, which subclasses QtUi and
// overrides the four Progress operations (here they do nothing).
#include "core/UiServices.h"

#include <string>

class QtUi : public UiServices {
public:
    QtUi() = default;
    ~QtUi() override;

    void Beep() override;
    void MessageBox(const std::string& text) override;
    void SetWaitCursor(bool wait) override;

    void ProgressShow() override {}
    void ProgressText(const std::string&) override {}
    void ProgressRefresh() override {}
    void ProgressHide() override {}

    char DecimalSeparator() const override;

    // The message as the box shows it: CR, LF and CR LF each break a line.
    static std::string BoxText(const std::string& text);

private:
    bool waitCursor_ = false;
};
