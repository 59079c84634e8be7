#include "app/Capp.h"

#include "app/AboutWindow.h"
#include "app/Fenetre1.h"
#include "app/Menu.h"
#include "app/MenuOnlyWindow.h"
#include "app/Prefs.h"
#include "app/SaveChanges.h"
#include "core/Codes.h"
#include "core/DocStream.h"
#include "core/MachineMemory.h"
#include "core/Module1.h"
#include "core/OutOfMemory.h"
#include "elements/ModelFactory.h"
#include "platform/FileNames.h"
#include "platform/WholeFile.h"
#include "widgets/SharedWindow.h"

#include <QAction>
#include <QFileDialog>
#include <QFileOpenEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrinter>

#include <algorithm>
#include <cstdint>

const FileType pDocumentDat = {"document (.dat)", ".dat", "QNel", "QNYC"};

QString DocumentFilter()
{
    return QStringLiteral("%1 (*%2)").arg(QString::fromLatin1(pDocumentDat.Name),
                                          QString::fromLatin1(pDocumentDat.Extensions));
}

namespace {

const char* const kUnforeseen = "Error unforeseen by the programmer.";
const char* const kNotADocument = "This document is damaged or is not a document of this program.";
// Far above any document the program writes; a larger file is not read.
constexpr qint64 kMaxDocumentBytes = 256LL * 1024 * 1024;

} // namespace

// Watches every event of the application for the two it acts on: a key
// that may be a shortcut (the items' states are brought up to date before
// Qt matches it) and a document window shown or hidden.
class AppEventWatch : public QObject {
public:
    explicit AppEventWatch(Capp* app) : QObject(app), app_(app) {}

    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::ShortcutOverride:
            // Every shortcut of the bar has the Ctrl modifier.
            if (static_cast<QKeyEvent*>(e)->modifiers() & Qt::ControlModifier)
                app_->EnablePass();
            break;
        case QEvent::Show:
        case QEvent::Hide:
            if (app_->IsDocumentWindow(o))
                app_->UpdateMenuWindow();
            break;
        default:
            break;
        }
        return false;
    }

private:
    Capp* app_;
};

Capp::Capp(int& argc, char** argv) : QApplication(argc, argv), menu_(std::make_unique<Menu>())
{
    // From the bytes themselves, which arguments() would have decoded: a name
    // that is not UTF-8 would lead to another file. Qt has taken out its own
    // options.
    for (int i = 1; i < argc; ++i)
        commandLine_.append(CommandLineFileName(argv[i]));
    setApplicationName(QStringLiteral("Quendarill"));
    // The application quits by its quit command only: closing the last
    // document window leaves the menu window.
    setQuitOnLastWindowClosed(false);
    previousUi_ = SetUi(&ui_);
    PrefsPath = Prefs::FilePath();

    ChooseDocument = [] {
        return QFileDialog::getOpenFileName(nullptr, QString(), QString(), DocumentFilter());
    };
    PageSetupDialog = [](QPrinter& printer) {
        QPageSetupDialog dialog(&printer, nullptr);
        return dialog.exec() == QDialog::Accepted;
    };
    ChooseSaveFile = [](const QString& proposed) {
        QFileDialog dialog(nullptr, QString(), proposed, DocumentFilter());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QString::fromLatin1(pDocumentDat.Extensions).mid(1)); // without its dot
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    AskSaveChanges = [](QWidget* over) {
        SaveChanges& prompt = SharedWindow<SaveChanges>();
        prompt.ShowModal(over);
        return prompt.ButtonPressed;
    };
    mainWindowMaker_ = &Capp::MakeMainWindow;

    for (QAction* item : menu_->Commands()) {
        const std::string name = item->objectName().toStdString();
        connect(item, &QAction::triggered, this, [this, name] { RouteMenuItem(name); });
    }
    for (QMenu* popup : menu_->Popups())
        connect(popup, &QMenu::aboutToShow, this, [this] { EnablePass(); });
    _ApplicationAddMenuHandlers();
    SetMenuItems(menu_.get());

    watch_ = new AppEventWatch(this);
    installEventFilter(watch_);
}

Capp::~Capp()
{
    quitting_ = true; // no menu window comes back while the windows go
    removeEventFilter(watch_);
    for (QPointer<QWidget>& w : documents_)
        delete w.data();
    documents_.clear();
    delete menuWindow_.data();
    SharedWindows::DeleteAll();
    SetMenuItems(nullptr);
    menu_.reset();
    SetUi(previousUi_);
}

Capp& App() { return *static_cast<Capp*>(QCoreApplication::instance()); }

// ---- Start and end ----

void Capp::Start(const QStringList& documents)
{
    Event_Open();
    for (const QString& d : documents)
        Event_OpenDocument(d);
    if (documents.isEmpty())
        Event_NewDocument();
    UpdateMenuWindow();
}

int Capp::Run()
{
    Start(commandLine_);
    return exec();
}

bool Capp::Quit()
{
    if (quitting_)
        return false;
    quitting_ = true;
    std::vector<QPointer<QWidget>> open;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w->isVisible() && w != menuWindow_ && type != Qt::Popup && type != Qt::ToolTip)
            open.emplace_back(w);
    }
    for (QPointer<QWidget>& w : open) {
        if (w && w->isVisible() && !w->close()) {
            quitting_ = false;
            UpdateMenuWindow();
            return false;
        }
    }
    // The closed windows go now, while quitting: gone later, each would show
    // the menu window again for a moment before the program ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Event_Close();
    if (menuWindow_)
        menuWindow_->hide();
    quitting_ = false;
    QCoreApplication::quit();
    return true;
}

void Capp::Event_Open() { ReadPrefs(); }

void Capp::Event_Close() { SavePrefs(); }

void Capp::Event_NewDocument() {}

void Capp::ReadPrefs() { Prefs::Read(PrefsPath, Prefs::ScreenAreas()); }

void Capp::SavePrefs() { Prefs::Write(PrefsPath); }

bool Capp::event(QEvent* e)
{
    if (e->type() == QEvent::FileOpen) {
        Event_OpenDocument(static_cast<QFileOpenEvent*>(e)->file());
        return true;
    }
    return QApplication::event(e);
}

// ---- Menus ----

QAction* Capp::FileNew() const { return menu_->Item("FileNew"); }
QAction* Capp::FileNewB2D() const { return menu_->Item("FileNewB2D"); }
QAction* Capp::FileNewB3D() const { return menu_->Item("FileNewB3D"); }
QAction* Capp::FileNewP2D() const { return menu_->Item("FileNewP2D"); }
QAction* Capp::FileNewP3D() const { return menu_->Item("FileNewP3D"); }
QAction* Capp::FileNewContPlane() const { return menu_->Item("FileNewContPlane"); }
QAction* Capp::FileNewDefplane() const { return menu_->Item("FileNewDefplane"); }
QAction* Capp::FileNewFlexPlaque() const { return menu_->Item("FileNewFlexPlaque"); }
QAction* Capp::FileOpen() const { return menu_->Item("FileOpen"); }
QAction* Capp::FileClose() const { return menu_->Item("FileClose"); }
QAction* Capp::FilePrintFt() const { return menu_->Item("FilePrintFt"); }
QAction* Capp::aproposquendarill() const { return menu_->Item("aproposquendarill"); }

void Capp::_ApplicationAddMenuHandlers()
{
    AddMenuHandler("FileOpen", [this] { return _FileOpen_Action(); });
    AddMenuHandler("FileNew", [this] { return _FileNew_Action(); });
    AddMenuHandler("FileNewB2D", [this] { return _FileNewB2D_Action(); });
    AddMenuHandler("FileNewB3D", [this] { return _FileNewB3D_Action(); });
    AddMenuHandler("FileNewP2D", [this] { return _FileNewP2D_Action(); });
    AddMenuHandler("FileNewP3D", [this] { return _FileNewP3D_Action(); });
    AddMenuHandler("FileNewContPlane", [this] { return _FileNewContPlane_Action(); });
    AddMenuHandler("FileNewDefplane", [this] { return _FileNewDefplane_Action(); });
    AddMenuHandler("aproposquendarill", [this] { return _aproposquendarill_Action(); });
    AddMenuHandler("FilePrintFt", [this] { return _FilePrintFt_Action(); });
    AddMenuHandler("FileNewFlexPlaque", [this] { return _FileNewFlexPlaque_Action(); });
}

QWidget* Capp::FrontWindow() const { return QApplication::activeWindow(); }

void Capp::RouteMenuItem(const std::string& itemName)
{
    if (RouteMenuCommand(itemName, HandlersOf(FrontWindow()), *this))
        return;
    // The platform's own quit command.
    if (itemName == "FileQuit")
        Quit();
}

void Capp::EnablePass() { EnableMenuItems(*menu_, HandlersOf(FrontWindow()), *this); }

void Capp::Event_EnableMenuItems()
{
    for (QAction* item : {FileNew(), FileNewB2D(), FileNewB3D(), FileNewP2D(), FileNewP3D(), FileNewContPlane(),
                          FileNewDefplane(), FileNewFlexPlaque(), aproposquendarill(), FileOpen(), FilePrintFt()})
        item->setEnabled(true);
}

// ---- Commands ----

bool Capp::_FileNew_Action() { return false; }
bool Capp::_FileNewB2D_Action() { NewDocument(TypeCode::Truss2D); return false; }
bool Capp::_FileNewB3D_Action() { NewDocument(TypeCode::Truss3D); return false; }
bool Capp::_FileNewP2D_Action() { NewDocument(TypeCode::Frame2D); return false; }
bool Capp::_FileNewP3D_Action() { NewDocument(TypeCode::Frame3D); return false; }
bool Capp::_FileNewContPlane_Action() { NewDocument(TypeCode::PlaneStress); return false; }
bool Capp::_FileNewDefplane_Action() { NewDocument(TypeCode::PlaneStrain); return false; }
bool Capp::_FileNewFlexPlaque_Action() { NewDocument(TypeCode::Plate); return false; }

bool Capp::_FileOpen_Action()
{
    const QString file = ChooseDocument ? ChooseDocument() : QString();
    if (!file.isEmpty())
        OpenDocumentFile(file);
    return false;
}

void Capp::Event_OpenDocument(const QString& file)
{
    if (!file.isEmpty())
        OpenDocumentFile(file);
}

bool Capp::_aproposquendarill_Action()
{
    SharedWindow<aproposelemfin>().Show();
    return false;
}

bool Capp::_FilePrintFt_Action()
{
    QPrinter printer;
    if (PageSetupSave)
        printer.setPageLayout(*PageSetupSave);
    if (PageSetupDialog && PageSetupDialog(printer))
        PageSetupSave = printer.pageLayout();
    return false;
}

// ---- Documents ----

void Capp::NewDocument(Int32 typePb)
{
    const ElemFinRef model = NewModel(typePb);
    if (!model) {
        Module1::MessageErreur(kUnforeseen);
        return;
    }
    model->iElemFin();
    ShowDocument(model, QString());
}

void Capp::OpenDocumentFile(const QString& file)
{
    // The document is read whole and checked before any window is made, so
    // a file that is refused leaves the application as it was. A device or
    // a pipe is no document, and is not even opened; a file too large for
    // one, or for the memory there is, is refused from its size, unread: its
    // bytes are held twice for a moment, as read and as the stream. The
    // reader judges the tables from the document's counts in turn.
    ElemFinRef model;
    const std::string uniteLg = Module1::PrefUniteLg, uniteF = Module1::PrefUniteF;
    // Memory can run out anywhere from the file's bytes to the model's
    // tables: the model half read goes with it, and the units it had taken.
    const bool read = WithinMemory(
        [&] {
            const auto most = static_cast<qint64>(std::min<std::uint64_t>(kMaxDocumentBytes, MemoryRoom(0) / 2));
            FileStart f = ReadWholeFile(file, most);
            if (f.status != FileStart::Read) {
                Module1::MessageErreur(f.status == FileStart::NotRegular ? kNotADocument : kDocumentUnreadable);
                return;
            }
            DocStream s(std::vector<std::uint8_t>(f.bytes.begin(), f.bytes.end()));
            f.bytes = QByteArray();
            model = NewModel(s.ReadInt32());
            if (!model) {
                Module1::MessageErreur(kUnforeseen);
                return;
            }
            model->iElemFin();
            if (!model->GetFrom(s))
                model = nullptr; // the reader has said why
        },
        kDocumentUnreadable);
    if (!read) {
        Module1::PrefUniteLg = uniteLg;
        Module1::PrefUniteF = uniteF;
        return;
    }
    if (model)
        ShowDocument(model, file);
}

QWidget* Capp::MakeMainWindow(const ElemFinRef& model, const QString& file)
{
    auto* w = new Fenetre1;
    w->setWindowTitle(file.isEmpty() ? QStringLiteral("Untitled") : ShownFileName(file));
    w->itsContents = model;
    w->myFile = file;
    w->MajWin();
    w->SetTab(model->cCORGu);
    // Plane stress documents ask for a narrow window; Qt holds it at the
    // window's minimum width.
    if (model->TypePb == TypeCode::PlaneStress)
        w->SetContentSize(300, w->ContentHeight());
    return w;
}

void Capp::ShowDocument(const ElemFinRef& model, const QString& file)
{
    if (!mainWindowMaker_)
        return;
    QWidget* w = mainWindowMaker_(model, file);
    // Filling the window may have marked the model modified.
    model->bModif = false;
    if (w)
        RegisterDocumentWindow(w);
}

void Capp::RegisterDocumentWindow(QWidget* w)
{
    if (!w || IsDocumentWindow(w))
        return;
    w->setAttribute(Qt::WA_DeleteOnClose);
    documents_.emplace_back(w);
    connect(w, &QObject::destroyed, this, [this](QObject* gone) {
        std::erase_if(documents_, [gone](const QPointer<QWidget>& p) { return !p || p.data() == gone; });
        UpdateMenuWindow();
    });
    UpdateMenuWindow();
}

bool Capp::IsDocumentWindow(const QObject* o) const
{
    return std::any_of(documents_.begin(), documents_.end(),
                       [o](const QPointer<QWidget>& p) { return p && p.data() == o; });
}

std::vector<QWidget*> Capp::DocumentWindows() const
{
    std::vector<QWidget*> out;
    for (const QPointer<QWidget>& p : documents_)
        if (p)
            out.push_back(p.data());
    return out;
}

QWidget* Capp::MenuWindow() const { return menuWindow_.data(); }

void Capp::UpdateMenuWindow()
{
    if (quitting_)
        return;
    const bool anyOpen = std::any_of(documents_.begin(), documents_.end(),
                                     [](const QPointer<QWidget>& p) { return p && p->isVisible(); });
    if (anyOpen) {
        if (menuWindow_)
            menuWindow_->hide();
        return;
    }
    if (!menuWindow_)
        menuWindow_ = new MenuOnlyWindow(*menu_);
    if (!menuWindow_->isVisible()) {
        menuWindow_->show();
        menuWindow_->raise();
        menuWindow_->activateWindow();
    }
}
