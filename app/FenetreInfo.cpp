/*
 * Builds the calculation progress box and keeps its one label reachable by object name. Show
 * centres the box on the primary screen the first time only. Refresh forces a paint while a
 * calculation holds the event loop busy.
 */
#include "app/FenetreInfo.h"

#include "widgets/TextSize.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

FenetreInfo::FenetreInfo() : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Sans titre"));
    // Showing it does not take focus, so the window underneath keeps the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(345, 106);

    auto* message = new QLabel(QStringLiteral("Titre :"), this);
    message->setObjectName(QStringLiteral("Message"));
    message->setGeometry(20, 40, 310, 20);
    message->setAlignment(Qt::AlignCenter);
    SetTextSize(message, 12);
}

// The name must match the one the constructor sets, or SetMessage and Message find no label.
QLabel* FenetreInfo::Control() const { return findChild<QLabel*>(QStringLiteral("Message")); }

void FenetreInfo::Show()
{
    // Centred once; later calls to Show keep wherever the box already is.
    if (!placed_) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        placed_ = true;
    }
    show();
    raise();
}

void FenetreInfo::SetMessage(const std::string& text) { Control()->setText(QString::fromStdString(text)); }

QString FenetreInfo::Message() const { return Control()->text(); }

void FenetreInfo::Refresh()
{
    if (!isVisible())
        return;
    repaint();
    // User input stays queued, so clicks made during a calculation are not handled in the middle
    // of it. Paint and other events still go through.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FenetreInfo::paintEvent(QPaintEvent*)
{
    // A box without a frame from the window system: draw its edge.
    QPainter p(this);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
