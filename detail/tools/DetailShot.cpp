// Opens an element detail window on a small solved model, for a look or a
// screenshot:
//   detail_shot 2d [--def] [--mises] [--slider N] [--grab out.png] [--wait ms]
//   detail_shot 3d [--elem N] [--def] [--z] [--mises] [--slider N] [--grab out.png] [--wait ms]
// 2d: a cantilever (L 1000, E 200000, A 1000, I 1e6, fibre 50) clamped at
// node 1 with Fy -1200 at node 2. 3d: a bent frame, a column and a beam
// out of its plane, loaded at the free end along Y and Z; element 1 (the
// column) unless --elem says another.
// Without --grab the window stays open until closed (or --wait ms).
#include "core/Module1.h"
#include "core/TableBuild.h"
#include "detail/InfoElt2D.h"
#include "detail/InfoElt3D.h"
#include "elements/beam/Poutre2D.h"
#include "elements/beam/Poutre3D.h"
#include "widgets/Pictures.h"

#include <QApplication>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<double>>;

template <class M>
ElemFinRef Solved(const Rows& nodes, const Rows& elements, const Rows& loads, const Rows& supports)
{
    const ElemFinRef m = ModelFromRows<M>({nodes, elements, loads, supports});
    m->Pesanteur = 0.0;
    m->CalculSysteme();
    return m;
}

bool Has(int argc, char** argv, const char* flag)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0)
            return true;
    return false;
}

const char* Value(int argc, char** argv, const char* flag)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0)
            return argv[i + 1];
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Pictures::SetFolder(QStringLiteral(QND_RESOURCES));
    Module1::PrefUniteF = "N";
    Module1::PrefUniteLg = "mm";

    DetailWindow* w = nullptr;
    if (argc > 1 && std::strcmp(argv[1], "3d") == 0) {
        auto m = Solved<Poutre3D>({{0, 0, 0}, {0, 3000, 0}, {2000, 3000, 1000}},
                                  {{1, 2, 200000, 80000, 5000, 2e7, 3e7, 100, 100, 100, 0},
                                   {2, 3, 200000, 80000, 4000, 1e7, 2e7, 100, 100, 100, 0}},
                                  {{3, 0, -1000, 500, 0, 0, 0}}, {{1, 1, 1, 1, 1, 1, 1}});
        auto* d = new InfoElt3D;
        const char* e = Value(argc, argv, "--elem");
        d->iInfoElt3D(m, e ? std::stoi(e) : 1);
        if (Has(argc, argv, "--z"))
            d->RBAllureZ->click();
        if (Has(argc, argv, "--mises"))
            d->RBMises->click();
        w = d;
    } else {
        auto m = Solved<Poutre2D>({{0, 0}, {1000, 0}}, {{1, 2, 200000, 1000, 1e6, 50, 0}}, {{2, 0, -1200, 0}},
                                  {{1, 1, 1, 1}});
        auto* d = new InfoElt2D;
        d->iInfoElt2D(m, 1);
        if (Has(argc, argv, "--mises"))
            d->RBMises->click();
        w = d;
    }
    if (Has(argc, argv, "--def"))
        w->RBdef->click();
    if (const char* s = Value(argc, argv, "--slider"))
        w->Curseur->setValue(std::stoi(s));

    if (const char* out = Value(argc, argv, "--grab")) {
        QTimer::singleShot(300, [w, out] {
            const bool ok = w->grab().save(QString::fromLocal8Bit(out));
            std::printf("%s %s\n", ok ? "wrote" : "could not write", out);
            QApplication::quit();
        });
    } else if (const char* ms = Value(argc, argv, "--wait")) {
        QTimer::singleShot(std::stoi(ms), [] { QApplication::quit(); });
    }
    return app.exec();
}
