/*
 * Tracks shared windows by QPointer so DeleteAll deletes only live ones; a window already gone
 * reads null.
 */
#include "widgets/SharedWindow.h"

#include <vector>

namespace SharedWindows {

namespace {
std::vector<QPointer<QWidget>> gWindows;
}

void Remember(QWidget* w) { gWindows.emplace_back(w); }

void DeleteAll()
{
    for (QPointer<QWidget>& w : gWindows)
        delete w.data();
    gWindows.clear();
}

} // namespace SharedWindows
