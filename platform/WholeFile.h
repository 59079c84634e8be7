#pragma once
// A file replaced whole or not at all. The bytes go to a temporary file
// beside it, which takes its place only once every byte has been written,
// flushed and synced; on any failure the old file stays as it was, byte for
// byte. QSaveFile alone is not enough: its commit can answer true although
// the flush of its last buffered bytes failed (a full disk), leaving a file
// cut short in place of the old one.
#include <QByteArray>
#include <QString>

// True only when the file now holds exactly these bytes.
bool WriteWholeFile(const QString& path, const QByteArray& bytes);
