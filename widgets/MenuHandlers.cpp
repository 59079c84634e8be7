/*
 * Keeps each command target's table of handlers by item name. It routes a chosen item to the front
 * window first and then to the application. It also runs the enabling pass: every command item
 * goes off, the application's and front window's rules turn some back on, and the self-enabling
 * items come last.
 */
#include "widgets/MenuHandlers.h"

#include "core/OutOfMemory.h"
#include "widgets/MenuItems.h"

#include <QAction>
#include <QWidget>

void MenuHandlers::AddMenuHandler(const std::string& itemName, Handler handler)
{
    handlers_[itemName] = std::move(handler);
}

const MenuHandlers::Handler* MenuHandlers::MenuHandler(const std::string& itemName) const
{
    const auto it = handlers_.find(itemName);
    // An entry holding an empty function counts as no handler, so binding an item to an empty
    // Handler unbinds it in effect.
    return it == handlers_.end() || !it->second ? nullptr : &it->second;
}

// nullptr when the window does not also derive from MenuHandlers, or when it is null.
MenuHandlers* HandlersOf(QWidget* window) { return dynamic_cast<MenuHandlers*>(window); }

namespace {

// A command that runs out of memory has been dealt with: the user is told,
// and no other handler runs.
bool Run(const MenuHandlers::Handler& handler)
{
    bool answered = true;
    // If the handler does not return into `answered`, its starting true stands and stops the
    // routing.
    WithinMemory([&] { answered = handler(); });
    return answered;
}

} // namespace

bool RouteMenuCommand(const std::string& itemName, MenuHandlers* front, MenuHandlers& app)
{
    bool ran = false;
    // The application as front target is skipped here so that its handler cannot run twice.
    if (front && front != &app) {
        if (const auto* h = front->MenuHandler(itemName)) {
            // Set before running: a front handler answering false still counts, so with no
            // application handler the call answers true.
            ran = true;
            // Copied: the handler may close its window and so its table.
            const MenuHandlers::Handler handler = *h;
            if (Run(handler))
                return true;
        }
    }
    // Reached without a front handler or after one answered false; the application's answer is
    // ignored.
    if (const auto* h = app.MenuHandler(itemName)) {
        const MenuHandlers::Handler handler = *h;
        Run(handler);
        ran = true;
    }
    return ran;
}

void EnableMenuItems(const MenuItems& bar, MenuHandlers* front, MenuHandlers& app)
{
    // Disabling first keeps off any item no rule mentions; self-enabling items come last so they
    // win.
    for (QAction* item : bar.Commands())
        item->setEnabled(false);
    app.Event_EnableMenuItems();
    if (front && front != &app)
        front->Event_EnableMenuItems();
    for (QAction* item : bar.Commands())
        if (bar.AutoEnable(item))
            item->setEnabled(true);
}
