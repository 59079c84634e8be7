#pragma once
// Menu commands reach the program by item name. The application object and
// every window that answers commands derive from MenuHandlers: each keeps a
// table of handlers bound by item name and an enabling rule for the items it
// answers for. A window becomes a command target just by deriving from it
// (besides QWidget): the routing asks the front window for its table.
//
//   class Fenetre1 : public QMainWindow, public MenuHandlers {
//       Fenetre1() { AddMenuHandler("FileSave", [this] { return _FileSave_Action(); }); }
//       void Event_EnableMenuItems() override { ... MenuItem("FileSave")->setEnabled(...); }
//   };
#include <functional>
#include <map>
#include <string>

class MenuItems;
class QWidget;

class MenuHandlers {
public:
    // A handler answers true when the command has been dealt with and goes
    // to no other handler.
    using Handler = std::function<bool()>;

    virtual ~MenuHandlers() = default;

    // Binds (or rebinds) the handler of an item.
    void AddMenuHandler(const std::string& itemName, Handler handler);
    // The handler bound under that name; nullptr when there is none.
    const Handler* MenuHandler(const std::string& itemName) const;

    // Enables the items this object answers for; every item has been
    // disabled just before.
    virtual void Event_EnableMenuItems() {}

private:
    std::map<std::string, Handler> handlers_;
};

// The command target of a window, if it is one.
MenuHandlers* HandlersOf(QWidget* window);

// Routing of a chosen item: the front window's handler, then, unless it
// answered true, the application's. Answers whether any handler ran.
bool RouteMenuCommand(const std::string& itemName, MenuHandlers* front, MenuHandlers& app);

// The enabling pass: every command item off, then the application's and the
// front window's rules, then the items that enable themselves.
void EnableMenuItems(const MenuItems& bar, MenuHandlers* front, MenuHandlers& app);
