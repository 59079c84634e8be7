/*
 * Builds the fixed-size modal question with a warning icon, a label and three buttons. Each
 * button, and every cancel key or window close, goes through Answer, which stores the answer's
 * text in ButtonPressed and ends exec. ShowModal clears the previous answer, puts the focus on
 * Save and runs exec, so callers read ButtonPressed once it returns.
 */
#include "app/SaveChanges.h"

#include "widgets/TextSize.h"
#include "platform/Canvas.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

QPushButton* Button(QDialog* parent, const char* name, const char* text, QRect r)
{
    // The dialog parents the button, so Qt deletes it with the dialog.
    auto* b = new QPushButton(QString::fromLatin1(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(r);
    // Return and Enter go to the default button whichever has the focus.
    b->setAutoDefault(false);
    SetTextSize(b, 12);
    return b;
}

} // namespace

SaveChanges::SaveChanges()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Sans titre"));
    setFixedSize(341, 110);
    setModal(true);

    auto* icon = new Canvas(this);
    icon->setObjectName(QStringLiteral("Canvas1"));
    icon->setGeometry(13, 13, 46, 46);
    icon->AcceptFocus(false);
    icon->EraseBackground = false;
    // The icon takes the style's message-box icon size, as in a standard warning box.
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->Backdrop(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(side, side));

    auto* question = new QLabel(QStringLiteral("Save modifications before closing ?"), this);
    question->setObjectName(QStringLiteral("StaticEnregitrer"));
    question->setGeometry(70, 20, 257, 30);
    question->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    question->setWordWrap(true);
    SetTextSize(question, 12);

    QPushButton* noSave = Button(this, "PushNoSave", "No save", QRect(13, 80, 135, 25));
    QPushButton* cancel = Button(this, "PushAnnuler", "Cancel", QRect(154, 80, 71, 25));
    QPushButton* save = Button(this, "PushEnregistrer", "Save", QRect(234, 80, 87, 25));
    // Since no button is auto-default, Return always answers Save.
    save->setDefault(true);
    connect(noSave, &QPushButton::clicked, this, [this] { PushNoSave_Action(); });
    connect(cancel, &QPushButton::clicked, this, [this] { PushAnnuler_Action(); });
    connect(save, &QPushButton::clicked, this, [this] { PushEnregistrer_Action(); });

    // Tab goes Save, Cancel, No save, the reverse of their places on screen.
    setTabOrder(save, cancel);
    setTabOrder(cancel, noSave);
}

void SaveChanges::ShowModal(QWidget* over)
{
    // A child of the window while it asks: the window system keeps it over
    // that window and centres it there. No one's child after, so that it
    // outlives the window its answer may close.
    setParent(over, windowFlags());
    ButtonPressed.clear();
    // The Save button is found by its object name, so renaming it silently skips the focus.
    if (auto* save = findChild<QPushButton*>(QStringLiteral("PushEnregistrer")))
        save->setFocus();
    exec();
    setParent(nullptr, windowFlags());
}

void SaveChanges::Answer(const char* button)
{
    ButtonPressed = QString::fromLatin1(button);
    // Every answer, Cancel included, ends with Accepted, so exec's result tells nothing; only
    // ButtonPressed does.
    QDialog::done(QDialog::Accepted);
}

void SaveChanges::PushEnregistrer_Action() { Answer("Save"); }

void SaveChanges::PushAnnuler_Action() { Answer("Cancel"); }

void SaveChanges::PushNoSave_Action() { Answer("NoSave"); }

// Escape and a close by the window system arrive here, not at done's Rejected.
void SaveChanges::reject() { Answer("Cancel"); }
