#pragma once
// Main windows of the application with the graph, detail and settings
// windows they open: the windows of a class on show, a press of a button,
// a document computed, and every window closed at the end of a test.
#include "DocumentWindowFixture.h"

#include "app/FDemandeNum.h"
#include "core/TableBuild.h"
#include "detail/InfoElt2D.h"
#include "detail/InfoElt3D.h"
#include "graph/winGraph2D.h"
#include "graph3d/winGraph3D.h"
#include "settings/Caracteristiques.h"
#include "settings/CodeCouleurs.h"
#include "settings/Preferences.h"
#include "widgets/SharedWindow.h"

#include <QApplication>
#include <QPointer>

#include <vector>

// Visible top-level windows of class W, oldest first.
template <class W>
std::vector<W*> Opened()
{
    std::vector<W*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* x = qobject_cast<W*>(w); x && x->isVisible())
            found.push_back(x);
    return found;
}

class Openers : public DocumentWindow {
protected:
    void TearDown() override
    {
        CloseOpened();
        for (QWidget* d : std::initializer_list<QWidget*>{
                 SharedWindowIfMade<FDemandeNum>(), SharedWindowIfMade<Preferences>(),
                 SharedWindowIfMade<CodeCouleurs>(), SharedWindowIfMade<Caracteristiques>()})
            if (d)
                d->hide();
        DocumentWindow::TearDown();
    }

    // Deletes every graph and detail window.
    static void CloseOpened()
    {
        std::vector<QPointer<QWidget>> opened;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<winGraph2D*>(w) || qobject_cast<winGraph3D*>(w) || qobject_cast<DetailWindow*>(w))
                opened.emplace_back(w);
        for (QPointer<QWidget>& w : opened)
            delete w.data();
    }

    static void Press(Fenetre1* w, const char* button) { C<QPushButton>(w, button)->click(); }

    // A new document of that kind, computed.
    Fenetre1* Computed(const char* item)
    {
        Fenetre1* w = New(item);
        if (w)
            Press(w, "ButCalcul");
        EXPECT_TRUE(w && w->itsContents->bCalcul);
        return w;
    }

    // A portal frame of three beams, every one refined by its self-weight.
    Fenetre1* ThreeRefinedBeams()
    {
        Fenetre1* w = New("FileNewP2D");
        if (!w)
            return nullptr;
        ElemFin& m = *w->itsContents;
        FillTable(*m.cCORGu, {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}});
        FillTable(*m.cCONECu, {{1, 2, 200000, 1000, 1e6, 50, 0},
                               {2, 3, 200000, 1000, 1e6, 50, 0},
                               {3, 4, 200000, 1000, 1e6, 50, 0}});
        FillTable(*m.cFEXTu, {{2, 1000, 0, 0}});
        FillTable(*m.cREACu, {{1, 1, 1, 1}, {4, 1, 1, 1}});
        m.NNTu = 4;
        m.NELTu = 3;
        m.NFEXTu = 1;
        m.NREACu = 2;
        w->MajWin();
        C<QCheckBox>(w, "CBpoids")->setChecked(true);
        Press(w, "ButCalcul");
        EXPECT_TRUE(m.bCalcul);
        EXPECT_GT(m.NELT, m.NELTu); // refined
        return w;
    }

    static FDemandeNum& Dialog() { return SharedWindow<FDemandeNum>(); }
    static QLineEdit* Answer() { return Dialog().Control<QLineEdit>("EfReponse"); }
    static void Ok() { Dialog().Control<QPushButton>("PushButton1")->click(); }
};
