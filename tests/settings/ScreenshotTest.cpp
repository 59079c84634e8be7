// Pictures of the three dialogs open over a main window, for looking at.
// Made only when QND_SCREENSHOT_DIR names a folder; under Xvfb with
// QT_QPA_PLATFORM=xcb they show the screen as a person sees it (the window
// manager's frames included when one runs).
#include "SettingsFixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QPushButton>
#include <QTest>

#include <cstdlib>

namespace {

class SettingsScreenshot : public SettingsTest {};

} // namespace

TEST_F(SettingsScreenshot, DialogsOverAMainWindow)
{
    const char* dir = std::getenv("QND_SCREENSHOT_DIR");
    if (!dir)
        GTEST_SKIP() << "QND_SCREENSHOT_DIR not set";
    QDir().mkpath(QString::fromLocal8Bit(dir));
    const QString base = QString::fromLocal8Bit(dir) + QStringLiteral("/");

    ElemFinRef m = Example(TypeCode::PlaneStress);
    Fenetre1* w = MainWindow(m);
    w->setWindowTitle(QStringLiteral("Untitled"));
    w->activateWindow();
    QTest::qWait(300);

    auto shoot = [&](SettingsDialog& d, const char* name) {
        d.activateWindow();
        QTest::qWait(500);
        const QString file = base + QString::fromLatin1(name);
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(file + QStringLiteral("-screen.png")));
        EXPECT_TRUE(d.grab().save(file + QStringLiteral(".png")));
        d.Control<QPushButton>("PushAnnuler")->click();
        QTest::qWait(200);
    };
    shoot(OpenPreferences(w), "preferences");
    shoot(Open<CodeCouleurs>(m), "codecouleurs");
    shoot(Open<Caracteristiques>(m), "caracteristiques");
}
