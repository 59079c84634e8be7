#pragma once
// Files read and written whole, as outside input and for a user who may run
// the program as an administrator.
//
// A file is replaced whole or not at all. The bytes go to a temporary file
// beside it, under a short name of its own, which takes the file's name and
// permissions only once every byte has been written and synced; on any
// failure the old file stays as it was, byte for byte. (QSaveFile's commit
// can answer true although the flush of its last bytes failed on a full
// disk, and its temporary name, longer than the file's, exceeds what the
// file system allows when the file's own name is long.) A link is followed
// (it stays a link to the new file), but what it leads to is replaced only
// when it is a regular file that may be written: a device or a pipe is never
// turned into a plain file, a read-only file is left alone.
//
// Paths are names as FileNames.h keeps them: every name the file system
// holds, whether or not its bytes are UTF-8.
//
// Only regular files are read: a device or a pipe is refused before it is
// opened (a pipe would block the open, a device may never end), and what is
// opened is checked again, so the check and the read are of the same file.
#include <QByteArray>
#include <QString>

// True only when the file now holds exactly these bytes.
bool WriteWholeFile(const QString& path, const QByteArray& bytes);

struct FileStart {
    enum Status {
        Read,       // bytes holds the file's first bytes
        Missing,    // nothing by that name (a link that leads nowhere included)
        NotRegular, // a folder, a device, a pipe or a socket: not opened, or closed unread
        Failed,     // there but not readable
        TooLarge,   // more than the bytes allowed: nothing kept
    };
    Status status = Failed;
    QByteArray bytes;
    bool whole = false; // bytes is the whole file
};

// At most maxBytes of the regular file at path; no more memory than that
// and one byte is taken, whatever size the file claims or grows to.
FileStart ReadFileStart(const QString& path, qint64 maxBytes);

// The whole regular file at path, or TooLarge when it holds more than
// maxBytes: refused from its size before anything is read, or as soon as
// it reads past maxBytes (a file that grows, a file whose size tells
// nothing).
FileStart ReadWholeFile(const QString& path, qint64 maxBytes);
