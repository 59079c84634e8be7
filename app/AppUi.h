#pragma once
// The model's user interface in the application: the platform's beep,
// message box and wait cursor, with the progress window FenetreInfo.
#include "platform/QtUi.h"

class AppUi : public QtUi {
public:
    void ProgressShow() override;
    void ProgressText(const std::string& text) override;
    void ProgressRefresh() override;
    void ProgressHide() override;
};
