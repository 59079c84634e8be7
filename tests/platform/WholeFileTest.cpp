#include "platform/WholeFile.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray FileBytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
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
