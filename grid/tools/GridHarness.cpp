// Shows a 30-row node table in the grid with its title strips and scroll
// bars, scrolled down and with a selection, the way the main window lays
// them out. With a file name as argument it saves the window as a PNG and quits.
#include "core/Codes.h"
#include "core/Module1.h"
#include "grid/CTableau.h"
#include "grid/CTitreCol.h"
#include "grid/CTitreRangees.h"
#include "platform/QtUi.h"

#include <QApplication>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <memory>

namespace {

cArrayRef NodeTable()
{
    // Arrays hold five entries for four columns; entry 0 is the table's own.
    auto t = std::make_shared<cArray>();
    t->iArray(30, 4);
    t->bEditable = true;
    t->quoi = TableKind::Nodes;
    const std::string f = Module1::MadeFormatCol(Module1::prefNbDigitEntier, Module1::prefNbDigitDeci);
    t->TitreCol = {"Nodes", "X (mm)", "Y (mm)", "Z (mm)", "Support"};
    t->FormatCol = {"", f, f, f, "05-###0"};
    t->largCol = {40, 100, 100, 100, 70};
    for (Int32 r = 1; r <= 30; ++r) {
        t->Put(r, 1, 250.0 * (r - 1));
        t->Put(r, 2, 1000.0 * std::sin(r / 3.0));
        // Every fourth row of column 3 holds a negative value with five integer digits.
        t->Put(r, 3, r % 4 == 0 ? -12345.678 : 0.5 * r);
        t->Put(r, 4, r % 7 == 1 ? 1 : 0);
    }
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QtUi ui;
    // Registers the Qt services behind Ui() before any widget is made or measured.
    SetUi(&ui);

    QWidget window;
    window.setWindowTitle("Grid");
    window.resize(480, 300);
    const int gridX = 60, gridY = 20, gridW = 400, gridH = 260;

    auto* cols = new CTitreCol(&window);
    cols->setGeometry(gridX, 0, gridW, 20);
    auto* rows = new CTitreRangees(&window);
    rows->setGeometry(0, gridY, 60, gridH);
    auto* grid = new CTableau(&window);
    grid->setGeometry(gridX, gridY, gridW, gridH);
    auto* vbar = new QScrollBar(Qt::Vertical, &window);
    vbar->setGeometry(gridX + gridW, gridY, 16, gridH);
    auto* hbar = new QScrollBar(Qt::Horizontal, &window);
    hbar->setGeometry(gridX, gridY + gridH, gridW, 16);

    cArrayRef table = NodeTable();
    rows->ITitreRangees(table->NbLignes, 20);
    // The title strip takes the grid's shown widths, not the stored ones, so its titles line up
    // with the grid's columns.
    cols->ITitreCol(table->NbColonnes, grid->ShownWidths(*table), table->TitreCol);
    grid->ITableau(table);

    Int32 contentW = 0;
    // Content narrower than the 400-pixel view gives a horizontal range of 0.
    for (Int32 c = 1; c <= grid->NbColonnes; ++c)
        contentW += grid->LargColonnes[static_cast<std::size_t>(c - 1)];
    // With rows of 20 pixels, 30 × 20 − 260 gives 340 pixels of scroll.
    vbar->setRange(0, std::max(0, grid->NbRangees * grid->HautRangees - gridH));
    vbar->setPageStep(gridH);
    vbar->setSingleStep(10);
    hbar->setRange(0, std::max(0, contentW - gridW));
    hbar->setPageStep(gridW);
    QObject::connect(vbar, &QScrollBar::valueChanged, [&](int v) {
        // The grid and the row strip take the same offset before both repaint, so the numbers stay
        // beside their rows.
        grid->Ypos = rows->Ypos = v;
        grid->Refresh();
        rows->Refresh();
    });
    QObject::connect(hbar, &QScrollBar::valueChanged, [&](int v) {
        grid->Xpos = cols->Xpos = v;
        grid->Refresh();
        cols->Refresh();
    });
    grid->MouseWheel = [&](Int32, Int32, Int32 dx, Int32 dy) {
        // Canvas passes whole notches, positive downward or rightward, so one notch moves one row
        // or one pixel. setValue clamps to the range.
        vbar->setValue(grid->Ypos + dy * grid->HautRangees);
        hbar->setValue(grid->Xpos + dx);
        return true;
    };
    grid->ClickCell = [&](Int32, Int32) { grid->SetFocus(); };

    // Rows 12 to 15 of columns 1 to 2 selected, the view scrolled to row 8.
    grid->PrevXcell = 1;
    grid->PrevYcell = 12;
    grid->xCell = 2;
    grid->yCell = 15;
    // 140 pixels is seven rows of 20, which puts row 8 at the top. valueChanged then scrolls both
    // the grid and the strip.
    vbar->setValue(7 * 20);

    window.show();
    if (argc > 1) {
        const QString file = QString::fromLocal8Bit(argv[1]);
        // Waits 300 ms after show so the window has painted; quitting then ends exec.
        QTimer::singleShot(300, [&window, &app, file] {
            window.grab().save(file);
            app.quit();
        });
    }
    return app.exec();
}
