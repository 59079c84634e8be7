#pragma once
// A 3-D graph window on a small frame, with the key tracker, the pictures of
// the source tree and a known remembered geometry.
#include "SceneFixtures.h"

#include "core/Module1.h"
#include "graph3d/winGraph3D.h"
#include "platform/Keys.h"
#include "widgets/Pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QtTest/QTest>

namespace g3dtest {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Keyboard::Install();
        Keyboard::Clear();
        Pictures::SetFolder(QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../../resources")));
        Remember(80, 50, winGraph3D::kDesignWidth, winGraph3D::kDesignHeight);
    }
    void TearDown() override
    {
        Keyboard::Clear();
        for (auto& w : windows_)
            delete w.data();
    }

    static void Remember(Int32 left, Int32 top, Int32 width, Int32 height)
    {
        Module1::PrefGraphiqueLeft = left;
        Module1::PrefGraphiqueTop = top;
        Module1::PrefGraphiqueWidth = width;
        Module1::PrefGraphiqueHeight = height;
    }

    winGraph3D* Open(std::shared_ptr<ElemFin> m, Int32 mode = 1)
    {
        auto* w = new winGraph3D;
        w->iwinGraph3D(std::move(m), mode);
        windows_.emplace_back(w);
        return w;
    }

    std::vector<QPointer<winGraph3D>> windows_;
};

} // namespace g3dtest
