/*
 * Converts between a file's raw name bytes and a QString without losing anything. Valid UTF-8 runs
 * decode normally. Each byte that begins no well-formed sequence becomes one code point from
 * U+DC80 to U+DCFF, and FileNameBytes turns that code point back into the same byte. ShownFileName
 * and CommandLineFileName build on FileNameFromBytes, so every name they give keeps those bytes.
 */
#include "platform/FileNames.h"

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

// Only bytes 0x80 and up are ever kept, because each ASCII byte is a sequence of its own. For
// example, 0xE9 becomes U+DCE9.
constexpr char16_t kKeptBase = 0xDC00; // a kept byte b is the code point kKeptBase + b, b >= 0x80

bool IsKeptByte(char16_t u) { return u >= 0xDC80 && u <= 0xDCFF; }

// Length of the well-formed UTF-8 sequence that starts s (Unicode's table of
// well-formed byte sequences: no overlong form, no surrogate, nothing past
// U+10FFFF); 0 when there is none.
int SequenceLength(const unsigned char* s, qsizetype left)
{
    const unsigned char b = s[0];
    if (b < 0x80)
        return 1;
    int n = 0;
    // The narrower second-byte ranges shut out overlong forms (E0 needs A0..BF, F0 needs 90..BF),
    // surrogates (ED needs 80..9F) and values past U+10FFFF (F4 needs 80..8F).
    unsigned char lo = 0x80, hi = 0xBF; // the range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        lo = b == 0xE0 ? 0xA0 : lo;
        hi = b == 0xED ? 0x9F : hi;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        lo = b == 0xF0 ? 0x90 : lo;
        hi = b == 0xF4 ? 0x8F : hi;
    } else {
        return 0;
    }
    // The length test comes first and short-circuits, so no byte past the end of the buffer is
    // read.
    if (left < n || s[1] < lo || s[1] > hi)
        return 0;
    for (int k = 2; k < n; ++k)
        if (s[k] < 0x80 || s[k] > 0xBF)
            return 0;
    return n;
}

void AppendUtf8(QByteArray& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

} // namespace

QString FileNameFromBytes(const QByteArray& bytes)
{
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    QString name;
    name.reserve(size);
    for (qsizetype i = 0; i < size;) {
        // For example, in "caf\xe9.dat" the letters are one byte each. 0xE9 would open a
        // three-byte form, but '.' is out of the second-byte range, so the result is 0 and the
        // byte is kept.
        if (const int n = SequenceLength(s + i, size - i)) {
            name += QString::fromUtf8(bytes.constData() + i, n);
            i += n;
        } else {
            name += QChar(char16_t(kKeptBase + s[i]));
            ++i;
        }
    }
    return name;
}

QByteArray FileNameBytes(const QString& name)
{
    QByteArray out;
    // Three bytes per UTF-16 unit is the most any unit needs, since a surrogate pair gives four
    // bytes for two units.
    out.reserve(name.size() * 3);
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name[i].unicode();
        // A NUL makes the whole name unusable, so the result is empty rather than a shorter name.
        if (u == 0)
            return {};
        // A full pair is checked before kept bytes. Kept bytes are low surrogates themselves, so a
        // lone low surrogate outside that range is refused further down.
        if (QChar::isHighSurrogate(u) && i + 1 < name.size() && QChar::isLowSurrogate(name[i + 1].unicode())) {
            AppendUtf8(out, QChar::surrogateToUcs4(u, name[i + 1].unicode()));
            ++i;
        } else if (IsKeptByte(u)) {
            out += char(u - kKeptBase);
        } else if (QChar::isSurrogate(u)) {
            return {}; // half of a character: no bytes stand for it
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

QString ShownFileName(const QString& path)
{
    // With no slash, lastIndexOf gives -1, and the +1 takes the whole text.
    QString shown = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    for (QChar& c : shown)
        if (IsKeptByte(c.unicode()))
            c = QChar::ReplacementCharacter;
    return shown;
}

QString CommandLineFileName(const char* argument)
{
    QByteArray path(argument);
    // An empty or already absolute argument is taken as it stands.
    if (!path.isEmpty() && !path.startsWith('/')) {
        // getcwd with a null buffer allocates the folder name, and the unique_ptr frees it. If
        // getcwd fails, the path stays relative.
        const std::unique_ptr<char, decltype(&std::free)> folder(::getcwd(nullptr, 0), &std::free);
        if (folder) {
            QByteArray absolute(folder.get());
            if (!absolute.endsWith('/'))
                absolute += '/';
            path = absolute + path;
        }
    }
    return FileNameFromBytes(path);
}
