#include "platform/WholeFile.h"
#include "platform/FileNames.h"
#include "support/ChildProcess.h"
#include "support/FileSizeLimit.h"
#include "support/NonRegularFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

QByteArray FileBytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

// The names in folder as the file system holds them.
std::vector<QByteArray> Names(const QString& folder)
{
    std::vector<QByteArray> names;
    for (const auto& e : std::filesystem::directory_iterator(QFile::encodeName(folder).toStdString()))
        names.emplace_back(QByteArray::fromStdString(e.path().filename().native()));
    return names;
}

mode_t Permissions(const QByteArray& path)
{
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

// A write that runs out of space, whether its bytes go out at once (more than
// the device's buffer) or only with the last flush, leaves the old file whole
// and no temporary file beside it.
TEST(WholeFile, IsReplacedWholeOrNotAtAll)
{
    struct Case {
        const char* name;
        int oldSize, newSize;
        rlim_t limit;
        bool replaced;
    };
    const Case cases[] = {
        {"fits", 1000, 3000, 4096, true},
        {"no old file", 0, 3000, 4096, true},
        {"grows past the limit in the last flush", 1000, 8000, 4096, false},
        {"grows past the limit in one write", 1000, 100000, 4096, false},
        {"no old file, past the limit", 0, 8000, 4096, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("document"));
        const QByteArray before(c.oldSize, 'o');
        if (c.oldSize > 0) {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(before);
        }
        const QByteArray bytes(c.newSize, 'n');
        bool answered = false;
        {
            FileSizeLimit limit(c.limit);
            answered = WriteWholeFile(path, bytes);
        }
        EXPECT_EQ(answered, c.replaced);
        EXPECT_EQ(FileBytes(path), c.replaced ? bytes : c.oldSize > 0 ? before : QByteArray("(none)"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), c.replaced || c.oldSize > 0 ? 1 : 0);
    }
}

TEST(WholeFile, AFolderThatCannotBeWrittenIsAFailure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_FALSE(WriteWholeFile(dir.filePath(QStringLiteral("missing/document")), "bytes"));
    EXPECT_FALSE(WriteWholeFile(dir.path(), "bytes")); // a folder, not a file
}

// A link is saved through to the regular file it leads to and stays a link;
// a pipe, or a link to one, is left as it is and the save fails.
TEST(WholeFile, OnlyARegularFileIsReplacedThroughALink)
{
    using namespace nonregular;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto path = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    QFile target(path("target"));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("old");
    target.close();
    ASSERT_TRUE(MakeLink("target", path("link").toStdString()));
    ASSERT_TRUE(MakePipe(path("pipe").toStdString()));
    ASSERT_TRUE(MakeLink("pipe", path("to-pipe").toStdString()));

    EXPECT_TRUE(WriteWholeFile(path("link"), "new"));
    EXPECT_TRUE(IsLink(path("link").toStdString()));
    EXPECT_EQ(FileBytes(path("target")), QByteArray("new"));
    for (const char* name : {"pipe", "to-pipe"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(WriteWholeFile(path(name), "new"));
        EXPECT_TRUE(IsPipe(path("pipe").toStdString()));
    }
    EXPECT_TRUE(IsLink(path("to-pipe").toStdString()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(), 4);
}

// As root, a save through a link to /dev/null would turn the device into a
// plain file.
TEST(WholeFile, ADeviceIsNeverReplaced)
{
    using namespace nonregular;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string node = dir.filePath(QStringLiteral("null")).toStdString();
    if (const std::string why = MakeDeviceNode(node, kNull); !why.empty())
        GTEST_SKIP() << why;
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(MakeLink("null", link.toStdString()));
    for (const QString& path : {link, QString::fromStdString(node)}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(WriteWholeFile(path, "bytes"));
        EXPECT_TRUE(IsDeviceNode(node, kNull));
        EXPECT_TRUE(IsLink(link.toStdString()));
    }
}

// Each read runs in a child process, so a read that blocks on a pipe fails
// the test instead of hanging it.
TEST(WholeFile, OnlyARegularFileIsReadAndNoFurtherThanAsked)
{
    using namespace nonregular;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto path = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    const QByteArray large(5000, 'l');
    for (const auto& [name, bytes] : {std::pair{"large", large}, std::pair{"empty", QByteArray()}}) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    ASSERT_TRUE(MakeLink("large", path("to-large").toStdString()));
    ASSERT_TRUE(MakeLink("none", path("dangling").toStdString()));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    ASSERT_TRUE(MakePipe(path("pipe").toStdString()));
    ASSERT_TRUE(MakeLink("pipe", path("to-pipe").toStdString()));

    struct Case {
        const char* name;
        qint64 max;
        FileStart::Status status;
        bool whole;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"large", 5000, FileStart::Read, true, large},
        {"large", 4999, FileStart::Read, false, large.left(4999)},
        {"large", 0, FileStart::Read, false, QByteArray()},
        {"to-large", 100000, FileStart::Read, true, large},
        {"empty", 100, FileStart::Read, true, QByteArray()},
        {"none", 100, FileStart::Missing, false, QByteArray()},
        {"dangling", 100, FileStart::Missing, false, QByteArray()},
        {"folder", 100, FileStart::NotRegular, false, QByteArray()},
        {"pipe", 100, FileStart::NotRegular, false, QByteArray()},
        {"to-pipe", 100, FileStart::NotRegular, false, QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", at most " + std::to_string(c.max));
        const auto read = [&] {
            const FileStart r = ReadFileStart(path(c.name), c.max);
            return r.status == c.status && r.whole == c.whole && r.bytes == c.bytes ? 0 : 1;
        };
        EXPECT_EQ(RunInChild(read, 20), "exit 0");
    }
}

// Any name the file system holds is read and replaced under that name: up to
// 255 bytes (the temporary file's own name must fit too), bytes that are not
// UTF-8. The replacement keeps the old file's permissions.
TEST(WholeFile, EveryNameTheFileSystemHoldsIsReadAndReplaced)
{
    const QByteArray names[] = {
        QByteArray(250, 'a'),
        QByteArray(251, 'b') + ".dat",
        "caf\xe9.dat",
        QByteArray(125, '\xe9') + QByteArray(126, 'c') + ".dat",
    };
    for (const QByteArray& name : names) {
        SCOPED_TRACE(name.size());
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QByteArray native = QFile::encodeName(dir.path()) + '/' + name;
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL, 0640);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "old", 3), 3);
        ::fchmod(fd, 0640);
        ::close(fd);

        const QString path = FileNameFromBytes(native);
        const FileStart read = ReadFileStart(path, 100);
        EXPECT_EQ(read.status, FileStart::Read);
        EXPECT_EQ(read.bytes, QByteArray("old"));
        EXPECT_TRUE(WriteWholeFile(path, "new bytes"));
        EXPECT_EQ(Names(dir.path()), std::vector<QByteArray>{name});
        EXPECT_EQ(ReadFileStart(path, 100).bytes, QByteArray("new bytes"));
        EXPECT_EQ(Permissions(native), mode_t(0640));
        std::filesystem::remove(native.toStdString()); // Qt's own removal cannot name it
    }
}

// A new file takes the permissions the user's file mask leaves; a file that
// may not be written is left alone (only where the test cannot write it: an
// administrator may).
TEST(WholeFile, ANewFileFollowsTheMaskAndAReadOnlyOneStays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString made = dir.filePath(QStringLiteral("new"));
    const mode_t mask = ::umask(027);
    const bool written = WriteWholeFile(made, "bytes");
    ::umask(mask);
    EXPECT_TRUE(written);
    EXPECT_EQ(Permissions(QFile::encodeName(made)), mode_t(0640));

    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(WriteWholeFile(locked, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0444), 0);
    const bool writable = ::access(QFile::encodeName(locked).constData(), W_OK) == 0;
    EXPECT_EQ(WriteWholeFile(locked, "new"), writable);
    EXPECT_EQ(FileBytes(locked), writable ? QByteArray("new") : QByteArray("old"));
    EXPECT_EQ(Names(dir.path()).size(), 2u);
}

// A file larger than allowed is refused from the size it claims, before a
// buffer is sized: a child that may take 64 MB more refuses a file of 4 GB
// (sparse: it takes no disk). A file whose size tells nothing (those of
// /proc claim 0) is refused as soon as it reads past the limit.
TEST(WholeFile, AWholeFileTooLargeIsRefusedUnread)
{
    using namespace nonregular;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto path = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    const QByteArray small(5000, 's');
    {
        QFile f(path("small"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(small);
        QFile huge(path("huge"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(qint64(4) << 30));
    }
    ASSERT_TRUE(MakePipe(path("pipe").toStdString()));

    struct Case {
        QString file;
        qint64 max;
        FileStart::Status status;
        QByteArray bytes;
    };
    const Case cases[] = {
        {path("small"), 5000, FileStart::Read, small},
        {path("small"), 4999, FileStart::TooLarge, QByteArray()},
        {path("huge"), (qint64(4) << 30) - 1, FileStart::TooLarge, QByteArray()},
        {QStringLiteral("/proc/self/status"), 100, FileStart::TooLarge, QByteArray()},
        {path("none"), 100, FileStart::Missing, QByteArray()},
        {path("pipe"), 100, FileStart::NotRegular, QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString() + ", at most " + std::to_string(c.max));
        const auto read = [&] {
            const FileStart r = ReadWholeFile(c.file, c.max);
            return r.status == c.status && r.bytes == c.bytes && (r.status != FileStart::Read || r.whole) ? 0 : 1;
        };
        EXPECT_EQ(RunInChild(read, 20, rlim_t(64) << 20), "exit 0");
    }
}
