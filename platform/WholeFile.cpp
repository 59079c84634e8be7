#include "platform/WholeFile.h"

#include "platform/FileNames.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What path names once its links are followed; false (errno set) when that
// cannot be known.
bool StatFollowingLinks(const QString& path, struct stat& st)
{
    const QByteArray name = FileNameBytes(path);
    if (name.isEmpty()) {
        errno = ENOENT;
        return false;
    }
    return ::stat(name.constData(), &st) == 0;
}

// Reads from fd until its end or until more than maxBytes have come.
bool ReadUpTo(int fd, qint64 expected, qint64 maxBytes, QByteArray& bytes, bool& whole)
{
    // One byte more than allowed tells a larger file; the size the file
    // claimed is only a first guess.
    const qint64 limit = maxBytes + 1;
    bytes.resize(std::min(std::max<qint64>(expected, 0), maxBytes) + 1);
    qint64 got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got >= limit)
                break;
            bytes.resize(std::min(limit, std::max<qint64>(2 * got, 4096)));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n > 0)
            got += n;
        else if (n == 0)
            break;
        else if (errno != EINTR)
            return false;
    }
    whole = got <= maxBytes;
    bytes.truncate(std::min(got, maxBytes));
    return true;
}

} // namespace

FileStart ReadFileStart(const QString& path, qint64 maxBytes)
{
    FileStart r;
    struct stat st {};
    if (!StatFollowingLinks(path, st)) {
        r.status = errno == ENOENT ? FileStart::Missing : FileStart::Failed;
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.status = FileStart::NotRegular;
        return r;
    }
    // Should a pipe take the file's place after the check, the open does not
    // wait for a writer, and the descriptor's own kind is checked.
    const int fd = ::open(FileNameBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        r.status = errno == ENOENT ? FileStart::Missing : FileStart::Failed;
        return r;
    }
    if (::fstat(fd, &st) != 0)
        r.status = FileStart::Failed;
    else if (!S_ISREG(st.st_mode))
        r.status = FileStart::NotRegular;
    else if (ReadUpTo(fd, st.st_size, std::max<qint64>(maxBytes, 0), r.bytes, r.whole))
        r.status = FileStart::Read;
    else
        r.bytes.clear();
    ::close(fd);
    return r;
}
