// The writing half of WholeFile.h.
#include "platform/WholeFile.h"

#include "platform/FileNames.h"

#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file system that cannot sync answers EINVAL: nothing more can be known there.
bool Synced(int fd) { return fd < 0 || ::fsync(fd) == 0 || errno == EINVAL; }

// A path as its folder and its last name.
struct Place {
    QByteArray folder, name;
};

Place PlaceOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return {QByteArrayLiteral("."), path};
    return {slash == 0 ? QByteArrayLiteral("/") : path.left(slash), path.mid(slash + 1)};
}

// The file a save replaces: path with its links followed as far as they
// lead, to a name that nothing holds yet for a new file (or a link that
// leads nowhere). False (errno set) when that cannot be known.
bool FollowLinks(QByteArray& path)
{
    for (int hops = 0; hops < 40; ++hops) { // the kernel's own bound
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0)
            return errno == ENOENT;
        if (!S_ISLNK(st.st_mode))
            return true;
        QByteArray target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.constData(), target.data(), static_cast<size_t>(target.size()));
        if (n < 0 || n >= target.size())
            return false;
        target.truncate(n);
        path = target.startsWith('/') ? target : PlaceOf(path).folder + '/' + target;
    }
    errno = ELOOP;
    return false;
}

// A new file in folder under a short name of its own: the file system bounds
// a name (255 bytes), so a name made longer than the document's would keep a
// document with a long name from ever being saved.
int CreateTemporary(int folder, mode_t mode, QByteArray& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = "Quendarill." + QByteArray::number(QRandomGenerator::system()->generate64(), 36);
        const int fd = ::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n == 0 || errno != EINTR)
            return false;
    }
    return true;
}

} // namespace

bool WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    QByteArray target = FileNameBytes(path);
    if (target.isEmpty() || !FollowLinks(target))
        return false;
    struct stat st {};
    const bool exists = ::stat(target.constData(), &st) == 0;
    if (!exists && errno != ENOENT)
        return false;
    // A read-only file stays as it is, and a device or a pipe is never
    // turned into a plain file.
    if (exists && (!S_ISREG(st.st_mode) || ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0))
        return false;
    const Place place = PlaceOf(target);
    if (place.name.isEmpty())
        return false;
    const int folder = ::open(place.folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    // The replacement takes the old file's permissions; until it has them,
    // only its owner may open it.
    QByteArray temporary;
    const int fd = CreateTemporary(folder, exists ? 0600 : 0666, temporary);
    bool written = fd >= 0 && (!exists || ::fchmod(fd, st.st_mode & 0777) == 0) && WriteAll(fd, bytes) && Synced(fd);
    if (fd >= 0) {
        written = ::close(fd) == 0 && written;
        written = written && ::renameat(folder, temporary.constData(), folder, place.name.constData()) == 0;
        if (!written)
            ::unlinkat(folder, temporary.constData(), 0);
    }
    // A save that cannot be confirmed is a failed save.
    written = written && Synced(folder) && ::fstatat(folder, place.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
              st.st_size == bytes.size();
    ::close(folder);
    return written;
}
