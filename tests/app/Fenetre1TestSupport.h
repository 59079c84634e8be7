#pragma once
// A main window opened at its design size on the screen's top left, with its
// controls at hand (the fixture of TableFixture.h around it).
#include "app/Fenetre1.h"
#include "core/Module1.h"
#include "grid/CTableau.h"
#include "grid/CTitreCol.h"
#include "grid/CTitreRangees.h"
#include "qtsupport/TableFixture.h"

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

// A table of 10*row + column in every cell, of the node table's kind when
// editable, else of the displacement table's.
inline cArrayRef MakeTable(Int32 rows, const std::vector<Int32>& widths, bool editable = true)
{
    cArrayRef t = NumberedTable(rows, widths, editable, "05-###0.00");
    t->quoi = editable ? TableKind::Nodes : TableKind::Displacements;
    t->TitreCol[0] = editable ? "Nodes" : "Displ.";
    return t;
}

struct Fenetre1Fixture : TableFixture {
    Fenetre1* w = nullptr;

    void SetUp() override
    {
        TableFixture::SetUp();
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
