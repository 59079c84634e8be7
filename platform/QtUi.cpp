/*
 * Qt side of the model's user-interface services: the beep, a plain-text modal message box, the
 * wait cursor and the system decimal separator. The wait cursor is one application override
 * cursor; waitCursor_ tracks whether it is pushed, so SetWaitCursor and the destructor pop it
 * exactly once. MessageBox pushes an arrow over it only while the box is open.
 */
#include "platform/QtUi.h"

#include <QApplication>
#include <QCursor>
#include <QLocale>
#include <QMessageBox>

QtUi::~QtUi()
{
    // A wait cursor still set at destruction is popped, but only while the application object
    // exists.
    if (waitCursor_ && qApp)
        QApplication::restoreOverrideCursor();
}

void QtUi::Beep() { QApplication::beep(); }

std::string QtUi::BoxText(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // CR LF counts as one break, so "a\r\nb\rc" becomes "a\nb\nc".
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += '\n';
        } else {
            out += text[i];
        }
    }
    return out;
}

void QtUi::MessageBox(const std::string& text)
{
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(QMessageBox::NoIcon);
    box.setText(QString::fromStdString(BoxText(text)));
    box.setTextFormat(Qt::PlainText);
    box.setStandardButtons(QMessageBox::Ok);
    // An alert: a title bar without close, minimise or maximise buttons.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The message must be read even while a wait cursor is up.
    const bool wasWaiting = waitCursor_;
    if (wasWaiting)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (wasWaiting)
        QApplication::restoreOverrideCursor();
}

void QtUi::SetWaitCursor(bool wait)
{
    // Repeated calls with the same value do nothing, keeping each push paired with one restore.
    if (wait == waitCursor_)
        return;
    waitCursor_ = wait;
    if (wait)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

char QtUi::DecimalSeparator() const
{
    const QString point = QLocale::system().decimalPoint();
    // Any separator other than a comma is answered as '.'.
    return point == QStringLiteral(",") ? ',' : '.';
}
