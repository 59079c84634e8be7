#include "app/ReportPrinter.h"

#include "core/ElemFin.h"
#include "core/Module1.h"
#include "platform/QtGraphics.h"

#include <QDate>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

// The page context as the report sees it, in units of 1/72 inch. Qt strokes
// a one-unit pen centred on the line, which would put the one-point table
// lines half a point off the two-point ones; here every straight line is the
// block its pen sweeps, right of and below each point, whatever the pen.
class ReportPages::PointGraphics final : public Graphics {
public:
    PointGraphics(QtGraphics& g, QPainter& painter) : g_(g), painter_(painter) {}

    Int32 Width() const override { return g_.Width(); }
    Int32 Height() const override { return g_.Height(); }
    void ForeColor(Color c) override { g_.ForeColor(c); }
    Color ForeColor() const override { return g_.ForeColor(); }
    void PenWidth(Int32 w) override { g_.PenWidth(w); }
    Int32 PenWidth() const override { return g_.PenWidth(); }
    void PenHeight(Int32 h) override { g_.PenHeight(h); }
    Int32 PenHeight() const override { return g_.PenHeight(); }

    void DrawLine(Int32 x1, Int32 y1, Int32 x2, Int32 y2) override
    {
        if (x1 != x2 && y1 != y2) {
            g_.DrawLine(x1, y1, x2, y2);
            return;
        }
        if (g_.PenWidth() <= 0 || g_.PenHeight() <= 0)
            return;
        g_.FillRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + g_.PenWidth(),
                    std::abs(y2 - y1) + g_.PenHeight());
    }
    void DrawRect(Int32 x, Int32 y, Int32 w, Int32 h) override { g_.DrawRect(x, y, w, h); }
    void FillRect(Int32 x, Int32 y, Int32 w, Int32 h) override { g_.FillRect(x, y, w, h); }
    void DrawOval(Int32 x, Int32 y, Int32 w, Int32 h) override { g_.DrawOval(x, y, w, h); }
    void FillOval(Int32 x, Int32 y, Int32 w, Int32 h) override { g_.FillOval(x, y, w, h); }
    void DrawPolygon(const std::vector<Int32>& xy) override { g_.DrawPolygon(xy); }
    void FillPolygon(const std::vector<Int32>& xy) override { g_.FillPolygon(xy); }

    void DrawString(const std::string& text, Int32 x, Int32 y, Int32 wrapWidth = 0) override
    {
        g_.DrawString(text, x, y, wrapWidth);
    }
    double StringWidth(const std::string& text) override { return g_.StringWidth(text); }
    // The font's line spacing rounded up, never rounded down: a line shorter
    // than the font would put one line's text on the next line's rules.
    Int32 TextHeight() override { return ToInt32(std::ceil(QFontMetricsF(painter_.font(), painter_.device()).lineSpacing())); }
    Int32 TextHeight(const std::string& text, Int32 wrapWidth) override
    {
        return TextHeight() * static_cast<Int32>(WrapLines(text, wrapWidth, [this](const std::string& s) {
                                                     return StringWidth(s);
                                                 }).size());
    }

    Int32 FirstPage() const override { return g_.FirstPage(); }
    Int32 LastPage() const override { return g_.LastPage(); }
    void NextPage() override { g_.NextPage(); }

private:
    QtGraphics& g_;
    QPainter& painter_;
};

std::string ReportDate()
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
}

ReportPages::ReportPages(QPrinter& printer)
    : exceptions_(std::uncaught_exceptions()), painter_(std::make_unique<QPainter>())
{
    if (!painter_->begin(&printer))
        return;
    const double dpiX = printer.logicalDpiX(), dpiY = printer.logicalDpiY();
    const double sx = dpiX / 72.0, sy = dpiY / 72.0;
    painter_->scale(sx, sy);
    const Int32 width = ToInt32(std::floor(printer.width() / sx));
    const Int32 height = ToInt32(std::floor(printer.height() / sy));

    // The default font keeps its size on paper: a size of P points becomes P
    // units of the scaled painter. Unhinted, so widths scale with the glyphs.
    QFont font = painter_->font();
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize();
    font.setPointSizeF(points * 72.0 / dpiY);
    font.setHintingPreference(QFont::PreferNoHinting);
    painter_->setFont(font);
    painter_->setClipRect(QRect(0, 0, width, height));

    qt_ = std::make_unique<QtGraphics>(*painter_, width, height, &printer);
    g_ = std::make_unique<PointGraphics>(*qt_, *painter_);
}

ReportPages::~ReportPages()
{
    if (!painter_->isActive())
        return;
    // A job that End did not close is closed here, unless the report stopped
    // short, memory having run out: it is dropped as it is then, as writing
    // its pages and fonts with the memory just gone would go through Qt code
    // that does not all survive that. A painter left active (closing failed
    // or was not tried) is let go, as it would close the job in its own
    // destructor, and nothing may throw from one.
    if (std::uncaught_exceptions() == exceptions_) {
        try {
            End();
            return;
        } catch (const std::exception&) {
        }
    }
    static_cast<void>(painter_.release());
}

void ReportPages::End()
{
    g_.reset();
    qt_.reset();
    if (painter_->isActive())
        painter_->end();
}

Graphics& ReportPages::Page() { return *g_; }

bool PrintReportTo(QPrinter& printer, ElemFin& m, const ReportTexts& texts,
                   const std::function<void(const cArrayRef&)>& setTab)
{
    ReportPages pages(printer);
    if (!pages.IsActive())
        return false;
    PrintReport(pages.Page(), m, texts, setTab);
    pages.End();
    return true;
}

void PrintCommand(ElemFin& m, ReportTexts texts, const std::function<void(const cArrayRef&)>& setTab,
                  const std::optional<QPageLayout>& pageSetup)
{
    if (!m.bCalcul)
        Module1::MessageErreur("The results will not print because they did not computed.");

    QPrinter printer(QPrinter::HighResolution);
    if (pageSetup && pageSetup->isValid())
        printer.setPageLayout(*pageSetup);
    QPrintDialog dialog(&printer);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, 9999);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // All pages: no range, which the page context reads as 1 to the last.
    if (printer.printRange() != QPrinter::PageRange)
        printer.setFromTo(0, 0);

    texts.date = ReportDate();
    PrintReportTo(printer, m, texts, setTab);
}
