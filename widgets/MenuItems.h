#pragma once
// The application's menu items as any window sees them: by item name,
// without knowing the application. The application registers its bar at
// start-up (SetMenuItems) and withdraws it before the bar goes; a window in
// any folder then enables and reads its items through MenuItem("FileClose").
#include <string>
#include <vector>

class QAction;
class QMenuBar;
class QWidget;

class MenuItems {
public:
    virtual ~MenuItems() = default;
    // The item of that name; nullptr for a name the bar does not have.
    virtual QAction* Item(const std::string& name) const = 0;
    // The items the enabling pass decides: all but the menus and separators.
    virtual const std::vector<QAction*>& Commands() const = 0;
    // Enabled by the pass whatever the handlers say.
    virtual bool AutoEnable(const QAction* item) const = 0;
    // A new bar widget showing the application's menus, for one window;
    // nullptr when the bar cannot be shown in a window.
    virtual QMenuBar* NewBar(QWidget* /*parent*/) const { return nullptr; }
};

// Registers the application's bar (nullptr withdraws it).
void SetMenuItems(const MenuItems* items);
// The registered bar; nullptr while none is.
const MenuItems* RegisteredMenuItems();
// The item of that name in the registered bar; nullptr when there is no bar
// or no such item.
QAction* MenuItem(const std::string& name);
// A bar of the registered menus for a window of any folder; nullptr when
// none is registered (tests that make a window alone).
QMenuBar* NewMenuBar(QWidget* parent);
