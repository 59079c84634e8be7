#pragma once
// A file's name as Qt text and back, for every name the file system holds.
//
// Qt reads a name as UTF-8 and replaces the bytes that are not (caf\xe9.dat
// from an old archive): the name then leads to another file, or to none.
// Here each such byte is kept as one of the code points U+DC80..U+DCFF, which
// no UTF-8 text decodes to, so the name goes back to the very same bytes.
// Qt's own file functions drop them (QFile, QFileInfo's absolute path of a
// relative name): a name so kept reaches the file system only through
// FileNameBytes.
#include <QByteArray>
#include <QString>

QString FileNameFromBytes(const QByteArray& bytes);

// The bytes the file system is given; empty for a name no file can bear
// (a NUL character would cut it short, to the name of another file).
QByteArray FileNameBytes(const QString& name);

// The last part of path, the file's own name, as the user reads it: each
// kept byte shows as U+FFFD.
QString ShownFileName(const QString& path);

// A document named on the command line, made absolute against the current
// folder as the bytes stand (".." is left to the file system, which knows
// where the links lead).
QString CommandLineFileName(const char* argument);
