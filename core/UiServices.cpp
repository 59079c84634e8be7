/*
 * Keeps the one installed UiServices, which points at a silent implementation that does nothing
 * and reports '.' until SetUi installs another.
 */
#include "core/UiServices.h"

namespace {

class SilentUi final : public UiServices {
public:
    void Beep() override {}
    void MessageBox(const std::string&) override {}
    void SetWaitCursor(bool) override {}
    void ProgressShow() override {}
    void ProgressText(const std::string&) override {}
    void ProgressRefresh() override {}
    void ProgressHide() override {}
    char DecimalSeparator() const override { return '.'; }
};

SilentUi gSilent;
UiServices* gUi = &gSilent;

} // namespace

UiServices& Ui() { return *gUi; }

UiServices* SetUi(UiServices* ui)
{
    // The silent default is returned as nullptr, so handing the result back to SetUi restores the
    // earlier state.
    UiServices* previous = gUi == &gSilent ? nullptr : gUi;
    gUi = ui ? ui : &gSilent;
    return previous;
}
