/*
 * Sends the model's progress calls to the one shared FenetreInfo window. Show, text and refresh
 * make that window on first use; hiding never makes it.
 */
#include "app/AppUi.h"

#include "app/FenetreInfo.h"
#include "widgets/SharedWindow.h"

void AppUi::ProgressShow() { SharedWindow<FenetreInfo>().Show(); }

void AppUi::ProgressText(const std::string& text) { SharedWindow<FenetreInfo>().SetMessage(text); }

void AppUi::ProgressRefresh() { SharedWindow<FenetreInfo>().Refresh(); }

void AppUi::ProgressHide()
{
    if (FenetreInfo* w = SharedWindowIfMade<FenetreInfo>())
        w->hide();
}
