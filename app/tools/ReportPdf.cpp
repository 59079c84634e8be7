// Prints the report of an example model, after its calculation, to a PDF
// file, the way File > Print does on a printer:
//   report_pdf out.pdf [type code, 12 by default] [first page] [last page]
#include "app/ReportPrinter.h"
#include "core/Module1.h"
#include "core/Codes.h"
#include "elements/ModelFactory.h"
#include "platform/QtUi.h"

#include <QApplication>
#include <QPrinter>

#include <cstdio>
#include <cstdlib>

namespace {

// The summary as the main window shows it after filling its fields.
ReportTexts TextsOf(const ElemFin& m)
{
    ReportTexts t;
    t.title = "Untitled";
    t.date = ReportDate();
    t.titre = m.TitrePb;
    t.nodes = std::to_string(m.NNTu);
    t.elts = std::to_string(m.NELTu);
    t.forces = std::to_string(m.NFEXTu);
    t.reacts = std::to_string(m.NREACu);
    t.frepart = std::to_string(m.NFREPu);
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: report_pdf out.pdf [type code] [first page] [last page]\n");
        return 2;
    }
    auto model = NewModel(argc > 2 ? std::atoi(argv[2]) : TypeCode::Truss2D);
    if (!model) {
        std::fprintf(stderr, "unknown type code\n");
        return 2;
    }
    QtUi ui;
    SetUi(&ui);
    Module1::PrefUniteF = "N";
    Module1::PrefUniteLg = "mm";

    model->iElemFin();
    model->CalculSysteme();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromLocal8Bit(argv[1]));
    if (argc > 4)
        printer.setFromTo(std::atoi(argv[3]), std::atoi(argv[4]));
    const bool printed = PrintReportTo(printer, *model, TextsOf(*model), nullptr);
    SetUi(nullptr);
    if (!printed) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
