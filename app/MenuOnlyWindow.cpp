/*
 * Shows only the shared menu bar, in a fixed-size window near the top left of the primary screen's
 * available area. A close becomes a request to quit the application. The close itself is accepted
 * only once App reports that the quit is under way.
 */
#include "app/MenuOnlyWindow.h"

#include "app/Capp.h"
#include "app/Menu.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kLeastWidth = 320;
}

MenuOnlyWindow::MenuOnlyWindow(const Menu& bar) : QWidget(nullptr, Qt::Window)
{
    setWindowTitle(QStringLiteral("Quendarill"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QMenuBar* menuBar = bar.NewBar(this);
    layout->setMenuBar(menuBar);
    const QSize hint = menuBar->sizeHint();
    // The height is the bar's alone. The width is at least 320 pixels, so a short bar still gives
    // a window wide enough to use.
    setFixedSize(std::max(hint.width(), kLeastWidth), hint.height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().topLeft() + QPoint(20, 20));
}

void MenuOnlyWindow::closeEvent(QCloseEvent* e)
{
    if (App().Quitting()) {
        e->accept();
        return;
    }
    // The window stays until the quit goes through; Quit hides it then.
    e->ignore();
    App().Quit();
}
