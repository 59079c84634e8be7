// Pictures of a main window on the example 2-D truss, for looking at: the
// node table as opened, a selection of several cells, and the stress table
// after a calculation. Made only when
// QND_SCREENSHOT_DIR names a folder; under Xvfb, with QT_QPA_PLATFORM=xcb,
// they show the real platform style.
#include "Fenetre1TestSupport.h"

#include "app/Capp.h"
#include "elements/truss/Barre2D.h"

#include <QDir>
#include <QPixmap>

#include <cstdlib>

TEST(Fenetre1Screenshot, TrussWindow)
{
    const char* dir = std::getenv("QND_SCREENSHOT_DIR");
    if (!dir)
        GTEST_SKIP() << "QND_SCREENSHOT_DIR not set";
    QDir().mkpath(QString::fromLocal8Bit(dir));
    Module1::PrefWindowWidth = Fenetre1::kDesignWidth;
    Module1::PrefWindowHeight = Fenetre1::kDesignHeight;
    Module1::PrefWindowLeft = 40;
    Module1::PrefWindowTop = 40;
    Module1::PrefUniteF = std::string("N");
    Module1::PrefUniteLg = std::string("mm");

    auto* w = new Fenetre1;
    auto model = std::make_shared<Barre2D>();
    model->iElemFin();
    w->setWindowTitle(QStringLiteral("Untitled"));
    w->itsContents = model;
    w->MajWin();
    w->SetTab(model->cCORGu);
    w->activateWindow();
    QTest::qWait(300);
    const QString base = QString::fromLocal8Bit(dir) + QStringLiteral("/");
    EXPECT_TRUE(w->grab().save(base + QStringLiteral("fenetre1-truss.png")));

    // Rows 1 to 3 of columns 1 and 2 selected with a shift-click.
    auto* grid = w->Control<CTableau>("Tableau");
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    QTest::qWait(700);
    QTest::mouseClick(grid, Qt::LeftButton, Qt::ShiftModifier, QPoint(150, 50));
    QTest::qWait(300);
    EXPECT_TRUE(grid->MultipleSelect);
    EXPECT_TRUE(w->grab().save(base + QStringLiteral("fenetre1-selection.png")));

    // The window grown by 100 x 50, on the element table.
    w->ButEditElts_Action();
    w->SetContentSize(Fenetre1::kDesignWidth + 100, Fenetre1::kDesignHeight + 50);
    QTest::qWait(300);
    EXPECT_TRUE(w->grab().save(base + QStringLiteral("fenetre1-resized.png")));
    delete w;
}

TEST(Fenetre1Screenshot, StressTableAfterComput)
{
    const char* dir = std::getenv("QND_SCREENSHOT_DIR");
    if (!dir)
        GTEST_SKIP() << "QND_SCREENSHOT_DIR not set";
    QDir().mkpath(QString::fromLocal8Bit(dir));
    RecordingUi ui;
    Module1::PrefWindowWidth = Fenetre1::kDesignWidth;
    Module1::PrefWindowHeight = Fenetre1::kDesignHeight;
    Module1::PrefWindowLeft = 40;
    Module1::PrefWindowTop = 40;
    Module1::PrefUniteF = std::string("N");
    Module1::PrefUniteLg = std::string("mm");

    // File > New > Bars 2D, "Comput", then "Stresses".
    App().RouteMenuItem("FileNewB2D");
    ASSERT_FALSE(App().DocumentWindows().empty());
    auto* w = dynamic_cast<Fenetre1*>(App().DocumentWindows().back());
    ASSERT_NE(w, nullptr);
    w->Control<QPushButton>("ButCalcul")->click();
    w->Control<QPushButton>("ButContraintes")->click();
    ASSERT_EQ(w->Control<CTableau>("Tableau")->Data->quoi, 12);
    w->activateWindow();
    QTest::qWait(300);
    EXPECT_TRUE(w->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/fenetre1-stresses.png")));
    delete w;
}
