// A field shows a number whole or as '#', never cut: the room the field
// gives its text is Qt's own, found here by looking. Qt scrolls a text that
// does not fit so that the cursor shows, so a field looks the same with its
// cursor at either end only when nothing is cut.
#include "widgets/TextSize.h"
#include "widgets/WholeText.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>

namespace {

bool ShowsWhole(QLineEdit& f)
{
    f.setCursorPosition(static_cast<int>(f.text().size()));
    const QImage end = f.grab().toImage();
    f.setCursorPosition(0);
    return end == f.grab().toImage();
}

} // namespace

TEST(WholeText, WholeExactlyWhenTheFieldShowsItWhole)
{
    for (const int size : {12, 16}) {
        for (const auto align : {Qt::AlignRight, Qt::AlignLeft}) {
            QLineEdit field;
            field.resize(130, 22);
            field.setReadOnly(true);
            field.setAlignment(align);
            SetTextSize(&field, size);
            int whole = 0;
            for (int n = 1; n <= 24; ++n) {
                const std::string text = "-" + std::string(static_cast<std::size_t>(n), '9') + ".000";
                SCOPED_TRACE(text);
                SetWholeText(field, text);
                const std::string shown = field.text().toStdString();
                EXPECT_TRUE(ShowsWhole(field));
                if (shown == text) {
                    ++whole;
                    continue;
                }
                EXPECT_FALSE(shown.empty());
                EXPECT_EQ(shown.find_first_not_of('#'), std::string::npos);
                // It would not have shown whole.
                field.setText(QString::fromStdString(text));
                EXPECT_FALSE(ShowsWhole(field));
            }
            EXPECT_GT(whole, 5);
            EXPECT_LT(whole, 24);
        }
    }
}
