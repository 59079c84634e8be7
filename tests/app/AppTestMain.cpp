// The application tests run inside the application object itself: this main
// makes a Capp where the other Qt test programs make a plain QApplication
// (being linked first, it stands in for the shared Qt test main).
#include "app/Capp.h"
#include "widgets/Pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Nothing a test does reaches the user's own configuration folder.
    QStandardPaths::setTestModeEnabled(true);
    Capp app(argc, argv);
    // The fonts are looked up here, once: a child process that tests memory
    // running out and looked them up first would find none, and write that
    // down in the machine's font cache for every program after it.
    QFontDatabase::families();
    Pictures::SetFolder(QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../../resources")));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
