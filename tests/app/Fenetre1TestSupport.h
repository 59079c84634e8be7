#pragma once
// A main window opened at its design size on the screen's top left, with its
// controls at hand, a recording user interface and a clock that moves only
// when told (so that two clicks never make a double click by accident).
#include "app/Fenetre1.h"
#include "core/Module1.h"
#include "grid/CTableau.h"
#include "grid/CTitreCol.h"
#include "grid/CTitreRangees.h"
#include "platform/Keys.h"
#include "platform/Ticks.h"
#include "support/RecordingUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A table of rows x widths.size() cells holding 10*row + column.
inline cArrayRef MakeTable(Int32 rows, const std::vector<Int32>& widths, bool editable = true)
{
    auto t = std::make_shared<cArray>();
    const auto cols = static_cast<Int32>(widths.size());
    t->iArray(rows, cols);
    t->bEditable = editable;
    t->quoi = editable ? 1 : 11;
    t->TitreCol[0] = editable ? "Nodes" : "Displ.";
    for (Int32 c = 1; c <= cols; ++c) {
        const auto j = static_cast<std::size_t>(c);
        t->largCol[j] = widths[j - 1];
        t->FormatCol[j] = "05-###0.00";
        t->TitreCol[j] = std::string("C").append(std::to_string(c));
        for (Int32 r = 1; r <= rows; ++r)
            t->Put(r, c, 10.0 * r + c);
    }
    return t;
}

inline std::vector<std::vector<double>> Cells(cArray& t)
{
    std::vector<std::vector<double>> out;
    for (Int32 r = 1; r <= t.NbLignes; ++r) {
        out.emplace_back();
        for (Int32 c = 1; c <= t.NbColonnes; ++c)
            out.back().push_back(t.Get(r, c));
    }
    return out;
}

struct Fenetre1Fixture : ::testing::Test {
    RecordingUi ui{'.'};
    FakeTicks clock{1000};
    Fenetre1* w = nullptr;

    void SetUp() override
    {
        Module1::glastclick = 0;
        Keyboard::Clear();
        Module1::PrefWindowWidth = Fenetre1::kDesignWidth;
        Module1::PrefWindowHeight = Fenetre1::kDesignHeight;
        Module1::PrefWindowLeft = 0;
        Module1::PrefWindowTop = 0;
        w = new Fenetre1;
        Settle();
    }

    void TearDown() override { delete w; }

    // Lets Qt deliver what it has queued (resizes, focus changes).
    static void Settle() { QApplication::processEvents(); }

    // Focus events reach a window only while it is the active one.
    void Activate()
    {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        Settle();
    }

    template <class T>
    T* C(const char* name) const
    {
        return w->Control<T>(name);
    }
    CTableau* Grid() const { return C<CTableau>("Tableau"); }
    CTitreCol* Cols() const { return C<CTitreCol>("TitreCol"); }
    CTitreRangees* Rows() const { return C<CTitreRangees>("TitreRan"); }
    QLineEdit* Editor() const { return C<QLineEdit>("EditCell"); }
    QPushButton* Ok() const { return C<QPushButton>("ButEditCell"); }
    QScrollBar* VBar() const { return C<QScrollBar>("ScrollBarVert"); }
    QScrollBar* HBar() const { return C<QScrollBar>("ScrollBarHori"); }

    // The content area's size; the window around it follows.
    void ResizeContent(Int32 width, Int32 height)
    {
        w->SetContentSize(width, height);
        Settle();
    }
};
