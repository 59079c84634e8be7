#pragma once
// The one menu bar of the application. Qt gives every window a bar widget of
// its own, so the shared part is the menus and their actions: each window's
// bar (NewBar) shows the same QMenu objects, and an item's state set through
// one bar is the state seen in all of them. Items are reached by name only.
#include "widgets/MenuItems.h"

#include <QString>

#include <map>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

class Menu : public MenuItems {
public:
    // Builds the three menus (Constructor runs Untitled1, Untitled2, Untitled3).
    Menu();
    ~Menu() override;
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // The item of that name anywhere in the bar, submenus included; nullptr
    // for a name the bar does not have.
    QAction* Item(const std::string& name) const override;
    // Every menu, item and separator, in the order they were built (36).
    const std::vector<QAction*>& All() const { return all_; }
    // The items the enabling pass decides: all but the menus and separators.
    const std::vector<QAction*>& Commands() const override { return commands_; }
    // File, New, Edit and Data entry: the popups whose opening runs the pass.
    const std::vector<QMenu*>& Popups() const { return popups_; }
    // Enabled by the pass whatever the handlers say (only the quit item).
    bool AutoEnable(const QAction* item) const override;

    // A new bar widget showing the three menus, for one window.
    QMenuBar* NewBar(QWidget* parent = nullptr) const override;

private:
    void Constructor();
    void Untitled1();
    void Untitled2();
    void Untitled3();

    enum class Kind { Menu, SubMenu, Item, Separator, Quit, Prefs, About };
    struct Row {
        const char* parent; // the menu it goes into; nullptr for the bar itself
        const char* name;
        Kind kind;
        const char* text;
        char key; // Ctrl + this letter; 0 for none
    };
    void BuildRows(const Row* rows, int count);
    void Build(const Row& row);

    std::map<std::string, QAction*> byName_;
    std::map<std::string, QMenu*> menus_;
    std::vector<QAction*> all_;
    std::vector<QAction*> commands_;
    std::vector<QMenu*> popups_;
    std::vector<QMenu*> barMenus_; // File, Edit, Data entry, in bar order
    QAction* quit_ = nullptr;
};
