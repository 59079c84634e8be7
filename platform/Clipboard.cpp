/*
 * Reads and writes the system clipboard's text as UTF-8. It gives empty text, or does nothing,
 * when the application has no clipboard.
 */
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

std::string ClipboardText()
{
    const QClipboard* cb = QGuiApplication::clipboard();
    return cb ? cb->text().toStdString() : std::string();
}

void SetClipboardText(const std::string& text)
{
    if (QClipboard* cb = QGuiApplication::clipboard())
        cb->setText(QString::fromStdString(text));
}
