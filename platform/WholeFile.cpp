#include "platform/WholeFile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

namespace {

// A file system that cannot sync answers EINVAL: nothing more can be known there.
bool Synced(int fd) { return fd < 0 || ::fsync(fd) == 0 || errno == EINVAL; }

} // namespace

bool WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const bool written = file.write(bytes) == bytes.size() && file.flush() && Synced(file.handle()) &&
                         file.error() == QFileDevice::NoError;
    if (!written) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    // A save that cannot be confirmed is a failed save.
    return QFileInfo(path).size() == bytes.size();
}
