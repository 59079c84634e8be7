/*
 * Builds the about window: a frameless, always-on-top window of fixed size 479 by 330 that paints
 * its backdrop picture. Over it sits a canvas carrying the same picture and three centred credit
 * lines, with a version line and an OK button in the strip below. The constructor runs Layout
 * before CreateControls, so the picture and size are set before any control is placed. Show
 * centres the window only the first time, then shows, raises and activates it on every call. OK
 * only hides the window, so the same instance comes back on the next Show.
 */
#include "app/AboutWindow.h"

#include "widgets/Pictures.h"
#include "widgets/TextSize.h"
#include "platform/Canvas.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

const char* const kAuthor = "Written by the Quendarill developers";
const char* const kMail = "quendarill@example.org";
const char* const kWeb = "https://example.org/quendarill";
const char* const kVersion = "Quendarill 1.0 - C++20 and Qt 6 on Linux - 12 d\xC3\xA9" "cembre 2026";

// Makes a black label of text size 12, owned by parent and fixed at r, centred horizontally and
// top-aligned. With lines false a text wider than r stays on one line; the version line is made
// that way.
QLabel* Text(QWidget* parent, const char* name, const char* text, QRect r, bool lines)
{
    auto* t = new QLabel(QString::fromUtf8(text), parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setGeometry(r);
    t->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    t->setWordWrap(lines);
    SetTextSize(t, 12);
    // WindowText is set on the label's own palette, so its colour no longer follows the style's
    // colour for text.
    QPalette pal = t->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    t->setPalette(pal);
    return t;
}

} // namespace

// Without a frame the window cannot be raised by the user: it stays in front,
// or a click on a document window would hide it behind that window for good.
aproposelemfin::aproposelemfin()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    Layout();
    CreateControls();
}

void aproposelemfin::Layout()
{
    backdrop_ = Pictures::Apropos();
    // The canvas takes rows 0 to 281, and the strip from y 294 holds the version label (x 7 to
    // 430) and OK (x 433 to 474), all inside 479 by 330.
    setFixedSize(479, 330);
    setWindowTitle(QStringLiteral("Sans titre"));
}

void aproposelemfin::CreateControls() { _CreateControls0(); }

void aproposelemfin::_CreateControls0()
{
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("PushButton1"));
    ok->setGeometry(433, 294, 42, 25);
    ok->setAutoDefault(false);
    SetTextSize(ok, 12);
    // The connection has this as its context, so it ends when the window is destroyed.
    connect(ok, &QPushButton::clicked, this, [this] { PushButton1_Action(); });

    auto* canvas = new Canvas(this);
    canvas->setObjectName(QStringLiteral("Canvas1"));
    canvas->setGeometry(0, 0, 478, 282);
    canvas->AcceptFocus(false);
    canvas->EraseBackground = true;
    canvas->Backdrop(Pictures::Apropos());

    // These three labels are children of the canvas and sit over its picture. The version line is
    // a child of the window and lies below the canvas.
    Text(canvas, "TexteAuteur1", kAuthor, QRect(192, 7, 279, 16), true);
    Text(canvas, "StaticText4", kMail, QRect(192, 60, 279, 16), true);
    Text(canvas, "StaticText5", kWeb, QRect(192, 76, 279, 16), true);
    Text(this, "Titre1", kVersion, QRect(7, 294, 424, 16), false);
}

void aproposelemfin::Show()
{
    // Centring happens once. If there is no primary screen, placed_ is still set and the position
    // is never centred later. Example: an available area of 1920 by 1080 at the origin has centre
    // (959,539). The rect's centre is (239,164), so the window moves to (720,375).
    if (!placed_) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        placed_ = true;
    }
    show();
    // Raising and activating also bring an already visible window back to the front.
    raise();
    activateWindow();
}

// Hidden, not closed: the instance stays for the next Show.
void aproposelemfin::PushButton1_Action() { hide(); }

void aproposelemfin::paintEvent(QPaintEvent*)
{
    // If the picture could not be loaded, nothing is drawn and the window keeps its default
    // background.
    if (!backdrop_.isNull()) {
        QPainter p(this);
        p.drawPixmap(0, 0, backdrop_);
    }
}
