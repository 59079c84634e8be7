#pragma once
// The report on a printer: the page context Qt gives it and File > Print.
#include "app/Report.h"

#include <QPageLayout>

#include <memory>
#include <optional>
#include <string>

class QPainter;
class QPrinter;
class QtGraphics;

// Today in the system's short date form, for the page header.
std::string ReportDate();

// The pages of a printer as the report's graphics context. The painter works
// in units of 1/72 inch whatever the printer's resolution, so the report's
// pixel offsets and column widths keep their proportions on paper; the
// default font keeps its size in points and its line spacing, rounded up,
// is the text height. Drawing is clipped to the printable area.
class ReportPages {
public:
    explicit ReportPages(QPrinter& printer);
    ~ReportPages();
    ReportPages(const ReportPages&) = delete;
    ReportPages& operator=(const ReportPages&) = delete;

    // False when the printer (or the PDF file) could not be opened.
    bool IsActive() const { return g_ != nullptr; }
    Graphics& Page();
    // Ends the job, the last page written (which may run out of memory).
    void End();

private:
    class PointGraphics;
    int exceptions_; // in flight when made: more when the report stops short
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<QtGraphics> qt_;
    std::unique_ptr<PointGraphics> g_;
};

// Prints the report on a printer already set up, its page range included
// (from and to pages of 0: all pages). Answers false when the printer could
// not be opened; nothing is printed then.
bool PrintReportTo(QPrinter& printer, ElemFin& m, const ReportTexts& texts,
                   const std::function<void(const cArrayRef&)>& setTab);

// File > Print of a main window: warns first when the model holds no
// results, then opens the print dialog (page range enabled) on the
// application's page setup, when the user accepted one; a cancelled dialog
// prints nothing. texts carry the window's title and summary fields; the
// date is today's.
void PrintCommand(ElemFin& m, ReportTexts texts, const std::function<void(const cArrayRef&)>& setTab,
                  const std::optional<QPageLayout>& pageSetup);
