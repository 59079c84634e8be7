/*
 * Each override appends one tagged line to the public log, and the filters read that log back by
 * prefix. The constructor installs this object through SetUi and keeps what SetUi returns. The
 * destructor hands that value back to SetUi. Recorders that live at the same time should therefore
 * end in the reverse order of their making. The decimal separator is only stored and returned.
 */
#include "support/RecordingUi.h"

RecordingUi::RecordingUi(char decimalSeparator) : separator_(decimalSeparator), previous_(SetUi(this)) {}

RecordingUi::~RecordingUi() { SetUi(previous_); }

void RecordingUi::Beep() { log.emplace_back("beep"); }
void RecordingUi::MessageBox(const std::string& text) { log.push_back("message:" + text); }
void RecordingUi::SetWaitCursor(bool wait) { log.emplace_back(wait ? "cursor:wait" : "cursor:arrow"); }
void RecordingUi::ProgressShow() { log.emplace_back("progress:show"); }
void RecordingUi::ProgressText(const std::string& text) { log.push_back("progress:text:" + text); }
void RecordingUi::ProgressRefresh() { log.emplace_back("progress:refresh"); }
void RecordingUi::ProgressHide() { log.emplace_back("progress:hide"); }

std::vector<std::string> RecordingUi::Messages() const
{
    std::vector<std::string> out;
    for (const auto& l : log)
        if (l.rfind("message:", 0) == 0)
            out.push_back(l.substr(8));
    return out;
}

int RecordingUi::Beeps() const
{
    int n = 0;
    for (const auto& l : log)
        n += l == "beep";
    return n;
}

std::vector<std::string> RecordingUi::WithoutCursor() const
{
    std::vector<std::string> out;
    // Progress, message and beep lines all stay; only lines starting "cursor:" are dropped.
    for (const auto& l : log)
        if (l.rfind("cursor:", 0) != 0)
            out.push_back(l);
    return out;
}
