#pragma once
// Settings dialogs opened as the main window's commands open them: the
// shared instance, its initialiser with the model, then shown. Beeps and
// messages go to a recorder; the unit texts and digit counts are put back
// after each test, and the instances are deleted.
#include "app/Fenetre1.h"
#include "core/DocStream.h"
#include "core/Codes.h"
#include "core/ElemFin.h"
#include "core/Module1.h"
#include "grid/CTableau.h"
#include "elements/ElementTestSupport.h"
#include "elements/ModelFactory.h"
#include "settings/Caracteristiques.h"
#include "settings/CodeCouleurs.h"
#include "settings/Preferences.h"
#include "support/RecordingUi.h"
#include "widgets/SharedWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A new model of that kind with its example data.
inline ElemFinRef Example(Int32 typePb)
{
    ElemFinRef m = NewModel(typePb);
    m->iElemFin();
    return m;
}

// The document bytes of a model: equal bytes, nothing changed.
inline std::vector<std::uint8_t> Document(ElemFin& m)
{
    DocStream s;
    EXPECT_TRUE(m.PutTo(s));
    return s.Bytes();
}

// Runs the deletions that closing a window posted.
inline void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        elemtest::DefaultUnits();
        Module1::PrefWindowWidth = Fenetre1::kDesignWidth;
        Module1::PrefWindowHeight = Fenetre1::kDesignHeight;
        Module1::PrefWindowLeft = 40;
        Module1::PrefWindowTop = 40;
    }

    void TearDown() override
    {
        for (QPointer<Fenetre1>& w : windows_)
            delete w.data();
        delete SharedWindowIfMade<Preferences>();
        delete SharedWindowIfMade<CodeCouleurs>();
        delete SharedWindowIfMade<Caracteristiques>();
        FlushDeletes();
        Module1::PrefUniteF = savedF_;
        Module1::PrefUniteLg = savedLg_;
        Module1::prefNbDigitEntier = savedEntier_;
        Module1::prefNbDigitDeci = savedDeci_;
    }

    // The colour code and characteristics dialogs, opened on a model.
    template <class D>
    static D& Open(const ElemFinRef& model)
    {
        SharedWindow<D>().init(model);
        D& d = SharedWindow<D>();
        d.show();
        return d;
    }

    // A main window on the model, showing its node table.
    Fenetre1* MainWindow(const ElemFinRef& model)
    {
        auto* w = new Fenetre1;
        w->itsContents = model;
        w->MajWin();
        w->SetTab(model->cCORGu);
        windows_.emplace_back(w);
        return w;
    }

    // The preferences dialog opened by a main window.
    static Preferences& OpenPreferences(Fenetre1* w)
    {
        SharedWindow<Preferences>().Init(*w);
        Preferences& d = SharedWindow<Preferences>();
        d.show();
        return d;
    }

    static cArrayRef Shown(Fenetre1* w) { return w->Control<CTableau>("Tableau")->Data; }

    static void Type(SettingsDialog& d, const char* field, const QString& text) { d.SetText(field, text); }

    RecordingUi ui{'.'};

private:
    std::vector<QPointer<Fenetre1>> windows_;
    std::string savedF_ = Module1::PrefUniteF, savedLg_ = Module1::PrefUniteLg;
    Int32 savedEntier_ = Module1::prefNbDigitEntier, savedDeci_ = Module1::prefNbDigitDeci;
};
