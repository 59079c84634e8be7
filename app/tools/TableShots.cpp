// Every table of the seven example models, as a person sees it: File > New
// > each model, each "Edit" button, "Comput", then "Displacement",
// "Stresses" and "Reactions", at the default digits and again at 5 decimals
// (set in Preferences...), each a picture of the whole screen; the printed
// report of each, computed, as a PDF. Then a frame with a node at
// x = 99999999 mm and a support moment of 1e7 N.mm, and the detail window of
// a cantilever whose root moment is 1e12 N.mm with its cursor at both ends.
//   table_shots OUTDIR
// Run inside an X server, with a window manager for the frames
// (app/tools/every-table.sh does both).
#include "app/Capp.h"
#include "app/Fenetre1.h"
#include "app/ReportPrinter.h"
#include "core/Module1.h"
#include "core/TableBuild.h"
#include "detail/DetailWindow.h"
#include "settings/Preferences.h"
#include "widgets/Pictures.h"
#include "widgets/SharedWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QThread>

#include <cstdio>
#include <string>

namespace {

QString out;

// Lets the window manager frame and Qt paint what was just shown.
void Settle(int ms = 400)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

void Shot(const std::string& name)
{
    Settle();
    const QString file = out + QString::fromStdString(name) + QStringLiteral(".png");
    const bool ok = QGuiApplication::primaryScreen()->grabWindow(0).save(file);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(file));
}

// The table on show; scrolled to its right end too when wider than the grid.
void TableShot(Fenetre1* w, const std::string& name)
{
    Shot(name);
    if (w->ScrollBarHori->maximum() > 0) {
        w->ScrollBarHori->setValue(w->ScrollBarHori->maximum());
        Shot(name + "-right");
    }
}

void Click(Fenetre1* w, const char* button) { w->Control<QPushButton>(button)->click(); }

Fenetre1* New(const char* item)
{
    App().RouteMenuItem(item);
    auto* w = dynamic_cast<Fenetre1*>(App().DocumentWindows().back());
    Settle();
    // Every column and row of the examples in view, as wide as the screen allows.
    w->SetContentSize(1240, 700);
    w->activateWindow();
    return w;
}

void Print(Fenetre1* w, const std::string& name)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = out + QString::fromStdString(name) + QStringLiteral(".pdf");
    printer.setOutputFileName(file);
    ReportTexts texts = w->PrintTexts();
    texts.date = ReportDate();
    const bool ok = PrintReportTo(printer, *w->itsContents, texts, [w](const cArrayRef& t) { w->SetTab(t); });
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(file));
}

// Every user table, "Comput", every result table and the report.
void EveryTable(const char* item, const std::string& name)
{
    Fenetre1* w = New(item);
    const struct {
        const char* button;
        const char* table;
    } tables[] = {{"ButEditNoeuds", "nodes"},   {"ButEditElts", "elements"}, {"ButEditFponct", "point-loads"},
                  {"ButEditFrepart", "distributed-loads"}, {"ButEditReac", "supports"}};
    for (const auto& t : tables) {
        if (!w->Control<QPushButton>(t.button)->isVisible())
            continue;
        Click(w, t.button);
        TableShot(w, name + "-" + t.table);
    }
    Click(w, "ButCalcul");
    for (const auto& [button, table] : {std::pair{"ButDeplts", "displacements"}, {"ButContraintes", "stresses"},
                                        {"ButReacts", "reactions"}}) {
        Click(w, button);
        TableShot(w, name + "-" + table);
    }
    Print(w, name + "-report");
    delete w;
}

// Preferences... of a main window, its decimals set to n, then OK.
void SetDecimals(int n)
{
    Fenetre1* w = New("FileNewB2D");
    w->_SaisiePref_Action();
    Preferences& prefs = SharedWindow<Preferences>();
    prefs.findChild<QLineEdit*>(QStringLiteral("EditNbDeci"))->setText(QString::number(n));
    Shot("preferences-" + std::to_string(n) + "-decimals");
    prefs.findChild<QPushButton*>(QStringLiteral("PushButton1"))->click();
    Settle();
    delete w;
}

// A frame whose far node stands at x = 99999999 mm, clamped at node 1 and
// loaded by 13500 N at 1000 mm from it: a support moment of 8 integer digits.
void FarNodeAndLargeMoment(const std::string& name)
{
    Fenetre1* w = New("FileNewP2D");
    SetUserTables(*w->itsContents, {.nodes = {{0, 0}, {1000, 0}, {99999999, 0}},
                                    .elements = {{1, 2, 200000, 400, 13333, 10, 0}, {2, 3, 200000, 400, 13333, 10, 0}},
                                    .loads = {{2, 0, -13500, 0}},
                                    .supports = {{1, 1, 1, 1}, {3, 0, 1, 0}}});
    w->MajWin();
    w->SetTab(w->itsContents->cCORGu);
    TableShot(w, name + "-nodes");
    Click(w, "ButCalcul");
    Click(w, "ButReacts");
    TableShot(w, name + "-reactions");
    Print(w, name + "-report");
    delete w;
}

// The example cantilever loaded by 1e9 N at its end: a root moment of
// 1e12 N.mm. Its detail window with the cursor at either end, deflection
// and von Mises stress.
void HugeRootMoment()
{
    Fenetre1* w = New("FileNewP2D");
    w->itsContents->cFEXTu->Put(1, 3, -1e9);
    w->SetTab(w->itsContents->cFEXTu);
    Click(w, "ButCalcul");
    Click(w, "ButContraintes");
    w->Reponse(1);
    Settle();
    DetailWindow* d = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<DetailWindow*>(top); candidate && candidate->isVisible())
            d = candidate;
    if (!d)
        return;
    d->move(560, 300);
    d->activateWindow();
    Shot("detail-1e12-start");
    d->Curseur->setValue(100);
    Shot("detail-1e12-end");
    d->findChild<QRadioButton*>(QStringLiteral("RBMises"))->click();
    d->Curseur->setValue(0);
    Shot("detail-1e12-mises-start");
    d->Curseur->setValue(100);
    Shot("detail-1e12-mises-end");
    delete d;
    delete w;
}

} // namespace

int main(int argc, char** argv)
{
    Capp app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: table_shots OUTDIR\n");
        return 2;
    }
    QDir().mkpath(QString::fromLocal8Bit(argv[1]));
    out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QStringLiteral("/");
    Pictures::SetFolder(QStringLiteral(QND_RESOURCES));
    Module1::PrefUniteF = "N";
    Module1::PrefUniteLg = "mm";
    Module1::PrefWindowLeft = 10;
    Module1::PrefWindowTop = 30;

    const std::pair<const char*, const char*> kinds[] = {
        {"FileNewB2D", "bars2d"},         {"FileNewB3D", "bars3d"},         {"FileNewP2D", "beams2d"},
        {"FileNewP3D", "beams3d"},        {"FileNewContPlane", "plane-stress"}, {"FileNewDefplane", "plane-strain"},
        {"FileNewFlexPlaque", "plate"},
    };
    for (const int decimals : {3, 5}) {
        if (decimals != Module1::prefNbDigitDeci)
            SetDecimals(decimals);
        const std::string digits = std::to_string(decimals) + "dec-";
        for (const auto& [item, name] : kinds)
            EveryTable(item, digits + name);
        FarNodeAndLargeMoment(digits + "frame-far-node");
        if (decimals == 3)
            HugeRootMoment();
    }
    return 0;
}
