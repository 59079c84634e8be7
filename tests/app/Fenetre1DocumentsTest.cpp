// Documents in their main windows: New of each kind, Open, Save and Save
// As, and the question asked before a modified window closes.
#include "DocumentWindowFixture.h"

#include "app/SaveChanges.h"
#include "elements/ModelFactory.h"
#include "platform/FileNames.h"
#include "platform/Process.h"
#include "support/ChildProcess.h"
#include "support/FileSizeLimit.h"
#include "support/NonRegularFiles.h"
#include "widgets/SharedWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

TEST_F(DocumentWindow, NewMakesAWindowOnTheExampleOfEachKind)
{
    struct Kind {
        const char* item;
        Int32 type;
        bool beams, plates;
    };
    const std::vector<Kind> kinds = {
        {"FileNewB2D", 12, false, false},      {"FileNewB3D", 13, false, false},
        {"FileNewP2D", 22, true, false},       {"FileNewP3D", 23, true, false},
        {"FileNewContPlane", 31, false, true}, {"FileNewDefplane", 32, false, true},
        {"FileNewFlexPlaque", 41, false, true},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.item);
        Fenetre1* w = New(k.item);
        ASSERT_NE(w, nullptr);
        const ElemFin& m = *w->itsContents;
        EXPECT_EQ(m.TypePb, k.type);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Untitled"));
        EXPECT_TRUE(w->myFile.isEmpty());
        EXPECT_FALSE(m.bModif);
        EXPECT_FALSE(m.bCalcul);
        EXPECT_EQ(Grid(w)->Data, m.cCORGu);
        EXPECT_EQ(Field(w, "Titre").toStdString(), m.TitrePb);
        EXPECT_EQ(Field(w, "NbreNoeuds"), QString::number(m.NNTu));
        EXPECT_EQ(Field(w, "NbreElts"), QString::number(m.NELTu));
        EXPECT_EQ(C<QLineEdit>(w, "NbreFrepart")->isVisibleTo(w), k.beams);
        for (const char* b : {"ButDeplts", "ButContraintes", "ButReacts", "ButGraphResult", "ButDetails"})
            EXPECT_FALSE(On(w, b)) << b;
        EXPECT_TRUE(On(w, "ButCalcul"));
        EXPECT_FALSE(Enabled(w, "FileSave"));
        EXPECT_TRUE(Enabled(w, "FileSaveAs"));
        EXPECT_EQ(Enabled(w, "SaisieCaract"), k.plates);
        // Plane stress asks for a width of 300: the window stops at its minimum.
        EXPECT_EQ(w->ContentWidth(), k.type == 31 ? Fenetre1::kMinWidth : Fenetre1::kDesignWidth);
    }
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(DocumentWindow, ASavedDocumentOpensAsItWasSaved)
{
    Fenetre1* w = New("FileNewB2D");
    ASSERT_NE(w, nullptr);
    ElemFin& m = *w->itsContents;
    m.cCORGu->Put(2, 1, 450.25);
    m.Pesanteur = 1.0;
    m.bModif = true;
    EXPECT_TRUE(Enabled(w, "FileSave"));

    // Save without a file is Save As, which proposes the title.
    saveNames = {Path("truss.dat")};
    EXPECT_FALSE(Command(w, "FileSave"));
    EXPECT_EQ(proposals, std::vector<QString>{QStringLiteral("Untitled")});
    EXPECT_EQ(w->myFile, Path("truss.dat"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("truss.dat"));
    EXPECT_FALSE(m.bModif);
    EXPECT_FALSE(Enabled(w, "FileSave"));

    Fenetre1* again = Open(Path("truss.dat"));
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->itsContents, w->itsContents);
    EXPECT_EQ(Document(*again->itsContents), Document(m));
    EXPECT_EQ(again->windowTitle(), QStringLiteral("truss.dat"));
    EXPECT_EQ(again->myFile, Path("truss.dat"));
    EXPECT_FALSE(again->itsContents->bModif); // although the gravity box was set from it
    EXPECT_TRUE(C<QCheckBox>(again, "CBpoids")->isChecked());
    EXPECT_EQ(Grid(again)->Data, again->itsContents->cCORGu);

    // Later saves go to the file without asking; Save As asks again, in its folder.
    m.cCORGu->Put(3, 2, -7.5);
    m.bModif = true;
    EXPECT_FALSE(Command(w, "FileSave"));
    EXPECT_EQ(proposals.size(), 1u);
    EXPECT_EQ(Document(*Open(Path("truss.dat"))->itsContents), Document(m));
    saveNames = {Path("copy.dat")};
    EXPECT_FALSE(Command(w, "FileSaveAs"));
    ASSERT_EQ(proposals.size(), 2u);
    EXPECT_EQ(proposals[1], Path("truss.dat"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("copy.dat"));
    EXPECT_EQ(FileBytes(Path("copy.dat")), FileBytes(Path("truss.dat")));
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(DocumentWindow, EveryKindSavesAndOpensAgain)
{
    for (const char* item : {"FileNewB2D", "FileNewB3D", "FileNewP2D", "FileNewP3D", "FileNewContPlane",
                             "FileNewDefplane", "FileNewFlexPlaque"}) {
        SCOPED_TRACE(item);
        Fenetre1* w = New(item);
        ASSERT_NE(w, nullptr);
        const QString file = Path(item) + QStringLiteral(".dat");
        saveNames = {file};
        ASSERT_TRUE(w->EnregistreSous());
        Fenetre1* again = Open(file);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->itsContents->TypePb, w->itsContents->TypePb);
        EXPECT_EQ(Document(*again->itsContents), Document(*w->itsContents));
    }
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(DocumentWindow, ARefusedDocumentLeavesNoWindow)
{
    auto write = [this](const char* name, const QByteArray& bytes) {
        QFile f(Path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const struct {
        QString file;
        const char* message;
    } cases[] = {
        {write("unknown.dat", QByteArray("\0\0\0\x15\0\0\0\xfa", 8)), "Error unforeseen by the programmer."},
        {write("damaged.dat", QByteArray("\0\0\0\x0c\0\0\0\xfa\0\0", 10)),
         "This document is damaged or is not a document of this program."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ui.Clear();
        App().ChooseDocument = [&c] { return c.file; };
        App().RouteMenuItem("FileOpen");
        EXPECT_EQ(ui.log, (std::vector<std::string>{"beep", std::string("message:") + c.message}));
        EXPECT_TRUE(App().DocumentWindows().empty());
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_EQ(dynamic_cast<Fenetre1*>(top), nullptr);
    }
}

TEST_F(DocumentWindow, AFailedSaveKeepsTheDocumentModifiedAndTheOldFile)
{
    QFile plain(Path("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly)); // a file, so no folder can be made under it
    plain.close();
    Fenetre1* w = New("FileNewB2D");
    ASSERT_NE(w, nullptr);
    ElemFin& m = *w->itsContents;
    m.bModif = true;

    // Save As into a place that cannot hold a file, then a cancelled Save As.
    saveNames = {Path("plain/truss.dat"), QString()};
    EXPECT_FALSE(w->EnregistreSous());
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"The document could not be saved."});
    EXPECT_FALSE(w->EnregistreSous());
    EXPECT_EQ(ui.Messages().size(), 1u); // a cancel says nothing
    EXPECT_TRUE(m.bModif);
    EXPECT_TRUE(w->myFile.isEmpty());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Untitled"));

    // A document that cannot be written whole (a title beyond 255 bytes)
    // leaves the file it would replace as it was.
    saveNames = {Path("truss.dat")};
    ASSERT_TRUE(w->EnregistreSous());
    const QByteArray old = FileBytes(Path("truss.dat"));
    m.cCORGu->TitreCol[1] = std::string(300, 'x');
    m.bModif = true;
    ui.Clear();
    EXPECT_FALSE(w->Enregistre());
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"The document could not be saved."});
    EXPECT_TRUE(m.bModif);
    EXPECT_EQ(FileBytes(Path("truss.dat")), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2u); // no temporary file left
}

// Every name the file system holds opens from the command line, as File >
// Open opens it, and saves under that very name: long names (the save's
// temporary file must fit beside them) and bytes that are not UTF-8, which
// the title shows as U+FFFD. Named from the document's folder, as a user
// there would.
TEST_F(DocumentWindow, EveryNameOpensFromTheCommandLineAndSavesUnderIt)
{
    const struct {
        QByteArray name;
        QString title;
    } cases[] = {
        {QByteArray(246, 'a') + ".dat", QString(246, u'a') + QStringLiteral(".dat")},
        {QByteArray(251, 'b') + ".dat", QString(251, u'b') + QStringLiteral(".dat")},
        {"caf\xe9.dat", QStringLiteral(u"caf\uFFFD.dat")},
    };
    const std::filesystem::path folder = QFile::encodeName(dir.path()).toStdString();
    const auto bytesOf = [&folder](const QByteArray& name) {
        std::ifstream in(folder / name.toStdString(), std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    };
    // Qt's removal of the folder cannot name what is left in it.
    struct InFolder {
        const std::filesystem::path& folder;
        const QString before = QDir::currentPath();
        ~InFolder()
        {
            QDir::setCurrent(before);
            for (const auto& e : std::filesystem::directory_iterator(folder))
                std::filesystem::remove_all(e.path());
        }
    } inFolder{folder};
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.size());
        const ElemFinRef example = NewModel(12);
        example->iElemFin();
        const std::vector<std::uint8_t> opened = Document(*example);
        std::ofstream(folder / c.name.toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(opened.data()), static_cast<std::streamsize>(opened.size()));

        const size_t before = App().DocumentWindows().size();
        App().Start({CommandLineFileName(c.name.constData())});
        Fenetre1* w = Made(before);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), c.title);
        EXPECT_EQ(Document(*w->itsContents), opened);

        w->itsContents->cCORGu->Put(2, 2, 1234.5);
        w->itsContents->bModif = true;
        EXPECT_TRUE(w->Enregistre());
        EXPECT_NE(Document(*w->itsContents), opened);
        EXPECT_EQ(bytesOf(c.name), Document(*w->itsContents));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
        delete w;
        std::filesystem::remove(folder / c.name.toStdString());
    }
    EXPECT_TRUE(ui.log.empty());
}

// A document that has grown past the room left on the disk: the save says
// so, the file keeps the smaller old document and the changes stay unsaved.
TEST_F(DocumentWindow, ASaveThatRunsOutOfSpaceKeepsTheOldFile)
{
    Fenetre1* w = New("FileNewB2D");
    ASSERT_NE(w, nullptr);
    ElemFin& m = *w->itsContents;
    saveNames = {Path("truss.dat")};
    ASSERT_TRUE(w->EnregistreSous());
    const QByteArray old = FileBytes(Path("truss.dat"));

    const Int32 nodes = 400;  // some 6 kB more: still below the file's write buffer
    m.cCORGu->iArray(nodes, 2);
    m.NNTu = nodes;
    m.bModif = true;
    const std::vector<std::uint8_t> grown = Document(m);
    ASSERT_GT(grown.size(), std::size_t(old.size()) + 4096);
    ASSERT_LT(grown.size(), 16384u);
    ui.Clear();
    {
        FileSizeLimit limit(old.size() + 1024);
        EXPECT_FALSE(w->Enregistre());
    }
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"The document could not be saved."});
    EXPECT_TRUE(m.bModif);
    EXPECT_EQ(FileBytes(Path("truss.dat")), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("truss.dat")});

    // With room again the same save goes through.
    EXPECT_TRUE(w->Enregistre());
    EXPECT_FALSE(m.bModif);
    EXPECT_EQ(FileBytes(Path("truss.dat")), QByteArray(reinterpret_cast<const char*>(grown.data()),
                                                       static_cast<qsizetype>(grown.size())));
}

// Under a file-size limit (ulimit -f, a quota) the save fails and says so,
// and the program goes on. The child starts as a new process does, with the
// signal's default action (which ends the process), then prepares itself as
// the program's main() does.
TEST_F(DocumentWindow, ASaveUnderAFileSizeLimitFailsAndTheProgramGoesOn)
{
    Fenetre1* w = New("FileNewB2D");
    ASSERT_NE(w, nullptr);
    saveNames = {Path("truss.dat")};
    ASSERT_TRUE(w->EnregistreSous());
    const QByteArray old = FileBytes(Path("truss.dat"));
    ElemFin& m = *w->itsContents;
    m.cCORGu->Put(2, 1, 450.25);
    m.bModif = true;
    ui.Clear();
    const auto save = [&] {
        std::signal(SIGXFSZ, SIG_DFL);
        PrepareProcess();
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = static_cast<rlim_t>(old.size() / 2);
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool saved = w->Enregistre();
        const bool told = ui.Messages() == std::vector<std::string>{"The document could not be saved."};
        return !saved && told && m.bModif && FileBytes(Path("truss.dat")) == old ? 0 : 1;
    };
    EXPECT_EQ(RunInChild(save, 60), "exit 0");
}

// Memory that runs out while a large document is written is a failed save,
// by the Save command as by the question asked before its window closes:
// the old file stays, the changes stay unsaved and the window open. Each
// save runs in a child allowed 2 MB more than the last, until the document
// (5 MB) is saved; the children of a fresh process, which holds no room
// that earlier tests left (free heap, the heaps of their threads).
TEST_F(DocumentWindow, ASaveThatRunsOutOfMemoryKeepsTheOldFile)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer ends the process where memory runs out: there is no std::bad_alloc to answer";
#endif
    if (RanAloneInAFreshProcess(300))
        return;
    Fenetre1* w = New("FileNewB3D");
    ASSERT_NE(w, nullptr);
    const QString file = Path("lattice.dat");
    saveNames = {file};
    ASSERT_TRUE(w->EnregistreSous());
    const QByteArray old = FileBytes(file);
    ElemFin& m = *w->itsContents;
    m.cCORGu->iArray(50000, 3);
    m.NNTu = 50000;
    m.cCONECu->iArray(100000, 5);
    m.NELTu = 100000;
    m.bModif = true;
    const auto size = static_cast<qint64>(Document(m).size());
    for (const bool closing : {false, true}) {
        QFile back(file); // the old file back, which the last child of a sweep replaced
        ASSERT_TRUE(back.open(QIODevice::WriteOnly) && back.write(old) == old.size());
        back.close();
        answers = {QStringLiteral("Save")}; // made here: the children have no memory to spare for it
        const auto save = [&] {
            ui.Clear();
            const bool done = closing ? w->close() : w->Enregistre();
            const qint64 now = QFileInfo(file).size();
            if (!done && ui.Messages() == std::vector<std::string>{"The document could not be saved."} &&
                now == old.size() && FileBytes(file) == old && m.bModif && w->isVisible())
                return kRefusedForMemory;
            if (done && ui.Messages().empty() && now == size && !m.bModif)
                return kDoneWithMemory;
            return 1;
        };
        const MemorySweep sweep = SweepMemory(save, rlim_t(2) << 20, rlim_t(128) << 20);
        EXPECT_EQ(sweep.odd, "") << (closing ? "closing" : "Save");
        EXPECT_TRUE(sweep.refused);
        EXPECT_TRUE(sweep.done);
    }
}

// A save goes through a link to the document it leads to, and the link stays
// a link; a pipe in the document's place, or a link to one, is left as it is
// and the save fails.
TEST_F(DocumentWindow, ASaveReplacesOnlyARegularFileThroughALink)
{
    using namespace nonregular;
    Fenetre1* w = New("FileNewB2D");
    ASSERT_NE(w, nullptr);
    saveNames = {Path("truss.dat")};
    ASSERT_TRUE(w->EnregistreSous());
    ASSERT_TRUE(MakeLink("truss.dat", Path("link.dat").toStdString()));
    Fenetre1* viaLink = Open(Path("link.dat"));
    ASSERT_NE(viaLink, nullptr);
    ElemFin& m = *viaLink->itsContents;
    m.cCORGu->Put(2, 1, 450.25);
    m.bModif = true;
    EXPECT_TRUE(viaLink->Enregistre());
    EXPECT_TRUE(IsLink(Path("link.dat").toStdString()));
    EXPECT_EQ(Document(*Open(Path("truss.dat"))->itsContents), Document(m));

    ASSERT_TRUE(MakePipe(Path("pipe.dat").toStdString()));
    ASSERT_TRUE(MakeLink("pipe.dat", Path("to-pipe.dat").toStdString()));
    for (const char* name : {"pipe.dat", "to-pipe.dat"}) {
        SCOPED_TRACE(name);
        ui.Clear();
        m.bModif = true;
        saveNames = {Path(name)};
        EXPECT_FALSE(viaLink->EnregistreSous());
        EXPECT_EQ(ui.Messages(), std::vector<std::string>{"The document could not be saved."});
        EXPECT_TRUE(m.bModif);
        EXPECT_EQ(viaLink->myFile, Path("link.dat"));
        EXPECT_TRUE(IsPipe(Path("pipe.dat").toStdString()));
    }
}

// As root, a save through a link to a device would turn it into a plain file.
TEST_F(DocumentWindow, ASaveThroughALinkToADeviceChangesNothing)
{
    using namespace nonregular;
    const std::string node = Path("null").toStdString();
    if (const std::string why = MakeDeviceNode(node, kNull); !why.empty())
        GTEST_SKIP() << why;
    ASSERT_TRUE(MakeLink("null", Path("null.dat").toStdString()));
    Fenetre1* w = New("FileNewB2D");
    ASSERT_NE(w, nullptr);
    w->itsContents->bModif = true;
    saveNames = {Path("null.dat")};
    EXPECT_FALSE(w->EnregistreSous());
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"The document could not be saved."});
    EXPECT_TRUE(w->itsContents->bModif);
    EXPECT_TRUE(w->myFile.isEmpty());
    EXPECT_TRUE(IsDeviceNode(node, kNull));
    EXPECT_TRUE(IsLink(Path("null.dat").toStdString()));
}

TEST_F(DocumentWindow, TheClosePromptSavesKeepsOrDropsTheChanges)
{
    QFile plain(Path("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    struct Case {
        const char* what;
        bool modified;
        bool hasFile;
        QString answer;
        QString saveName; // the save dialog's answer; empty: cancelled
        bool closes;
        bool written;
        size_t messages;
    };
    const std::vector<Case> cases = {
        {"not modified", false, true, QString(), QString(), true, false, 0},
        {"cancel", true, true, "Cancel", QString(), false, false, 0},
        {"no save", true, true, "NoSave", QString(), true, false, 0},
        {"save to its file", true, true, "Save", QString(), true, true, 0},
        {"save, a name chosen", true, false, "Save", Path("new.dat"), true, true, 0},
        {"save, name dialog cancelled", true, false, "Save", QString(), false, false, 0},
        {"save, the write fails", true, false, "Save", Path("plain/new.dat"), false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(Path("doc.dat"));
        QFile::remove(Path("new.dat"));
        ui.Clear();
        prompts = 0;
        Fenetre1* w = New("FileNewB2D");
        ASSERT_NE(w, nullptr);
        if (c.hasFile)
            w->myFile = Path("doc.dat");
        w->itsContents->bModif = c.modified;
        answers = {c.answer};
        saveNames = {c.saveName};
        w->setGeometry(QRect(QPoint(123, 45), w->size()));
        Module1::PrefWindowLeft = 0;
        QPointer<Fenetre1> alive(w);

        EXPECT_FALSE(Command(w, "FileClose"));
        FlushDeletes();
        EXPECT_EQ(prompts, c.modified ? 1 : 0);
        EXPECT_EQ(alive.isNull(), c.closes);
        EXPECT_EQ(Module1::PrefWindowLeft, 123); // remembered on every attempt
        const QString file = c.hasFile ? Path("doc.dat") : c.saveName;
        EXPECT_EQ(QFile::exists(file), c.written);
        EXPECT_EQ(ui.Messages().size(), c.messages);
        if (alive) {
            EXPECT_TRUE(alive->itsContents->bModif);
            EXPECT_TRUE(alive->isVisible());
            delete alive.data();
        }
    }
}

TEST_F(DocumentWindow, QuitAsksEveryModifiedWindowAndStopsAtACancel)
{
    Fenetre1* first = New("FileNewB2D");
    Fenetre1* second = New("FileNewB3D");
    Fenetre1* clean = New("FileNewP2D");
    ASSERT_TRUE(first && second && clean);
    first->itsContents->bModif = true;
    second->itsContents->bModif = true;
    QPointer<Fenetre1> a(first), b(second), c(clean);

    answers = {"Cancel", "Cancel"};
    EXPECT_FALSE(App().Quit());
    FlushDeletes();
    EXPECT_EQ(prompts, 1); // the quit stops at the first refusal
    EXPECT_TRUE(a && b);
    EXPECT_FALSE(QFile::exists(App().PrefsPath));

    prompts = 0;
    answers = {"NoSave", "NoSave"};
    EXPECT_TRUE(App().Quit());
    FlushDeletes();
    EXPECT_TRUE(!a && !b && !c);
    EXPECT_EQ(prompts, 2);
    EXPECT_TRUE(QFile::exists(App().PrefsPath));
}

// Quitting asks about each modified document in turn, each over its own
// window brought to the front: the user sees which document the answer
// saves, not the window that was in front when the quit began.
TEST_F(DocumentWindow, QuitAsksEachDocumentOverItsWindowInFront)
{
    Fenetre1* bars = New("FileNewB2D");
    Fenetre1* beams = New("FileNewP2D");
    ASSERT_TRUE(bars && beams);
    for (Fenetre1* w : {bars, beams}) {
        w->itsContents->bModif = true;
        w->activateWindow();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), w);
    }
    // Each prompt's window, and the window in front once the prompt's own
    // event loop has run.
    std::vector<std::pair<QWidget*, QWidget*>> asked;
    App().AskSaveChanges = [&asked](QWidget* over) {
        QApplication::processEvents();
        asked.emplace_back(over, QApplication::activeWindow());
        return QStringLiteral("NoSave");
    };
    EXPECT_TRUE(App().Quit());
    FlushDeletes();
    ASSERT_EQ(asked.size(), 2u);
    for (const auto& [over, front] : asked)
        EXPECT_EQ(front, over);
    EXPECT_NE(asked[0].first, asked[1].first);
}

TEST_F(DocumentWindow, TheSavePromptAnswersByItsButtonsAndKeys)
{
    Fenetre1* over = New("FileNewB2D");
    ASSERT_NE(over, nullptr);
    SaveChanges& dialog = SharedWindow<SaveChanges>();
    EXPECT_EQ(dialog.size(), QSize(341, 110));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("StaticEnregitrer"))->text(),
              QStringLiteral("Save modifications before closing ?"));
    auto button = [&dialog](const char* name) { return dialog.findChild<QPushButton*>(QString::fromLatin1(name)); };
    EXPECT_EQ(button("PushNoSave")->text(), QStringLiteral("No save"));
    EXPECT_EQ(button("PushAnnuler")->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(button("PushEnregistrer")->text(), QStringLiteral("Save"));

    struct Case {
        const char* what;
        std::function<void()> act;
        const char* answer;
    };
    const std::vector<Case> cases = {
        {"Save", [&] { button("PushEnregistrer")->click(); }, "Save"},
        {"Cancel", [&] { button("PushAnnuler")->click(); }, "Cancel"},
        {"No save", [&] { button("PushNoSave")->click(); }, "NoSave"},
        {"Return on another button",
         [&] {
             button("PushNoSave")->setFocus();
             QTest::keyClick(button("PushNoSave"), Qt::Key_Return);
         },
         "Save"},
        {"Escape", [&] { QTest::keyClick(&dialog, Qt::Key_Escape); }, "Cancel"},
        {"closed by the window system", [&] { dialog.close(); }, "Cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool shownBlank = false, shownOver = false;
        QTimer::singleShot(0, &dialog, [&] {
            // Each showing starts without an answer, a dialog over the window.
            shownBlank = dialog.isVisible() && dialog.ButtonPressed.isEmpty();
            shownOver = dialog.parentWidget() == over && dialog.isWindow() &&
                        QApplication::activeModalWidget() == &dialog;
            c.act();
        });
        // The application's own prompt: the shared dialog, shown modally.
        EXPECT_EQ(savedAsk_(over), QString::fromLatin1(c.answer));
        EXPECT_TRUE(shownBlank);
        EXPECT_TRUE(shownOver);
        EXPECT_EQ(dialog.parentWidget(), nullptr); // the window may close now
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(&SharedWindow<SaveChanges>(), &dialog);
    }
}
