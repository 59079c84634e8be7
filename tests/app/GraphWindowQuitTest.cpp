// Quit closes the graph windows before the preferences file is written, so
// the geometry of the last one closed is kept for the next run.
#include "app/Capp.h"
#include "app/Prefs.h"
#include "elements/truss/Barre2D.h"
#include "graph/winGraph2D.h"
#include "widgets/WindowGeometry.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(GraphWindowQuit, TheLastGraphGeometryGoesIntoThePreferencesFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Prefs::Values saved = Prefs::Current();
    const QString savedPath = App().PrefsPath;
    App().PrefsPath = dir.filePath(QStringLiteral("Quendarill prefs"));

    auto model = std::make_shared<Barre2D>();
    model->iElemFin();
    QPointer<winGraph2D> w = new winGraph2D;
    w->iwinGraph2D(model, 1);
    w->show();
    ApplyGeometry(*w, {130, 95, 510, 420});
    EXPECT_TRUE(App().Quit());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());

    QFile prefs(App().PrefsPath);
    ASSERT_TRUE(prefs.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = prefs.readAll().split('\n');
    ASSERT_GE(lines.size(), 8);
    const WindowGeometry kept = RememberedGraphGeometry();
    EXPECT_EQ(kept.width, 510);
    EXPECT_EQ(kept.height, 420);
    // Lines 5 to 8: left, top, height, width.
    EXPECT_EQ(lines[4].trimmed().toInt(), kept.left);
    EXPECT_EQ(lines[5].trimmed().toInt(), kept.top);
    EXPECT_EQ(lines[6].trimmed(), QByteArray("420"));
    EXPECT_EQ(lines[7].trimmed(), QByteArray("510"));

    App().PrefsPath = savedPath;
    Prefs::Apply(saved);
    App().UpdateMenuWindow();
}
