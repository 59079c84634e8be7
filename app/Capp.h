#pragma once
// The application object: the one menu bar and the routing of its commands,
// the enabling pass, the document commands (New, Open, the system's
// open-document event), page setup, the about command, the preferences file
// at start and at quit, and the small window that holds the menu bar while
// no document window is open.
//
// The main document window plugs in through two things:
//  - SetMainWindowMaker: a function that makes, fills and shows the window
//    of a model (an opened document also gives its file, a new one an empty
//    path) and answers it; New and Open hand it their model. MakeMainWindow,
//    the main window Fenetre1, is the one set at construction;
//  - MenuHandlers: a window deriving from it binds its handlers by item name
//    and enables its items in Event_EnableMenuItems; when it is in front the
//    routing and the enabling pass ask it first.
#include "app/AppUi.h"
#include "widgets/MenuHandlers.h"
#include "core/ElemFin.h"

#include <QApplication>
#include <QPageLayout>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Menu;
class MenuOnlyWindow;
class QAction;
class QPrinter;

// The document type: one for every model kind, told apart by the type code
// that opens each file.
struct FileType {
    const char* Name;
    const char* Extensions;
    const char* MacType;
    const char* MacCreator;
};
extern const FileType pDocumentDat;
// The filter of the open and save dialogs: "document (.dat) (*.dat)".
QString DocumentFilter();

class Capp : public QApplication, public MenuHandlers {
    Q_OBJECT
public:
    Capp(int& argc, char** argv);
    ~Capp() override;

    // Everything after construction: preferences read, the documents named on
    // the command line opened (absolute names, kept as FileNames.h keeps
    // them), the menu window shown if none opened. Run adds the event loop.
    void Start(const QStringList& documents);
    int Run();

    // The page setup accepted last in this run; kept only for the next
    // page-setup dialog.
    std::optional<QPageLayout> PageSetupSave;

    // The shared menu bar and the application-level item accessors.
    Menu& MenuBar() const { return *menu_; }
    QAction* FileNew() const;
    QAction* FileNewB2D() const;
    QAction* FileNewB3D() const;
    QAction* FileNewP2D() const;
    QAction* FileNewP3D() const;
    QAction* FileNewContPlane() const;
    QAction* FileNewDefplane() const;
    QAction* FileNewFlexPlaque() const;
    QAction* FileOpen() const;
    QAction* FileClose() const;
    QAction* FilePrintFt() const;
    QAction* aproposquendarill() const;

    // Routing of a chosen item: the front window's handler, the
    // application's, and for the quit item the quit command.
    void RouteMenuItem(const std::string& itemName);
    // Brings every item's state up to date (before a menu opens and before
    // a shortcut is matched).
    void EnablePass();
    // The window in front, the one the commands go to.
    QWidget* FrontWindow() const;

    // Document windows.
    using MainWindowMaker = std::function<QWidget*(const ElemFinRef& model, const QString& file)>;
    void SetMainWindowMaker(MainWindowMaker maker) { mainWindowMaker_ = std::move(maker); }
    // A Fenetre1 on the model: titled "Untitled" or by the file's name, its
    // summary filled and the node table on show.
    static QWidget* MakeMainWindow(const ElemFinRef& model, const QString& file);
    // A window is known as a document window from here on (the maker's
    // windows are registered by the application); it is deleted when closed.
    void RegisterDocumentWindow(QWidget* w);
    std::vector<QWidget*> DocumentWindows() const;
    // The window that holds the menu bar while no document window is open.
    QWidget* MenuWindow() const;
    // Shows the menu window when no document window is open, hides it otherwise.
    void UpdateMenuWindow();

    // Quit: closes every window (each may refuse, which stops the quit),
    // writes the preferences and ends the event loop. True when it ended.
    bool Quit();
    bool Quitting() const { return quitting_; }

    // What the commands ask of the user; tests replace them.
    std::function<QString()> ChooseDocument;        // a file to open, empty when cancelled
    std::function<bool(QPrinter&)> PageSetupDialog; // true when accepted
    // The name to save a document under, from a proposal (a path or a bare
    // name); empty when cancelled.
    std::function<QString(const QString& proposed)> ChooseSaveFile;
    // The answer of the save prompt, asked over the window of the document
    // it saves: "Save", "Cancel" or "NoSave".
    std::function<QString(QWidget* over)> AskSaveChanges;
    // The preferences file.
    QString PrefsPath;

    // Events of the application.
    void Event_Open();
    void Event_Close();
    void Event_OpenDocument(const QString& file);
    void Event_NewDocument();
    void Event_EnableMenuItems() override;

    // Command handlers (all answer false).
    bool _FileOpen_Action();
    bool _FileNew_Action();
    bool _FileNewB2D_Action();
    bool _FileNewB3D_Action();
    bool _FileNewP2D_Action();
    bool _FileNewP3D_Action();
    bool _FileNewContPlane_Action();
    bool _FileNewDefplane_Action();
    bool _aproposquendarill_Action();
    bool _FilePrintFt_Action();
    bool _FileNewFlexPlaque_Action();

    void ReadPrefs();
    void SavePrefs();

protected:
    bool event(QEvent* e) override;

private:
    void _ApplicationAddMenuHandlers();
    void NewDocument(Int32 typePb);
    void OpenDocumentFile(const QString& file);
    void ShowDocument(const ElemFinRef& model, const QString& file);
    bool IsDocumentWindow(const QObject* o) const;
    friend class AppEventWatch;

    std::unique_ptr<Menu> menu_;
    AppUi ui_;
    UiServices* previousUi_ = nullptr;
    QObject* watch_ = nullptr;
    QPointer<MenuOnlyWindow> menuWindow_;
    std::vector<QPointer<QWidget>> documents_;
    MainWindowMaker mainWindowMaker_;
    QStringList commandLine_;
    bool quitting_ = false;
};

// The application object.
Capp& App();
