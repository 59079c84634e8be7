/*
 * Checks the shared menu bar against a table of its items, then how a chosen item travels and
 * which items are on. RouteMenuCommand offers a command to the front window's handlers first and
 * then to the application's, stopping once one answers true; a handler that runs short of memory
 * ends the route with a message. Triggered items and shortcuts reach a shown CommandWindow or the
 * application. The enable pass, run by hand, by opening a menu or by a key, turns items on from
 * the front window plus a fixed application set. Tests that swap the main-window maker put the
 * real one back.
 */
#include "AppFixture.h"

#include "app/Capp.h"
#include "app/Menu.h"
#include "support/RecordingUi.h"
#include "widgets/MenuHandlers.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace {

// Kind of a row: a bar menu, a submenu, a plain item, a separator, or an item carrying Qt's quit,
// preferences or about role.
enum class K { Menu, Sub, Item, Sep, Quit, Prefs, About };

struct Row {
    const char* menu; // "" for the bar
    // Position among the parent's actions, counting from 1.
    int pos;
    const char* name;
    K kind;
    const char* text;
    // Text of the key sequence, empty for none.
    const char* shortcut;
};

// The bar as the program's users know it.
const std::vector<Row> kBar = {
    {"", 1, "FileMenu", K::Menu, "File", ""},
    {"FileMenu", 1, "FileNew", K::Sub, "New", ""},
    {"FileNew", 1, "FileNewB2D", K::Item, "Bars 2D", ""},
    {"FileNew", 2, "FileNewB3D", K::Item, "Bars 3D", ""},
    {"FileNew", 3, "FileNewP2D", K::Item, "Beams 2D", ""},
    {"FileNew", 4, "FileNewP3D", K::Item, "Beams 3D", ""},
    {"FileNew", 5, "FileNewContPlane", K::Item, "Plane stresses", ""},
    {"FileNew", 6, "FileNewDefplane", K::Item, "Plane deformations", ""},
    {"FileNew", 7, "FileNewFlexPlaque", K::Item, "Board flexion", ""},
    {"FileMenu", 2, "FileOpen", K::Item, "Open...", "Ctrl+O"},
    {"FileMenu", 3, "UntitledMenu2", K::Sep, "", ""},
    {"FileMenu", 4, "FileClose", K::Item, "Close", "Ctrl+W"},
    {"FileMenu", 5, "FileSave", K::Item, "Save", "Ctrl+S"},
    {"FileMenu", 6, "FileSaveAs", K::Item, "Save as...", ""},
    {"FileMenu", 7, "UntitledMenu1", K::Sep, "", ""},
    {"FileMenu", 8, "FilePrintFt", K::Item, "Page setup...", ""},
    {"FileMenu", 9, "FilePrint", K::Item, "Print...", "Ctrl+P"},
    {"FileMenu", 10, "FileQuit", K::Quit, "Quit", "Ctrl+Q"},
    {"", 2, "Edition", K::Menu, "Edit", ""},
    {"Edition", 1, "EditUndo", K::Item, "Undo", "Ctrl+Z"},
    {"Edition", 2, "UntitledMenu0", K::Sep, "", ""},
    {"Edition", 3, "EditCut", K::Item, "Cut", "Ctrl+X"},
    {"Edition", 4, "EditCopy", K::Item, "Copy", "Ctrl+C"},
    {"Edition", 5, "EditPaste", K::Item, "Paste", "Ctrl+V"},
    {"Edition", 6, "EditClear", K::Item, "Clear", ""},
    {"", 3, "Saisie", K::Menu, "Data entry", ""},
    {"Saisie", 1, "SaisieAddLine", K::Item, "Add a line", "Ctrl+L"},
    {"Saisie", 2, "SaisieInsLine", K::Item, "Insert line(s)", "Ctrl+I"},
    {"Saisie", 3, "SaisieDelLine", K::Item, "Delete line(s)", "Ctrl+D"},
    {"Saisie", 4, "CopieVersbas", K::Item, "Copy down", "Ctrl+B"},
    {"Saisie", 5, "b", K::Sep, "", ""},
    {"Saisie", 6, "SaisieCaract", K::Item, "Charact of plates...", ""},
    {"Saisie", 7, "SaisieCodecouleurs", K::Item, "Colors code...", ""},
    {"Saisie", 8, "d", K::Sep, "", ""},
    {"Saisie", 9, "SaisiePref", K::Prefs, "Preferences...", ""},
    {"Saisie", 10, "aproposquendarill", K::About, "About Quendarill...", ""},
};

// Enabled with no document window in front.
const std::set<std::string> kNoWindowEnabled = {
    "FileNew", "FileNewB2D", "FileNewB3D",  "FileNewP2D",  "FileNewP3D",        "FileNewContPlane",
    "FileNewDefplane", "FileNewFlexPlaque", "FileOpen", "FilePrintFt", "aproposquendarill", "FileQuit",
};

// Names of the commands the last pass left enabled, as a set to compare with kNoWindowEnabled.
std::set<std::string> EnabledItems()
{
    std::set<std::string> on;
    for (QAction* a : App().MenuBar().Commands())
        if (a->isEnabled())
            on.insert(a->objectName().toStdString());
    return on;
}

} // namespace

TEST(MenuBar, HoldsTheItemsInOrderWithTheirNamesTextsAndShortcuts)
{
    const Menu& bar = App().MenuBar();
    // Each call builds a new QMenuBar, owned here, over the same shared actions.
    std::unique_ptr<QMenuBar> widget(bar.NewBar());
    // With every table row found below, equal sizes mean the bar holds no item beyond the table.
    ASSERT_EQ(bar.All().size(), kBar.size());
    for (const Row& r : kBar) {
        SCOPED_TRACE(r.name);
        QAction* item = bar.Item(r.name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->objectName().toStdString(), r.name);

        // An empty menu name means the row lies on the bar itself, so its siblings are the bar
        // widget's actions.
        const QList<QAction*> siblings =
            *r.menu ? bar.Item(r.menu)->menu()->actions() : widget->actions();
        ASSERT_GE(siblings.size(), r.pos);
        // pos counts from 1: FileOpen at 2 is index 1 of the File menu's actions.
        EXPECT_EQ(siblings[r.pos - 1], item);

        EXPECT_EQ(item->isSeparator(), r.kind == K::Sep);
        EXPECT_EQ(item->menu() != nullptr, r.kind == K::Menu || r.kind == K::Sub);
        if (r.kind != K::Sep) {
            EXPECT_EQ(item->text().toStdString(), r.text);
        }
        // An empty shortcut text gives an empty QKeySequence, so items without a key are checked
        // too.
        EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromLatin1(r.shortcut)));
        const QAction::MenuRole role = r.kind == K::Quit    ? QAction::QuitRole
                                       : r.kind == K::Prefs ? QAction::PreferencesRole
                                       : r.kind == K::About ? QAction::AboutRole
                                                            : QAction::NoRole;
        // Roles are checked only on items; menus, submenus and separators are left unchecked.
        if (r.kind != K::Sep && r.kind != K::Menu && r.kind != K::Sub) {
            EXPECT_EQ(item->menuRole(), role);
        }
        // The pass decides every item but the menus and separators.
        const bool command = r.kind != K::Menu && r.kind != K::Sep;
        // Submenus such as FileNew count as commands and bar menus do not; each command appears
        // exactly once.
        EXPECT_EQ(std::count(bar.Commands().begin(), bar.Commands().end(), item), command ? 1 : 0);
        // Only the quit item enables itself apart from the pass.
        EXPECT_EQ(bar.AutoEnable(item), r.kind == K::Quit);
    }
    // A name outside the bar gives nothing; every window's bar shows the same items.
    EXPECT_EQ(bar.Item("FileNewB4D"), nullptr);
    // A second bar shows the very same QAction objects in the same order, and building it adds no
    // item.
    std::unique_ptr<QMenuBar> second(bar.NewBar());
    EXPECT_EQ(second->actions(), widget->actions());
    EXPECT_EQ(bar.All().size(), kBar.size());
    // The application-level accessors find items anywhere in the bar.
    EXPECT_EQ(App().FileNewB2D(), bar.Item("FileNewB2D"));
    EXPECT_EQ(App().aproposquendarill(), bar.Item("aproposquendarill"));
    EXPECT_EQ(App().FileClose(), bar.Item("FileClose"));
}

TEST(MenuRouting, FrontWindowFirstThenTheApplication)
{
    struct Case {
        const char* what;
        bool frontBinds;
        bool frontAnswer;
        bool hasFront;
        bool appBinds;
        std::vector<std::string> calls;
        bool ran;
    };
    // A front answer of true ends the route, while false passes on to the application, whose own
    // false answer still counts the command as run; only when no table binds it is the result
    // false.
    const std::vector<Case> cases = {
        {"front answers true", true, true, true, true, {"front"}, true},
        {"front answers false", true, false, true, true, {"front", "app"}, true},
        {"front does not bind it", false, false, true, true, {"app"}, true},
        {"no front window", false, false, false, true, {"app"}, true},
        {"only the front binds it", true, false, true, false, {"front"}, true},
        {"nobody binds it", false, false, true, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> calls;
        MenuHandlers front, app;
        if (c.frontBinds)
            front.AddMenuHandler("EditCopy", [&calls, &c] {
                calls.push_back("front");
                return c.frontAnswer;
            });
        if (c.appBinds)
            app.AddMenuHandler("EditCopy", [&calls] {
                calls.push_back("app");
                return false;
            });
        // A handler on another item, which must never be called.
        front.AddMenuHandler("EditCut", [&calls] {
            calls.push_back("wrong item");
            return false;
        });
        // A null front stands for no document window in front.
        EXPECT_EQ(RouteMenuCommand("EditCopy", c.hasFront ? &front : nullptr, app), c.ran);
        EXPECT_EQ(calls, c.calls);
    }
}

// A command that runs out of memory (printing or copying a large document)
// is told with the memory message and goes to no other handler; the
// program goes on.
TEST(MenuRouting, ACommandShortOfMemoryIsToldAndGoesNoFurther)
{
    // The beep and the message are read back from ui.log.
    RecordingUi ui;
    MenuHandlers front, app;
    bool appRan = false;
    front.AddMenuHandler("FilePrint", []() -> bool { throw std::bad_alloc(); });
    app.AddMenuHandler("FilePrint", [&appRan] {
        appRan = true;
        return false;
    });
    // The throw counts as handled: the route reports true and never reaches the application's
    // handler.
    EXPECT_TRUE(RouteMenuCommand("FilePrint", &front, app));
    EXPECT_FALSE(appRan);
    EXPECT_EQ(ui.log, (std::vector<std::string>{"beep", "message:Memory insufficient. Try to allocate more memory with "
                                                        "the application or then to decrease the number of elements."}));
}

TEST(MenuRouting, ChosenItemsReachTheActiveWindowOrTheApplication)
{
    std::vector<std::string> log;
    std::vector<int> made;
    // The maker is swapped for one that records each new model's TypePb and opens no window.
    App().SetMainWindowMaker([&made](const ElemFinRef& m, const QString&) -> QWidget* {
        made.push_back(m->TypePb);
        return nullptr;
    });
    CommandWindow w(&log);
    // The window binds and enables FileClose but not FileNewB3D, which therefore goes to the
    // application.
    w.Bind("FileClose", false);
    w.enabled = {{"FileClose", true}};
    ASSERT_TRUE(ShowActive(&w));

    // The pass runs before the triggers so the items are enabled when chosen.
    App().EnablePass();
    App().FileClose()->trigger();
    App().FileNewB3D()->trigger();
    EXPECT_EQ(log, std::vector<std::string>{"window:FileClose"});
    EXPECT_EQ(made, std::vector<int>{13});

    // With another window in front, the window's commands are no longer offered.
    w.hide();
    App().UpdateMenuWindow();
    ASSERT_TRUE(ShowActive(App().MenuWindow()));
    App().EnablePass();
    App().FileClose()->trigger();
    EXPECT_EQ(log.size(), 1u);
    // The real maker goes back for the tests that follow.
    App().SetMainWindowMaker(&Capp::MakeMainWindow);
}

TEST(MenuEnabling, WithoutADocumentOnlyTheApplicationCommandsAreOn)
{
    App().UpdateMenuWindow();
    ASSERT_TRUE(ShowActive(App().MenuWindow()));
    // Every command is switched on first so the pass has to turn the others off.
    for (QAction* a : App().MenuBar().Commands())
        a->setEnabled(true);
    App().EnablePass();
    EXPECT_EQ(EnabledItems(), kNoWindowEnabled);

    // Opening a menu runs the pass too.
    App().MenuBar().Item("FileSave")->setEnabled(true);
    QMenu* file = App().MenuBar().Item("FileMenu")->menu();
    file->popup(QPoint(0, 0));
    EXPECT_FALSE(App().MenuBar().Item("FileSave")->isEnabled());
    file->hide();
}

TEST(MenuEnabling, TheFrontWindowEnablesItsOwnItems)
{
    CommandWindow w;
    w.enabled = {{"FileSave", true}, {"EditCopy", true}, {"FileQuit", false}};
    ASSERT_TRUE(ShowActive(&w));
    App().EnablePass();
    std::set<std::string> expected = kNoWindowEnabled;
    // Only the two items the window turns on are added to the application's set.
    expected.insert({"FileSave", "EditCopy"});
    // The quit item enables itself whatever a window says.
    EXPECT_EQ(EnabledItems(), expected);
}

TEST(MenuEnabling, AShortcutFiresOnlyWhenItsItemIsEnabled)
{
    std::vector<std::string> log;
    CommandWindow w(&log);
    // Two bound handlers; only FileSave is ever enabled.
    w.Bind("FileSave", false);
    w.Bind("EditUndo", false);
    w.enabled = {{"FileSave", false}};
    ASSERT_TRUE(ShowActive(&w));

    // Ctrl+S while FileSave is disabled reaches no handler.
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(log.empty());
    // No pass is run by hand: the key itself brings the item up to date.
    w.enabled = {{"FileSave", true}};
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(log, std::vector<std::string>{"window:FileSave"});
    // Undo is enabled by nobody, so its shortcut never reaches a handler.
    QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(log.size(), 1u);
    // The same key without Ctrl is no shortcut.
    QTest::keyClick(&w, Qt::Key_S);
    EXPECT_EQ(log.size(), 1u);
}
