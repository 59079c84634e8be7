/*
 * Loads bitmaps by name from the resources folder and caches them in a hash owned by the
 * application object, so the cached pixmaps are deleted with it. A failed load is not cached and
 * is tried again at the next call.
 */
#include "widgets/Pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QObject>
#include <QPointer>

namespace Pictures {

namespace {

// The cache lives with the application object, so that no pixmap outlives it.
class Cache : public QObject {
public:
    explicit Cache(QObject* parent) : QObject(parent) {}
    QHash<QString, QPixmap> pics;
};

QPointer<Cache> gCache;
QString gFolder;

Cache* TheCache()
{
    // There is no cache before the application object exists. The QPointer turns null once Qt
    // deletes the cache with its parent.
    if (!gCache && QCoreApplication::instance())
        gCache = new Cache(QCoreApplication::instance());
    return gCache.data();
}

} // namespace

QString Folder()
{
    const QString folder = gFolder.isEmpty()
                               ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("resources"))
                               : gFolder;
    // A folder set through SetFolder that does not exist also answers empty, so Picture gives a
    // null pixmap rather than looking beside the executable.
    return QFileInfo(folder).isDir() ? folder : QString();
}

void SetFolder(const QString& folder) { gFolder = folder; }

QPixmap Picture(const QString& name)
{
    Cache* cache = TheCache();
    if (!cache)
        return QPixmap();
    const auto it = cache->pics.constFind(name);
    if (it != cache->pics.constEnd())
        return *it;
    const QString folder = Folder();
    if (folder.isEmpty())
        return QPixmap();
    QPixmap pic;
    // "Loupe", for example, reads "Loupe.bmp" in that folder.
    if (!pic.load(QDir(folder).filePath(name + QStringLiteral(".bmp"))))
        return QPixmap();
    cache->pics.insert(name, pic);
    return pic;
}

} // namespace Pictures
