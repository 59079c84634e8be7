// The report on a Qt printer: page units, PDF pages, the print command.
#include "app/ReportPrinter.h"
#include "core/Module1.h"
#include "elements/truss/Barre2D.h"
#include "platform/Graphics.h"
#include "support/ChildProcess.h"
#include "support/RecordingUi.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <new>

namespace {

class ReportPrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Module1::PrefUniteF = std::string("N");
        Module1::PrefUniteLg = std::string("mm");
        ASSERT_TRUE(dir.isValid());
    }

    QString Pdf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    RecordingUi ui;
    QTemporaryDir dir;
};

void ToPdf(QPrinter& printer, const QString& file, int resolution = 1200)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(resolution);
    printer.setPageSize(QPageSize(QPageSize::A6));
}

int PdfPages(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = f.readAll();
    return static_cast<int>(data.count("/Type /Page\n") + data.count("/Type /Page "));
}

// The example truss with its node table grown to `nodes` rows.
void Grow(Barre2D& m, Int32 nodes)
{
    while (m.cCORGu->NbLignes < nodes)
        m.cCORGu->AddLigne(m.cCORGu->NbLignes + 1);
    m.NNTu = m.cCORGu->NbLignes;
}

ReportTexts TextsOf(const ElemFin& m)
{
    ReportTexts t;
    t.title = "Untitled";
    t.titre = m.TitrePb;
    t.nodes = std::to_string(m.NNTu);
    return t;
}

} // namespace

TEST_F(ReportPrinterTest, PagesAreInPointsWhateverTheResolution)
{
    Int32 width[2], height[2], line[2];
    const int dpi[2] = {300, 1200};
    for (int i = 0; i < 2; ++i) {
        QPrinter printer(QPrinter::HighResolution);
        ToPdf(printer, Pdf("units.pdf"), dpi[i]);
        ReportPages pages(printer);
        ASSERT_TRUE(pages.IsActive());
        width[i] = pages.Page().Width();
        height[i] = pages.Page().Height();
        line[i] = pages.Page().TextHeight();
        const QRectF paint = printer.pageLayout().paintRect(QPageLayout::Point);
        EXPECT_NEAR(width[i], paint.width(), 1.0);
        EXPECT_NEAR(height[i], paint.height(), 1.0);
        // The default font's line, in points: a text line, not a scaled-down or blown-up one.
        EXPECT_GE(line[i], 8);
        EXPECT_LE(line[i], 24);
    }
    EXPECT_NEAR(width[0], width[1], 1);
    EXPECT_NEAR(height[0], height[1], 1);
    EXPECT_NEAR(line[0], line[1], 1);
}

TEST_F(ReportPrinterTest, PdfHasOneSheetPerPageOfTheRange)
{
    Barre2D m;
    m.iElemFin();
    Grow(m, 80);
    struct Case {
        int from, to;
        int sheets;  // 0: count the whole report
    };
    int all = 0;
    for (const Case c : {Case{0, 0, 0}, Case{2, 3, 2}, Case{2, 2, 1}}) {
        QPrinter printer(QPrinter::HighResolution);
        ToPdf(printer, Pdf("range.pdf"));
        printer.setFromTo(c.from, c.to);
        ASSERT_TRUE(PrintReportTo(printer, m, TextsOf(m), nullptr));
        const int sheets = PdfPages(Pdf("range.pdf"));
        if (c.sheets == 0) {
            all = sheets;
            EXPECT_GE(all, 3);
        } else {
            EXPECT_EQ(sheets, c.sheets) << c.from << "-" << c.to;
        }
    }

    QPrinter bad(QPrinter::HighResolution);
    ToPdf(bad, Pdf("no such folder/report.pdf"));
    EXPECT_FALSE(PrintReportTo(bad, m, TextsOf(m), nullptr));
}

// A report that runs out of memory on its way to the printer (the PDF
// engine writes each page as the next one starts, and the last as the job
// ends) stops with std::bad_alloc for the command to tell, never ends the
// program from the job's end. Each print runs in a child allowed 1 MB more
// than the last, until the report prints whole; the children of a fresh
// process, which holds no room that earlier tests left.
TEST_F(ReportPrinterTest, AReportShortOfMemoryStopsAndTheProgramGoesOn)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer ends the process where memory runs out: there is no std::bad_alloc to answer";
#endif
    if (RanAloneInAFreshProcess(300))
        return;
    Barre2D m;
    m.iElemFin();
    Grow(m, 80);
    // A first print here loads the printer plugin, CUPS and the fonts, as a
    // running program has them: their loading is Qt's, and does not survive
    // memory that runs out.
    {
        QPrinter printer(QPrinter::HighResolution);
        ToPdf(printer, Pdf("whole.pdf"));
        ASSERT_TRUE(PrintReportTo(printer, m, TextsOf(m), nullptr));
    }
    const auto print = [&] {
        try {
            QPrinter printer(QPrinter::HighResolution);
            ToPdf(printer, Pdf("short.pdf"));
            return PrintReportTo(printer, m, TextsOf(m), nullptr) && PdfPages(Pdf("short.pdf")) >= 3 ? kDoneWithMemory
                                                                                                     : 1;
        } catch (const std::bad_alloc&) {
            return kRefusedForMemory;
        }
    };
    const MemorySweep sweep = SweepMemory(print, rlim_t(1) << 20, rlim_t(256) << 20);
    EXPECT_EQ(sweep.odd, "");
    EXPECT_TRUE(sweep.refused);
    EXPECT_TRUE(sweep.done);
}

TEST_F(ReportPrinterTest, CommandWarnsWithoutResultsAndCancelPrintsNothing)
{
    // The dialog starts from the application's page setup when there is one.
    const QPageLayout a5(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(20, 20, 20, 20));
    for (const bool computed : {false, true}) {
        Barre2D m;
        m.iElemFin();
        if (computed)
            m.CalculSysteme();
        ui.Clear();
        const std::optional<QPageLayout> setup = computed ? std::optional<QPageLayout>(a5) : std::nullopt;
        bool dialogShown = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialogShown = true;
            if (setup) {
                const QPageLayout used = dialog->printer()->pageLayout();
                EXPECT_EQ(used.pageSize().id(), QPageSize::A5);
                EXPECT_EQ(used.orientation(), QPageLayout::Landscape);
            }
            EXPECT_TRUE(dialog->testOption(QAbstractPrintDialog::PrintPageRange));
            dialog->reject();
        });
        int shown = 0;
        PrintCommand(m, TextsOf(m), [&](const cArrayRef&) { ++shown; }, setup);
        EXPECT_TRUE(dialogShown);
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(m.cResult->quoi, 0);
        if (computed) {
            EXPECT_TRUE(ui.Messages().empty());
        } else {
            EXPECT_EQ(ui.log, (std::vector<std::string>{
                                  "beep", "message:The results will not print because they did not computed."}));
        }
    }
}
