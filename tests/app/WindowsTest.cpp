/*
 * Tests of the application's shared windows and print settings: the page setup kept between runs
 * of the print-setup command, the about and progress windows made once and reused, bitmaps loaded
 * and cached by name, and the window-manager flags of dialogs. ProgressOnlyUi stands in as the
 * interface for one test, logging beeps and messages in call order and noting whether the progress
 * window was up at each message. ForgetSharedWindow deletes a shared window so that a test can
 * watch it being made. Tests that replace an App hook or the pictures folder put the previous one
 * back before they end.
 */
#include "AppFixture.h"

#include "app/AboutWindow.h"
#include "app/AppUi.h"
#include "app/Capp.h"
#include "app/FenetreInfo.h"
#include "app/SaveChanges.h"
#include "elements/ModelFactory.h"
#include "platform/Canvas.h"
#include "platform/QtUi.h"
#include "support/MachineMemoryAs.h"
#include "widgets/Pictures.h"
#include "widgets/SharedWindow.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// The application's interface with the progress window, without modal
// boxes; a message notes the progress window shown beside it.
class ProgressOnlyUi : public AppUi {
public:
    // SetUi returns the interface it replaces; it is kept so that the destructor can restore it,
    // so nested instances unwind in reverse order.
    ProgressOnlyUi() : previous_(SetUi(this)) {}
    ~ProgressOnlyUi() override { SetUi(previous_); }
    void Beep() override { log.push_back("beep"); }
    void MessageBox(const std::string& text) override
    {
        // SharedWindowIfMade, not SharedWindow, so that logging a message never makes the progress
        // window; null counts as not shown.
        const FenetreInfo* progress = SharedWindowIfMade<FenetreInfo>();
        log.push_back("message:" + text + (progress && progress->isVisible() ? " (progress shown)" : ""));
    }
    // Beeps and messages in the order they came, compared whole against each case's expected list.
    std::vector<std::string> log;

private:
    UiServices* previous_;
};

// Deletes the shared W another test of this program may have made, so that
// a test sees it made on first use whatever ran before.
template <class W>
void ForgetSharedWindow()
{
    // Deleting null does nothing, so this also works when no earlier test made the window; the
    // tests then expect SharedWindowIfMade to give null.
    delete SharedWindowIfMade<W>();
}

} // namespace

TEST(PageSetup, TheLastAcceptedSetupIsKeptForTheNextDialog)
{
    // The reset at the end of this test keeps this expectation true for a later run.
    EXPECT_FALSE(App().PageSetupSave.has_value()); // a run starts from the default
    const QPageLayout platformDefault = QPrinter().pageLayout();
    const QPageLayout wide(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(5, 6, 7, 8));
    const QPageLayout tall(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(1, 1, 1, 1));

    std::vector<QPageLayout> seen;
    struct Step {
        QPageLayout change;
        bool accept;
    };
    // Trace: the first dialog sees the platform default and accepts wide, so wide is saved; the
    // second sees wide, changes it to tall but cancels, so wide stays; the third sees wide again.
    std::vector<Step> steps = {{wide, true}, {tall, false}, {wide, false}};
    size_t n = 0;
    // Restored after the three runs so that later tests get the real dialog.
    const auto saved = App().PageSetupDialog;
    App().PageSetupDialog = [&](QPrinter& p) {
        seen.push_back(p.pageLayout());
        p.setPageLayout(steps[n].change);
        // n advances once per call, in step with the three menu routes below.
        return steps[n++].accept;
    };
    for (size_t i = 0; i < steps.size(); ++i)
        App().RouteMenuItem("FilePrintFt");
    App().PageSetupDialog = saved;

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0].isEquivalentTo(platformDefault));
    EXPECT_TRUE(seen[1].isEquivalentTo(wide));
    EXPECT_TRUE(seen[2].isEquivalentTo(wide)); // the cancelled change is forgotten
    ASSERT_TRUE(App().PageSetupSave.has_value());
    EXPECT_TRUE(App().PageSetupSave->isEquivalentTo(wide));
    App().PageSetupSave.reset();
}

TEST(AboutWindow, OneWindowShownByTheCommandAndHiddenByOK)
{
    ForgetSharedWindow<aproposelemfin>();
    EXPECT_EQ(SharedWindowIfMade<aproposelemfin>(), nullptr);
    App().RouteMenuItem("aproposquendarill");
    aproposelemfin* w = SharedWindowIfMade<aproposelemfin>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w->size(), QSize(479, 330));
    // Equal minimum and maximum sizes mean the user cannot resize it.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());

    struct Control {
        const char* name;
        const char* parent;
        QRect geometry;
    };
    // An empty parent name is compared with the parent widget's objectName, so those controls sit
    // on a parent that has no object name.
    const std::vector<Control> controls = {
        {"PushButton1", "", QRect(433, 294, 42, 25)},  {"Canvas1", "", QRect(0, 0, 478, 282)},
        {"TexteAuteur1", "Canvas1", QRect(192, 7, 279, 16)}, {"StaticText4", "Canvas1", QRect(192, 60, 279, 16)},
        {"StaticText5", "Canvas1", QRect(192, 76, 279, 16)}, {"Titre1", "", QRect(7, 294, 424, 16)},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        QWidget* child = w->findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->geometry(), c.geometry);
        EXPECT_EQ(child->parentWidget()->objectName().toStdString(), c.parent);
    }
    EXPECT_FALSE(w->findChild<Canvas*>(QStringLiteral("Canvas1"))->Backdrop().isNull());
    EXPECT_TRUE(w->findChild<QLabel*>(QStringLiteral("Titre1"))->text().startsWith(QStringLiteral("Quendarill ")));

    // Kept to check that showing the window again after OK does not move it.
    const QPoint where = w->pos();
    // The command while the window is already shown reuses it.
    App().RouteMenuItem("aproposquendarill");
    EXPECT_EQ(SharedWindowIfMade<aproposelemfin>(), w);

    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("PushButton1")), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    App().RouteMenuItem("aproposquendarill");
    EXPECT_EQ(SharedWindowIfMade<aproposelemfin>(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->pos(), where);
    // Hidden so that later tests find the window made but not shown.
    w->hide();
}

TEST(ProgressWindow, OneBorderlessWindowShownAndHiddenByTheCalculation)
{
    // Declared first so that it is destroyed last, after every check has logged through it.
    ProgressOnlyUi ui;
    ForgetSharedWindow<FenetreInfo>();
    EXPECT_EQ(SharedWindowIfMade<FenetreInfo>(), nullptr);
    // Hiding before any show must not make the window.
    Ui().ProgressHide(); // nothing to hide yet, and nothing made
    EXPECT_EQ(SharedWindowIfMade<FenetreInfo>(), nullptr);

    Ui().ProgressShow();
    FenetreInfo* w = SharedWindowIfMade<FenetreInfo>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w->size(), QSize(345, 106));
    auto* message = w->findChild<QLabel*>(QStringLiteral("Message"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->geometry(), QRect(20, 40, 310, 20));
    // The label's text before any ProgressText call.
    EXPECT_EQ(w->Message(), QStringLiteral("Titre :"));
    Ui().ProgressText("Initialization");
    // The message is checked only after the refresh.
    Ui().ProgressRefresh();
    EXPECT_EQ(w->Message(), QStringLiteral("Initialization"));
    Ui().ProgressHide();
    EXPECT_FALSE(w->isVisible());

    // A whole calculation shows the same window and leaves it hidden.
    const ElemFinRef model = NewModel(12);
    model->iElemFin();
    model->CalculSysteme();
    EXPECT_TRUE(model->bCalcul);
    // A successful run logs exactly one beep and no message.
    EXPECT_EQ(ui.log, std::vector<std::string>{"beep"});
    EXPECT_EQ(SharedWindowIfMade<FenetreInfo>(), w);
    EXPECT_FALSE(w->isVisible());
    // The last progress text of the run stays after the window is hidden.
    EXPECT_EQ(w->Message(), QStringLiteral("System resolution"));
}

// A refused calculation's message shows alone: the progress window is hidden
// by the time the message box is up, whatever refused it.
TEST(ProgressWindow, IsHiddenWhenARefusedCalculationShowsItsMessage)
{
    const std::string pivots = "Few pivots are too small to solve the system.";
    const std::string failed = "An error occurred during calculation.";
    const struct {
        const char* what;
        std::function<void(ElemFin&)> edit;
        std::vector<std::string> log;
        std::uint64_t machine = 0; // bytes of memory the machine has, when not its own
    } cases[] = {
        {"a check", [](ElemFin& m) { m.NNTu = 1; }, {"beep", "message:You must define two nodes"}},
        {"a mechanism",
         [](ElemFin& m) {
             m.PrefVerifData = 0;
             // Clears every blocked degree of freedom of each support (columns 2 to NDLN+1 of the
             // reactions table); the expected log has the solve report small pivots and then a
             // general failure, each after a beep.
             for (Int32 r = 1; r <= m.NREACu; ++r)
                 for (Int32 d = 1; d <= m.NDLN; ++d)
                     m.cREACu->Put(r, d + 1, 0.0);
         },
         {"beep", "message:" + pivots, "beep", "message:" + failed}},
        {"memory",
         [](ElemFin&) {},
         {"beep", "message:Memory insufficient. Try to allocate more memory with the application or then to "
                  "decrease the number of elements."},
         1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made inside the loop so that each case starts with an empty log.
        ProgressOnlyUi ui;
        const ElemFinRef model = NewModel(12);
        model->iElemFin();
        c.edit(*model);
        // Held in an optional so that it takes effect only in the case that sets a machine size,
        // and lasts until the end of the iteration, past CalculSysteme.
        std::optional<MachineMemoryAs> machine;
        if (c.machine != 0)
            machine.emplace(c.machine);
        model->CalculSysteme();
        EXPECT_FALSE(model->bCalcul);
        EXPECT_EQ(ui.log, c.log);
        // Every case's model was made the same way, so a refused one must still leave the progress
        // window hidden before the message shows.
        EXPECT_FALSE(SharedWindow<FenetreInfo>().isVisible());
    }
}

TEST(Pictures, EveryAccessorLoadsItsBitmap)
{
    struct Pic {
        QPixmap (*get)();
        QSize size;
    };
    const QSize icon(24, 24);
    const std::vector<Pic> pics = {
        {Pictures::Apropos, QSize(478, 330)},  {Pictures::PictElt2D, QSize(670, 150)},
        {Pictures::PictElt3D, QSize(740, 185)}, {Pictures::repere3D, QSize(89, 87)},
        {Pictures::Loupe, icon},     {Pictures::Loupe1, icon},     {Pictures::RotationX, icon},
        {Pictures::RotationX1, icon}, {Pictures::RotationY, icon}, {Pictures::RotationY1, icon},
        {Pictures::FlecheB, icon},   {Pictures::FlecheD, icon},    {Pictures::FlecheG, icon},
        {Pictures::FlecheH, icon},   {Pictures::React, icon},      {Pictures::Force, icon},
        {Pictures::NumNoeud, icon},  {Pictures::NumElt, icon},
    };
    for (const Pic& p : pics) {
        const QPixmap pic = p.get();
        EXPECT_EQ(pic.size(), p.size);
        // Equal cache keys across calls show that the accessor returns one shared pixmap and does
        // not load it again.
        EXPECT_EQ(p.get().cacheKey(), pic.cacheKey()); // one picture, shared
    }
}

TEST(Pictures, AMissingPictureIsTriedAgainAndALoadedOneIsKept)
{
    // Restored on the last line so that other tests find the real pictures.
    const QString repo = Pictures::Folder();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = QDir(dir.path()).filePath(QStringLiteral("Probe.bmp"));

    Pictures::SetFolder(dir.filePath(QStringLiteral("nowhere")));
    // A folder that does not exist is not kept.
    EXPECT_TRUE(Pictures::Folder().isEmpty());
    EXPECT_TRUE(Pictures::Picture(QStringLiteral("Probe")).isNull());

    Pictures::SetFolder(dir.path());
    // A missing picture gives null and is not remembered, so the next call looks again.
    EXPECT_TRUE(Pictures::Picture(QStringLiteral("Probe")).isNull());
    // Opening for writing makes an empty file, which still fails to load.
    QFile(file).open(QIODevice::WriteOnly); // an empty file is no picture
    EXPECT_TRUE(Pictures::Picture(QStringLiteral("Probe")).isNull());

    QImage small(5, 5, QImage::Format_RGB32);
    small.fill(Qt::red);
    ASSERT_TRUE(small.save(file, "BMP"));
    const QPixmap loaded = Pictures::Picture(QStringLiteral("Probe"));
    EXPECT_EQ(loaded.size(), QSize(5, 5));

    QImage big(7, 7, QImage::Format_RGB32);
    big.fill(Qt::blue);
    ASSERT_TRUE(big.save(file, "BMP"));
    // Once a picture has loaded it is kept: overwriting the file with a 7 by 7 image, removing it
    // and clearing the folder all still return the 5 by 5 pixmap.
    EXPECT_EQ(Pictures::Picture(QStringLiteral("Probe")).cacheKey(), loaded.cacheKey());
    QFile::remove(file);
    Pictures::SetFolder(QString());
    EXPECT_EQ(Pictures::Picture(QStringLiteral("Probe")).cacheKey(), loaded.cacheKey());

    Pictures::SetFolder(repo);
}

// Dialogs are dialogs for the window manager too: no minimise or maximise
// button, a close box only where the window has one, a size it cannot change.
TEST(DialogFlags, EachDialogHasOnlyTheButtonsItShouldHave)
{
    // A QtUi of its own gives the real modal message box, not the installed interface.
    QtUi qtUi;
    Qt::WindowFlags messageFlags;
    bool messageFixed = false;
    // MessageBox blocks in its own event loop, so a zero-delay timer runs while the box is up; it
    // reads the box's flags and size, then closes it so that the call returns.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        messageFlags = box->windowFlags();
        messageFixed = box->minimumSize() == box->maximumSize();
        box->close();
    });
    qtUi.MessageBox("Incorrect numerical value");

    SaveChanges& prompt = SharedWindow<SaveChanges>();
    // Shown and hidden so that the shared progress window exists for the lookup below.
    Ui().ProgressShow();
    FenetreInfo& progress = SharedWindow<FenetreInfo>();
    Ui().ProgressHide();
    const Qt::WindowFlags buttons = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    const struct {
        const char* name;
        Qt::WindowFlags flags;
        bool fixed;
        bool closeBox;
    } cases[] = {
        {"message box", messageFlags, messageFixed, false},
        {"save prompt", prompt.windowFlags(), prompt.minimumSize() == prompt.maximumSize(), false},
        {"progress window", progress.windowFlags(), progress.minimumSize() == progress.maximumSize(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // WindowType_Mask keeps only the window-type bits, leaving out the hint bits.
        EXPECT_EQ(c.flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_FALSE(c.flags & buttons);
        EXPECT_EQ(bool(c.flags & Qt::WindowCloseButtonHint), c.closeBox);
        // Without CustomizeWindowHint the platform's default title-bar buttons would apply, unless
        // the window has no frame at all.
        EXPECT_TRUE((c.flags & Qt::CustomizeWindowHint) || (c.flags & Qt::FramelessWindowHint));
        EXPECT_TRUE(c.fixed);
    }
}

// The frameless about window cannot be raised by the user: activating a
// document window leaves it shown and in front.
TEST(AboutWindow, StaysReachableWhenADocumentWindowIsActivated)
{
    App().RouteMenuItem("aproposquendarill");
    aproposelemfin* about = SharedWindowIfMade<aproposelemfin>();
    ASSERT_NE(about, nullptr);
    App().RouteMenuItem("FileNewB2D");
    QWidget* doc = QApplication::activeWindow();
    // The new document's window is the visible top-level one titled Untitled; the active window is
    // used only if none matches.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Untitled"))
            doc = w;
    ASSERT_NE(doc, nullptr);
    doc->activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(about->isVisible());
    // Stays-on-top is what keeps the frameless window in front, since the user has no title bar to
    // raise it with.
    EXPECT_TRUE(about->windowFlags() & Qt::WindowStaysOnTopHint);
    about->hide();
    // Hidden and closed so that later tests start without these windows.
    doc->close();
}
