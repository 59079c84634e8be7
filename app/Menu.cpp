/*
 * Builds the application's menus from three static row tables, one per bar menu, and each row
 * names its parent menu. Build finds the parent in menus_, so a row must come after the row that
 * creates its parent. Each built action is indexed by name in byName_ and kept in build order in
 * all_. commands_ gathers the actions that the enabling pass decides. NewBar then puts the same
 * top-level menus into as many bar widgets as there are windows.
 */
#include "app/Menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <iterator>

Menu::Menu() { Constructor(); }

Menu::~Menu()
{
    // The New submenu and every action belong to their menu.
    for (QMenu* m : barMenus_)
        delete m;
}

void Menu::Constructor()
{
    // This order is the bar order, because barMenus_ is filled as each Menu row is built.
    Untitled1();
    Untitled2();
    Untitled3();
}

void Menu::Untitled1()
{
    // Rows are in build order: FileNew comes before its seven items, because Build resolves each
    // parent with menus_.at, which throws std::out_of_range for a name not yet built.
    static const Row rows[] = {
        {nullptr, "FileMenu", Kind::Menu, "File", 0},
        {"FileMenu", "FileNew", Kind::SubMenu, "New", 0},
        {"FileNew", "FileNewB2D", Kind::Item, "Bars 2D", 0},
        {"FileNew", "FileNewB3D", Kind::Item, "Bars 3D", 0},
        {"FileNew", "FileNewP2D", Kind::Item, "Beams 2D", 0},
        {"FileNew", "FileNewP3D", Kind::Item, "Beams 3D", 0},
        {"FileNew", "FileNewContPlane", Kind::Item, "Plane stresses", 0},
        {"FileNew", "FileNewDefplane", Kind::Item, "Plane deformations", 0},
        {"FileNew", "FileNewFlexPlaque", Kind::Item, "Board flexion", 0},
        {"FileMenu", "FileOpen", Kind::Item, "Open...", 'O'},
        {"FileMenu", "UntitledMenu2", Kind::Separator, "-", 0},
        {"FileMenu", "FileClose", Kind::Item, "Close", 'W'},
        {"FileMenu", "FileSave", Kind::Item, "Save", 'S'},
        {"FileMenu", "FileSaveAs", Kind::Item, "Save as...", 0},
        {"FileMenu", "UntitledMenu1", Kind::Separator, "-", 0},
        {"FileMenu", "FilePrintFt", Kind::Item, "Page setup...", 0},
        {"FileMenu", "FilePrint", Kind::Item, "Print...", 'P'},
        {"FileMenu", "FileQuit", Kind::Quit, "Quit", 'Q'},
    };
    BuildRows(rows, static_cast<int>(std::size(rows)));
}

void Menu::Untitled2()
{
    static const Row rows[] = {
        {nullptr, "Edition", Kind::Menu, "Edit", 0},
        {"Edition", "EditUndo", Kind::Item, "Undo", 'Z'},
        {"Edition", "UntitledMenu0", Kind::Separator, "-", 0},
        {"Edition", "EditCut", Kind::Item, "Cut", 'X'},
        {"Edition", "EditCopy", Kind::Item, "Copy", 'C'},
        {"Edition", "EditPaste", Kind::Item, "Paste", 'V'},
        {"Edition", "EditClear", Kind::Item, "Clear", 0},
    };
    BuildRows(rows, static_cast<int>(std::size(rows)));
}

void Menu::Untitled3()
{
    static const Row rows[] = {
        {nullptr, "Saisie", Kind::Menu, "Data entry", 0},
        {"Saisie", "SaisieAddLine", Kind::Item, "Add a line", 'L'},
        {"Saisie", "SaisieInsLine", Kind::Item, "Insert line(s)", 'I'},
        {"Saisie", "SaisieDelLine", Kind::Item, "Delete line(s)", 'D'},
        {"Saisie", "CopieVersbas", Kind::Item, "Copy down", 'B'},
        {"Saisie", "b", Kind::Separator, "-", 0},
        {"Saisie", "SaisieCaract", Kind::Item, "Charact of plates...", 0},
        {"Saisie", "SaisieCodecouleurs", Kind::Item, "Colors code...", 0},
        {"Saisie", "d", Kind::Separator, "-", 0},
        {"Saisie", "SaisiePref", Kind::Prefs, "Preferences...", 0},
        {"Saisie", "aproposquendarill", Kind::About, "About Quendarill...", 0},
    };
    BuildRows(rows, static_cast<int>(std::size(rows)));
}

void Menu::BuildRows(const Row* rows, int count)
{
    for (int i = 0; i < count; ++i)
        Build(rows[i]);
}

void Menu::Build(const Row& row)
{
    QAction* item = nullptr;
    // Only Menu rows have no parent. Every other kind dereferences the parent it found.
    QMenu* parent = row.parent ? menus_.at(row.parent) : nullptr;
    switch (row.kind) {
    case Kind::Menu: {
        auto* menu = new QMenu(QString::fromLatin1(row.text));
        menu->setObjectName(QString::fromLatin1(row.name));
        // Registered at once, so that the rows after it can name this menu as their parent.
        menus_[row.name] = menu;
        barMenus_.push_back(menu);
        popups_.push_back(menu);
        // A top-level menu's own action goes into all_ and byName_ but not into commands_, so the
        // enabling pass never disables a whole bar menu.
        item = menu->menuAction();
        break;
    }
    case Kind::SubMenu: {
        QMenu* menu = parent->addMenu(QString::fromLatin1(row.text));
        menu->setObjectName(QString::fromLatin1(row.name));
        menus_[row.name] = menu;
        popups_.push_back(menu);
        item = menu->menuAction();
        // Unlike a top-level menu, the New submenu's action is a command, so the pass can enable
        // or disable the whole submenu at once.
        commands_.push_back(item);
        break;
    }
    case Kind::Separator:
        // A separator's text would be drawn as a section title; it has none.
        item = parent->addSeparator();
        break;
    case Kind::Item:
    case Kind::Quit:
    case Kind::Prefs:
    case Kind::About:
        item = parent->addAction(QString::fromLatin1(row.text));
        commands_.push_back(item);
        break;
    }
    // Every action, a menu's own included, takes its row's name. This is the name Item looks up.
    item->setObjectName(QString::fromLatin1(row.name));
    switch (row.kind) {
    case Kind::Quit: item->setMenuRole(QAction::QuitRole); quit_ = item; break;
    case Kind::Prefs: item->setMenuRole(QAction::PreferencesRole); break;
    case Kind::About: item->setMenuRole(QAction::AboutRole); break;
    // Items that are not Quit, Prefs or About get NoRole, so Qt does not give them a platform menu
    // role by matching their text.
    default: item->setMenuRole(QAction::NoRole); break;
    }
    if (row.key) {
        // The letter's code is Qt's key code: 'S' is Qt::Key_S, so the row {…, 'S'} gives Ctrl+S.
        item->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(row.key)));
        // Every window's bar holds the same actions; the shortcut belongs to
        // whichever window is in front.
        item->setShortcutContext(Qt::ApplicationShortcut);
    }
    // A second row with the same name would replace the first in byName_, while all_ would keep
    // both.
    byName_[row.name] = item;
    all_.push_back(item);
}

QAction* Menu::Item(const std::string& name) const
{
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// quit_ is set only by the Quit row, so this holds for that one action alone.
bool Menu::AutoEnable(const QAction* item) const { return item == quit_; }

QMenuBar* Menu::NewBar(QWidget* parent) const
{
    auto* bar = new QMenuBar(parent);
    // The bar is drawn inside each window. addMenu adds each shared menu's own action, so every
    // bar shows the same menus with the same item states.
    bar->setNativeMenuBar(false);
    for (QMenu* m : barMenus_)
        bar->addMenu(m);
    return bar;
}
