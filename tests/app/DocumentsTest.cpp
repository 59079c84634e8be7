#include "AppFixture.h"

#include "app/Capp.h"
#include "elements/ModelFactory.h"
#include "app/Prefs.h"
#include "core/Codes.h"
#include "core/DocStream.h"
#include "core/Module1.h"
#include "support/ChildProcess.h"
#include "support/MachineMemoryAs.h"
#include "support/RecordingUi.h"
#include "support/NonRegularFiles.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kNotADocument = "This document is damaged or is not a document of this program.";
const std::string kUnreadable = "This document cannot be read.";

struct Made {
    ElemFinRef model;
    QString file;
    Int32 windowWidth; // the remembered width when the window was made
};

class Documents : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        savedPrefs_ = Prefs::Current();
        savedPath_ = App().PrefsPath;
        savedChoose_ = App().ChooseDocument;
        App().PrefsPath = Path("Quendarill prefs");
        App().SetMainWindowMaker([this](const ElemFinRef& model, const QString& file) -> QWidget* {
            made_.push_back({model, file, Module1::PrefWindowWidth});
            // Filling a window marks its model modified; the application clears it.
            model->bModif = true;
            auto* w = new CommandWindow;
            w->show();
            windows_.emplace_back(w);
            return w;
        });
        App().UpdateMenuWindow();
    }

    void TearDown() override
    {
        App().SetMainWindowMaker(&Capp::MakeMainWindow);
        for (QPointer<CommandWindow>& w : windows_)
            delete w.data();
        FlushDeletes();
        App().PrefsPath = savedPath_;
        App().ChooseDocument = savedChoose_;
        Prefs::Apply(savedPrefs_);
        App().UpdateMenuWindow();
    }

    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    QString WriteFile(const char* name, const QByteArray& bytes)
    {
        QFile f(Path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    // A document of a model of that kind with its example data.
    QString WriteDocument(const char* name, Int32 typePb)
    {
        const ElemFinRef m = NewModel(typePb);
        m->iElemFin();
        DocStream s;
        EXPECT_TRUE(m->PutTo(s));
        const auto& b = s.Bytes();
        return WriteFile(name, QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size())));
    }

    bool MenuWindowShown() const { return App().MenuWindow() && App().MenuWindow()->isVisible(); }

    // File > Open, the system's open-document event and the command line.
    std::vector<std::pair<std::string, std::function<void()>>> WaysToOpen(const QString& file)
    {
        return {{"File > Open",
                 [file] {
                     App().ChooseDocument = [file] { return file; };
                     App().RouteMenuItem("FileOpen");
                 }},
                {"the open-document event", [file] { App().Event_OpenDocument(file); }},
                {"the command line", [file] { App().Start({file}); }}};
    }

    // A document open beside the one a test opens, with a change not saved.
    void OpenEditedDocument()
    {
        App().RouteMenuItem("FileNewB2D");
        ASSERT_EQ(made_.size(), 1u);
        made_[0].model->cCORGu->Put(1, 1, 1234.5);
        made_[0].model->bModif = true;
    }

    // The document of OpenEditedDocument, if any, as it was left, in its window.
    bool EditedDocumentUnchanged() const
    {
        return made_.empty() || (made_[0].model->cCORGu->Get(1, 1) == 1234.5 && made_[0].model->bModif &&
                                 windows_[0] && windows_[0]->isVisible());
    }

    // How a child process that opens a file ends: "exit 0" when it was told
    // the message and no window was made. Should the open block or take all
    // memory, the child ends, not the test program.
    std::string RefusedInChild(const std::function<void()>& open, rlim_t moreMemory = 0,
                               const std::string& message = kNotADocument)
    {
        const auto child = [&] {
            RecordingUi ui;
            const std::size_t before = made_.size();
            open();
            const bool told = ui.log == std::vector<std::string>{"beep", "message:" + message};
            return told && made_.size() == before && EditedDocumentUnchanged() ? 0 : 1;
        };
        return RunInChild(child, 20, moreMemory);
    }

    // A Bars 3D document of that many nodes and bars (24 and 40 bytes each),
    // its lengths in cm, written by a child process: the test program holds
    // none of the memory it took.
    QString WriteLargeTruss(const char* name, Int32 nodes, Int32 bars)
    {
        const QString file = Path(name);
        const auto write = [&] {
            const ElemFinRef m = NewModel(TypeCode::Truss3D);
            m->iElemFin();
            m->cCORGu->iArray(nodes, 3);
            for (Int32 n = 1; n <= nodes; ++n)
                m->cCORGu->Put(n, 1, 1000.0 * n);
            m->cCONECu->iArray(bars, 5);
            for (Int32 e = 1; e <= bars; ++e)
                for (const auto& [column, value] :
                     {std::pair{1, 1 + e % nodes}, {2, 1 + (e + 1) % nodes}, {3, 210000}, {4, 500}})
                    m->cCONECu->Put(e, column, value);
            m->NNTu = nodes;
            m->NELTu = bars;
            Module1::PrefUniteLg = "cm";
            DocStream s;
            if (!m->PutTo(s))
                return 1;
            QFile f(file);
            const auto size = static_cast<qint64>(s.Bytes().size());
            return f.open(QIODevice::WriteOnly) && f.write(reinterpret_cast<const char*>(s.Bytes().data()), size) == size ? 0 : 1;
        };
        EXPECT_EQ(RunInChild(write, 60), "exit 0");
        return file;
    }

    RecordingUi ui_; // no test here may stop on a modal message box
    QTemporaryDir dir_;
    std::vector<Made> made_;
    std::vector<QPointer<CommandWindow>> windows_;
    Prefs::Values savedPrefs_;
    QString savedPath_;
    std::function<QString()> savedChoose_;
};

} // namespace

TEST_F(Documents, EachNewCommandMakesAModelOfItsKindWithItsExampleData)
{
    const std::vector<std::pair<const char*, Int32>> kinds = {
        {"FileNewB2D", 12},       {"FileNewB3D", 13},      {"FileNewP2D", 22},        {"FileNewP3D", 23},
        {"FileNewContPlane", 31}, {"FileNewDefplane", 32}, {"FileNewFlexPlaque", 41},
    };
    for (const auto& [item, type] : kinds) {
        SCOPED_TRACE(item);
        made_.clear();
        App().RouteMenuItem(item);
        ASSERT_EQ(made_.size(), 1u);
        EXPECT_EQ(made_[0].model->TypePb, type);
        EXPECT_GT(made_[0].model->NNTu, 0);
        EXPECT_FALSE(made_[0].model->bModif);
        EXPECT_FALSE(made_[0].model->bCalcul);
        EXPECT_TRUE(made_[0].file.isEmpty());
    }
    made_.clear();
    App().RouteMenuItem("FileNew");
    EXPECT_TRUE(made_.empty());
}

TEST_F(Documents, TheMenuWindowStandsInWhileNoDocumentWindowIsOpen)
{
    EXPECT_TRUE(MenuWindowShown());
    App().RouteMenuItem("FileNewB2D");
    App().RouteMenuItem("FileNewP2D");
    ASSERT_EQ(App().DocumentWindows().size(), 2u);
    EXPECT_FALSE(MenuWindowShown());

    windows_[0]->close();
    EXPECT_FALSE(MenuWindowShown());
    windows_[1]->close();
    EXPECT_TRUE(MenuWindowShown());
    FlushDeletes();
    EXPECT_TRUE(App().DocumentWindows().empty());
    EXPECT_TRUE(windows_[0].isNull()); // a closed document window is gone
}

TEST_F(Documents, OpenReadsTheChosenDocumentIntoANewWindow)
{
    Module1::PrefUniteLg = "cm";
    const QString file = WriteDocument("truss.dat", 13);
    Module1::PrefUniteLg = "mm";

    App().ChooseDocument = [] { return QString(); };
    App().RouteMenuItem("FileOpen");
    EXPECT_TRUE(made_.empty()); // cancelled

    App().ChooseDocument = [file] { return file; };
    App().RouteMenuItem("FileOpen");
    ASSERT_EQ(made_.size(), 1u);
    EXPECT_EQ(made_[0].model->TypePb, 13);
    EXPECT_EQ(made_[0].file, file);
    EXPECT_FALSE(made_[0].model->bModif);
    EXPECT_EQ(Module1::PrefUniteLg, "cm"); // the document's units

    // The system's open-document event opens it the same way.
    App().Event_OpenDocument(file);
    App().Event_OpenDocument(QString());
    ASSERT_EQ(made_.size(), 2u);
    EXPECT_EQ(made_[1].file, file);
    EXPECT_NE(made_[1].model, made_[0].model);
}

TEST_F(Documents, ARefusedFileOpensNoWindow)
{
    QByteArray truncated;
    truncated.append("\0\0\0\x0c\0\0\0\xfa", 8);
    struct Case {
        const char* what;
        QString file;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"unknown type code", WriteFile("a.dat", QByteArray("\0\0\0\x63", 4)), "Error unforeseen by the programmer."},
        {"empty file", WriteFile("b.dat", QByteArray()), "Error unforeseen by the programmer."},
        {"cut short", WriteFile("c.dat", truncated), "This document is damaged or is not a document of this program."},
        {"no such file", Path("none.dat"), "This document cannot be read."},
        {"a folder", dir_.path(), "This document is damaged or is not a document of this program."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingUi ui;
        App().ChooseDocument = [&c] { return c.file; };
        App().RouteMenuItem("FileOpen");
        EXPECT_EQ(ui.log, (std::vector<std::string>{"beep", "message:" + c.message}));
        EXPECT_TRUE(made_.empty());
        EXPECT_TRUE(MenuWindowShown());
    }
}

TEST_F(Documents, CommandLineDocumentsOpenAfterThePreferencesAreRead)
{
    const QString doc = WriteDocument("frame.dat", 22);
    WriteFile("Quendarill prefs", "20\n50\n418\n600\n80\n50\n380\n459\nN\nmm\n8\n3\n");
    App().Start({doc, Path("missing.dat")});
    ASSERT_EQ(made_.size(), 1u);
    EXPECT_EQ(made_[0].model->TypePb, 22);
    EXPECT_EQ(made_[0].windowWidth, 600);
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"This document cannot be read."});
    EXPECT_FALSE(MenuWindowShown());

    windows_[0]->close();
    made_.clear();
    App().Start({});
    EXPECT_TRUE(made_.empty());
    EXPECT_TRUE(MenuWindowShown());
}

TEST_F(Documents, QuitClosesEveryWindowThenWritesThePreferences)
{
    App().RouteMenuItem("FileNewB2D");
    App().RouteMenuItem("FileNewB3D");
    ASSERT_EQ(windows_.size(), 2u);
    Module1::PrefWindowLeft = 77;

    windows_[1]->refuseClose = true;
    EXPECT_FALSE(App().Quit());
    EXPECT_TRUE(windows_[1]->isVisible());
    EXPECT_FALSE(QFile::exists(App().PrefsPath));
    EXPECT_FALSE(MenuWindowShown());

    windows_[1]->refuseClose = false;
    EXPECT_TRUE(App().Quit());
    FlushDeletes();
    EXPECT_TRUE(App().DocumentWindows().empty());
    EXPECT_FALSE(MenuWindowShown()); // not even for a moment as the program ends
    QFile prefs(App().PrefsPath);
    ASSERT_TRUE(prefs.open(QIODevice::ReadOnly));
    EXPECT_EQ(prefs.readAll().split('\n').value(0), QByteArray("77"));
}

TEST_F(Documents, ClosingTheMenuWindowIsTheQuitCommand)
{
    ASSERT_TRUE(MenuWindowShown());
    App().MenuWindow()->close();
    EXPECT_FALSE(MenuWindowShown());
    EXPECT_TRUE(QFile::exists(App().PrefsPath));

    QFile::remove(App().PrefsPath);
    App().UpdateMenuWindow();
    App().RouteMenuItem("FileQuit");
    EXPECT_TRUE(QFile::exists(App().PrefsPath));
}

// A pipe opened as a document would block the open for ever, with no window.
TEST_F(Documents, APipeIsNoDocumentAndNothingWaitsForIt)
{
    using namespace nonregular;
    ASSERT_TRUE(MakePipe(Path("pipe.dat").toStdString()));
    ASSERT_TRUE(MakeLink("pipe.dat", Path("link.dat").toStdString()));
    for (const char* name : {"pipe.dat", "link.dat"})
        for (const auto& [way, open] : WaysToOpen(Path(name))) {
            SCOPED_TRACE(std::string(name) + " by " + way);
            EXPECT_EQ(RefusedInChild(open), "exit 0");
        }
    EXPECT_TRUE(IsPipe(Path("pipe.dat").toStdString()));
}

// A copy of /dev/zero's node claims no bytes and never ends: read, it takes
// all the memory there is. The child may take little more than it holds.
TEST_F(Documents, ADeviceIsNoDocumentAndIsNotRead)
{
    using namespace nonregular;
    if (const std::string why = MakeDeviceNode(Path("zero.dat").toStdString(), kZero); !why.empty())
        GTEST_SKIP() << why;
    for (const auto& [way, open] : WaysToOpen(Path("zero.dat"))) {
        SCOPED_TRACE(way);
        EXPECT_EQ(RefusedInChild(open, 512 << 20), "exit 0");
    }
}

// A pipe in place of the preferences file reads as no file, at start-up, and
// the quit leaves it as it is.
TEST_F(Documents, APipeInPlaceOfThePreferencesIsNoFile)
{
    using namespace nonregular;
    ASSERT_TRUE(MakePipe(App().PrefsPath.toStdString()));
    const auto startAndQuit = [this] {
        RecordingUi ui;
        Prefs::Apply(Prefs::Values{});
        App().Start({});
        Prefs::Values defaults = Prefs::Defaults();
        Prefs::Correct(defaults, Prefs::ScreenAreas());
        const bool started = Prefs::Current() == defaults && MenuWindowShown();
        return started && App().Quit() && ui.log.empty() ? 0 : 1;
    };
    EXPECT_EQ(RunInChild(startAndQuit, 20), "exit 0");
    EXPECT_TRUE(IsPipe(App().PrefsPath.toStdString()));
}

// Memory that runs out anywhere on the way from the file to the model (its
// bytes, the stream, the tables read, the model filled) refuses the
// document as one that cannot be read, and leaves the program, its units
// and the document open beside it as they were. Each open runs in a child
// allowed 2 MB more than the last, until the document (5 MB) opens.
TEST_F(Documents, MemoryThatRunsOutWhileReadingRefusesOnlyThatDocument)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer ends the process where memory runs out: there is no std::bad_alloc to answer";
#endif
    constexpr Int32 kNodes = 50000, kBars = 100000;
    const QString big = WriteLargeTruss("big.dat", kNodes, kBars);
    OpenEditedDocument();
    Module1::PrefUniteLg = "mm";
    const auto open = [&] {
        RecordingUi ui;
        App().Event_OpenDocument(big);
        if (!EditedDocumentUnchanged())
            return 1;
        if (ui.log == std::vector<std::string>{"beep", "message:" + kUnreadable} && made_.size() == 1 &&
            Module1::PrefUniteLg == "mm")
            return kRefusedForMemory;
        if (ui.log.empty() && made_.size() == 2 && made_[1].model->NNTu == kNodes && made_[1].model->NELTu == kBars &&
            made_[1].model->cCONECu->NbLignes == kBars && Module1::PrefUniteLg == "cm")
            return kDoneWithMemory;
        return 2;
    };
    const MemorySweep sweep = SweepMemory(open, rlim_t(2) << 20, rlim_t(128) << 20);
    EXPECT_EQ(sweep.odd, "");
    EXPECT_TRUE(sweep.refused);
    EXPECT_TRUE(sweep.done);
}

// Under a cgroup's limit an allocation does not fail: the kernel ends the
// process. So a document that cannot fit in the memory there is is refused
// before it is held: from the file's size (its bytes are held twice as they
// become the stream), then from the counts of its header (its tables, each
// held twice as it is read). Refused, nothing of it is kept and the document
// open beside it stays as it was; with room enough it opens.
TEST_F(Documents, ADocumentLargerThanTheRoomIsRefusedBeforeItIsHeld)
{
    constexpr Int32 kNodes = 50000, kBars = 100000;  // 5.2 MB of cells
    const QString big = WriteLargeTruss("big.dat", kNodes, kBars);
    OpenEditedDocument();
    const struct {
        const char* what;
        std::uint64_t megabytes;
        bool opens;
    } cases[] = {
        {"room for less than its bytes twice", 8, false},
        {"room for its bytes, not its tables", 12, false},
        {"room for its tables", 32, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Module1::PrefUniteLg = "mm";
        RecordingUi ui;
        const MachineMemoryAs room(c.megabytes << 20);
        App().Event_OpenDocument(big);
        EXPECT_TRUE(EditedDocumentUnchanged());
        if (!c.opens) {
            EXPECT_EQ(ui.log, (std::vector<std::string>{"beep", "message:" + kUnreadable}));
            EXPECT_EQ(made_.size(), 1u);
            EXPECT_EQ(Module1::PrefUniteLg, "mm");
        } else {
            EXPECT_TRUE(ui.log.empty());
            ASSERT_EQ(made_.size(), 2u);
            EXPECT_EQ(made_[1].model->NELTu, kBars);
            EXPECT_EQ(made_[1].model->cCONECu->NbLignes, kBars);
            EXPECT_EQ(Module1::PrefUniteLg, "cm");
        }
    }
}

// A file too large for a document is refused from its size, unread: a
// child allowed 64 MB more than it holds refuses a file of 300 MB (sparse)
// that it could not even have held, by every way of opening.
TEST_F(Documents, AFileTooLargeForADocumentIsRefusedUnread)
{
    {
        QFile f(Path("huge.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(300000000));
    }
    OpenEditedDocument();
    for (const auto& [way, open] : WaysToOpen(Path("huge.dat"))) {
        SCOPED_TRACE(way);
        EXPECT_EQ(RefusedInChild(open, rlim_t(64) << 20, kUnreadable), "exit 0");
    }
}
