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

// Closed however the read ends, a buffer that cannot be had included (its
// std::bad_alloc goes on to the caller).
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Reads the regular file at path as far as maxBytes (and one byte), unless
// refuse(size) tells from the size it claims that it is not to be read.
template <class Refuse>
FileStart ReadRegular(const QString& path, qint64 maxBytes, const Refuse& refuse)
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
    if (refuse(st.st_size)) {
        r.status = FileStart::TooLarge;
        return r;
    }
    // Should a pipe take the file's place after the check, the open does not
    // wait for a writer, and the descriptor's own kind is checked.
    const Descriptor file{::open(FileNameBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    const int fd = file.fd;
    if (fd < 0) {
        r.status = errno == ENOENT ? FileStart::Missing : FileStart::Failed;
        return r;
    }
    if (::fstat(fd, &st) != 0)
        r.status = FileStart::Failed;
    else if (!S_ISREG(st.st_mode))
        r.status = FileStart::NotRegular;
    else if (refuse(st.st_size))
        r.status = FileStart::TooLarge;
    else if (ReadUpTo(fd, st.st_size, std::max<qint64>(maxBytes, 0), r.bytes, r.whole))
        r.status = FileStart::Read;
    else
        r.bytes.clear();
    return r;
}

} // namespace

FileStart ReadFileStart(const QString& path, qint64 maxBytes)
{
    return ReadRegular(path, maxBytes, [](qint64) { return false; });
}

FileStart ReadWholeFile(const QString& path, qint64 maxBytes)
{
    FileStart r = ReadRegular(path, maxBytes, [maxBytes](qint64 size) { return size > maxBytes; });
    if (r.status == FileStart::Read && !r.whole) {
        r.status = FileStart::TooLarge;
        r.bytes = QByteArray();
    }
    return r;
}
