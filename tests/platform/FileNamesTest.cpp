#include "platform/FileNames.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

// Every byte string a name can be goes to text and back unchanged: UTF-8 as
// the text it is, other bytes kept one by one, and shown as U+FFFD.
TEST(FileNames, EveryNameGoesBackToItsOwnBytes)
{
    const QChar r = QChar::ReplacementCharacter;
    const struct {
        const char* what;
        QByteArray bytes;
        QString shown;
    } cases[] = {
        {"ASCII", "truss 1.dat", QStringLiteral("truss 1.dat")},
        {"UTF-8 of 2, 3 and 4 bytes", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9d\x84\x9e", QStringLiteral(u"café € 𝄞")},
        {"Latin-1", "caf\xe9.dat", QStringLiteral("caf") + r + QStringLiteral(".dat")},
        {"a sequence cut short", "a\xe2\x82", QStringLiteral("a") + r + r},
        {"a byte that only continues", "\x80x", QString(r) + QStringLiteral("x")},
        {"an overlong slash", "\xc0\xaf", QString(2, r)},
        {"a surrogate written as UTF-8", "\xed\xb3\xa9", QString(3, r)},
        {"past U+10FFFF", "\xf4\x90\x80\x80", QString(4, r)},
        {"a kept byte before a whole character", "\xe9\xc3\xa9", QString(r) + QStringLiteral(u"é")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = FileNameFromBytes(c.bytes);
        EXPECT_EQ(FileNameBytes(name), c.bytes);
        EXPECT_EQ(ShownFileName(QStringLiteral("/folder/") + name), c.shown);
    }
}

// Text that no bytes stand for names no file: a NUL would cut the name short
// to another file's.
TEST(FileNames, TextThatNoFileCanBearGivesNoName)
{
    EXPECT_TRUE(FileNameBytes(QStringLiteral("a") + QChar(0) + QStringLiteral("b")).isEmpty());
    EXPECT_TRUE(FileNameBytes(QStringLiteral("a") + QChar(0xD834)).isEmpty()); // half of a character
    EXPECT_TRUE(FileNameBytes(QString(QChar(0xDC41))).isEmpty());              // no byte of its own
}

TEST(FileNames, ACommandLineNameIsTakenFromTheCurrentFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString relative = CommandLineFileName("../caf\xe9.dat");
    const QString absolute = CommandLineFileName("/tmp/caf\xe9.dat");
    QDir::setCurrent(before);
    EXPECT_EQ(FileNameBytes(relative), QFile::encodeName(dir.path()) + "/../caf\xe9.dat");
    EXPECT_EQ(FileNameBytes(absolute), QByteArray("/tmp/caf\xe9.dat"));
}
