#pragma once
// Windows of which the application has one instance: made on first use,
// hidden rather than closed when dismissed, and deleted with the application
// object (Capp) before Qt goes away.
#include <QPointer>
#include <QWidget>

namespace SharedWindows {
// Keeps a window for DeleteAll.
void Remember(QWidget* w);
// Deletes every remembered window.
void DeleteAll();

template <class W>
QPointer<W>& Instance()
{
    static QPointer<W> instance;
    return instance;
}
} // namespace SharedWindows

// The one instance of W, made on the first call.
template <class W>
W& SharedWindow()
{
    QPointer<W>& instance = SharedWindows::Instance<W>();
    if (!instance) {
        instance = new W;
        SharedWindows::Remember(instance.data());
    }
    return *instance;
}

// The instance of W, or nullptr while none has been made.
template <class W>
W* SharedWindowIfMade()
{
    return SharedWindows::Instance<W>().data();
}
