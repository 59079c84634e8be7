#pragma once
// Main windows made by the application's own commands (File > New, File >
// Open), with every question to the user scripted: the file to open, the
// name to save under and the answer of the save prompt. Messages go to a
// recording interface; the preferences file goes to a temporary folder.
#include "AppFixture.h"

#include "app/Capp.h"
#include "app/Fenetre1.h"
#include "app/Prefs.h"
#include "core/DocStream.h"
#include "core/Module1.h"
#include "grid/CTableau.h"
#include "grid/CTitreRangees.h"
#include "support/RecordingUi.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

class DocumentWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedPrefs_ = Prefs::Current();
        savedPrefsPath_ = App().PrefsPath;
        savedChoose_ = App().ChooseDocument;
        savedSave_ = App().ChooseSaveFile;
        savedAsk_ = App().AskSaveChanges;
        App().PrefsPath = Path("Quendarill prefs");
        Module1::PrefWindowWidth = Fenetre1::kDesignWidth;
        Module1::PrefWindowHeight = Fenetre1::kDesignHeight;
        Module1::PrefWindowLeft = 10;
        Module1::PrefWindowTop = 10;
        Module1::PrefUniteF = "N";
        Module1::PrefUniteLg = "mm";
        App().ChooseSaveFile = [this](const QString& proposed) {
            proposals.push_back(proposed);
            return TakeFront(saveNames);
        };
        App().AskSaveChanges = [this](QWidget*) {
            ++prompts;
            return TakeFront(answers);
        };
    }

    void TearDown() override
    {
        for (QWidget* w : App().DocumentWindows())
            delete w;
        FlushDeletes();
        App().PrefsPath = savedPrefsPath_;
        App().ChooseDocument = savedChoose_;
        App().ChooseSaveFile = savedSave_;
        App().AskSaveChanges = savedAsk_;
        Prefs::Apply(savedPrefs_);
    }

    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // The window the command made; null (and a failure) when it made none.
    Fenetre1* Made(size_t before)
    {
        const std::vector<QWidget*> windows = App().DocumentWindows();
        EXPECT_EQ(windows.size(), before + 1);
        return windows.size() == before + 1 ? dynamic_cast<Fenetre1*>(windows.back()) : nullptr;
    }

    Fenetre1* New(const char* item)
    {
        const size_t before = App().DocumentWindows().size();
        App().RouteMenuItem(item);
        return Made(before);
    }

    Fenetre1* Open(const QString& file)
    {
        const size_t before = App().DocumentWindows().size();
        App().ChooseDocument = [file] { return file; };
        App().RouteMenuItem("FileOpen");
        return Made(before);
    }

    // Runs the window's handler of a menu item as the routing would.
    static bool Command(Fenetre1* w, const char* item)
    {
        const MenuHandlers::Handler* h = w->MenuHandler(item);
        EXPECT_NE(h, nullptr) << item;
        return h && (*h)();
    }

    // The items enabled with this window in front.
    static bool Enabled(Fenetre1* w, const char* item)
    {
        EnableMenuItems(App().MenuBar(), w, App());
        return App().MenuBar().Item(item)->isEnabled();
    }

    static std::vector<std::uint8_t> Document(ElemFin& m)
    {
        DocStream s;
        EXPECT_TRUE(m.PutTo(s));
        return s.Bytes();
    }

    static QByteArray FileBytes(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    template <class T>
    static T* C(Fenetre1* w, const char* name)
    {
        return w->Control<T>(name);
    }
    static CTableau* Grid(Fenetre1* w) { return C<CTableau>(w, "Tableau"); }
    static QString Field(Fenetre1* w, const char* name) { return C<QLineEdit>(w, name)->text(); }
    static bool On(Fenetre1* w, const char* button) { return C<QPushButton>(w, button)->isEnabled(); }

    RecordingUi ui;
    QTemporaryDir dir;
    std::deque<QString> saveNames; // answers of the save dialog, in turn
    std::deque<QString> answers;   // answers of the save prompt, in turn
    std::vector<QString> proposals;
    int prompts = 0;
    std::function<QString(QWidget*)> savedAsk_;

private:
    static QString TakeFront(std::deque<QString>& q)
    {
        if (q.empty())
            return QString();
        QString s = q.front();
        q.pop_front();
        return s;
    }

    Prefs::Values savedPrefs_;
    QString savedPrefsPath_;
    std::function<QString()> savedChoose_;
    std::function<QString(const QString&)> savedSave_;
};
