#pragma once
// Helpers of the application tests: a window that answers menu commands,
// and the wait for Qt to make a window the active one.
#include "app/Capp.h"
#include "app/Menu.h"

#include <QAction>
#include <QCloseEvent>
#include <QMainWindow>
#include <QTest>

#include <map>
#include <string>
#include <vector>

// A main window stand-in: handlers that log their name and answer as told,
// an enabling rule that enables the items listed in `enabled`.
class CommandWindow : public QMainWindow, public MenuHandlers {
public:
    explicit CommandWindow(std::vector<std::string>* log = nullptr) : log_(log)
    {
        setMenuBar(App().MenuBar().NewBar());
        resize(300, 200);
    }

    void Bind(const std::string& name, bool answer)
    {
        AddMenuHandler(name, [this, name, answer] {
            if (log_)
                log_->push_back("window:" + name);
            return answer;
        });
    }

    void Event_EnableMenuItems() override
    {
        for (const auto& [name, on] : enabled)
            App().MenuBar().Item(name)->setEnabled(on);
    }

    std::map<std::string, bool> enabled;
    bool refuseClose = false;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (refuseClose)
            e->ignore();
        else
            e->accept();
    }

private:
    std::vector<std::string>* log_;
};

// Shows a window and waits until it is the application's active window.
inline bool ShowActive(QWidget* w)
{
    w->show();
    w->raise();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// Runs the deletions that closed windows have asked for.
inline void FlushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
