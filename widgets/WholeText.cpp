#include "widgets/WholeText.h"

#include "platform/Graphics.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace {

// Qt's line edit keeps this many pixels free on each side of its text
// inside its contents, and one more for the cursor.
constexpr int kSideMargin = 2;
constexpr int kCursor = 1;

} // namespace

int ShownTextWidth(const QLineEdit& field)
{
    QStyleOptionFrame opt;
    opt.initFrom(&field);
    opt.rect = field.rect();
    opt.lineWidth = field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &field) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect contents = field.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &field);
    return contents.marginsRemoved(field.textMargins()).width() - 2 * kSideMargin - kCursor;
}

void SetWholeText(QLineEdit& field, const std::string& text)
{
    const QFontMetricsF metrics(field.font(), &field);
    const TextMeasure width = [&metrics](const std::string& s) {
        return metrics.horizontalAdvance(QString::fromStdString(s));
    };
    const int room = ShownTextWidth(field);
    const bool fits = std::round(width(text)) <= room;
    field.setText(QString::fromStdString(fits ? text : Hashes(room, width)));
}
