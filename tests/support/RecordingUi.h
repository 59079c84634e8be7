#pragma once
// A user interface for tests: records every call in order, as text lines:
//   "beep", "message:<text>", "cursor:wait", "cursor:arrow",
//   "progress:show", "progress:text:<text>", "progress:refresh", "progress:hide".
// Installed for the lifetime of the object.
#include "core/UiServices.h"

#include <string>
#include <vector>

class RecordingUi final : public UiServices {
public:
    explicit RecordingUi(char decimalSeparator = '.');
    ~RecordingUi() override;
    RecordingUi(const RecordingUi&) = delete;
    RecordingUi& operator=(const RecordingUi&) = delete;

    void Beep() override;
    void MessageBox(const std::string& text) override;
    void SetWaitCursor(bool wait) override;
    void ProgressShow() override;
    void ProgressText(const std::string& text) override;
    void ProgressRefresh() override;
    void ProgressHide() override;
    char DecimalSeparator() const override { return separator_; }

    std::vector<std::string> log;
    char separator_;

    // Filters of the log.
    std::vector<std::string> Messages() const;  // message texts only
    int Beeps() const;
    // The log without cursor lines (cursor changes are many in a solve).
    std::vector<std::string> WithoutCursor() const;
    void Clear() { log.clear(); }

private:
    UiServices* previous_;
};
