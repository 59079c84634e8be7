// Opens the 3-D graph window on an example model, as the main window's
// "Datas" and "Result" buttons will:
//   graph3d_harness MODEL data|results [--rot ROTX ROTY] [--zoom N] [--shot FILE] [--hold MS]
// MODEL: truss, frame, frame-load (a distributed load on each beam),
// frame-weight (self-weight), plate, frame-metres (typed in metres, loads
// and a roller along Z), frame-through (a brace through the zoom's fixed
// point, loaded and supported there). --rot sets the view angles in
// degrees; --zoom presses the zoom-in button N times; --shot saves the
// window to FILE and quits; --hold quits after MS milliseconds.
#include "core/ElemFin.h"
#include "core/Module1.h"
#include "core/TableBuild.h"
#include "elements/beam/Poutre3D.h"
#include "elements/plate/FlexPlaque.h"
#include "elements/truss/Barre3D.h"
#include "graph3d/cGraphique3D.h"
#include "graph3d/winGraph3D.h"
#include "platform/Keys.h"
#include "widgets/Pictures.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// A one-storey space frame: four columns and four beams, clamped feet.
std::shared_ptr<ElemFin> SpaceFrame(double unit, bool distributed, bool weight, bool brace = false)
{
    const double a = 4000 * unit, b = 3000 * unit, h = 3500 * unit;
    const double E = 200000 / (unit * unit), A = 5000 * unit * unit, I = 5e7 * unit * unit * unit * unit;
    const double f = 100 * unit;
    auto member = [&](double n1, double n2) { return std::vector<double>{n1, n2, E, E / 2.5, A, I, I, f, f, f, 7.8}; };
    UserTables rows;
    rows.nodes = {{0, 0, 0}, {a, 0, 0}, {a, 0, b}, {0, 0, b}, {0, h, 0}, {a, h, 0}, {a, h, b}, {0, h, b}};
    rows.elements = {member(1, 5), member(2, 6), member(3, 7), member(4, 8),
                     member(5, 6), member(6, 7), member(7, 8), member(8, 5)};
    rows.supports = {{1, 1, 1, 1, 1, 1, 1}, {2, 1, 1, 1, 1, 1, 1}, {3, 0, 1, 1, 0, 0, 0}, {4, 1, 1, 1, 0, 0, 0}};
    rows.loads = {{6, 2000, 0, 0, 0, 0, 0}, {7, 0, 0, 3000, 0, 0, 0}, {8, 0, -1000, 0, 0, 5e5, 0}};
    if (distributed)
        rows.distributed = {{5, 0, -2 / unit, 0}, {6, 0, 0, 1 / unit}};
    if (brace) {
        // Through the middle of the box at Z = 0, the point the zoom keeps in
        // place, where node 9 carries rollers, restraints, a force and the
        // end of a distributed load.
        rows.nodes.push_back({a / 2, h / 2, 0});
        rows.elements.push_back(member(1, 9));
        rows.elements.push_back(member(9, 6));
        rows.supports.push_back({9, 1, 0, 1, 0, 1, 1});
        rows.loads.push_back({9, 1000, -300, 200, 0, 0, 0});
        rows.distributed.push_back({9, 0, -5 / unit, 2 / unit});
    }
    auto m = ModelFromRows<Poutre3D>(rows);
    m->Pesanteur = weight ? 1.0 : 0.0;
    return m;
}

std::shared_ptr<ElemFin> Model(const std::string& kind)
{
    std::shared_ptr<ElemFin> m;
    if (kind == "truss")
        m = std::make_shared<Barre3D>();
    else if (kind == "plate")
        m = std::make_shared<FlexPlaque>();
    else if (kind == "frame")
        m = std::make_shared<Poutre3D>();
    else if (kind == "frame-through")
        return SpaceFrame(1, false, false, true);
    else if (kind == "frame-load")
        return SpaceFrame(1, true, false);
    else if (kind == "frame-weight")
        return SpaceFrame(1, false, true);
    else if (kind == "frame-metres") {
        Module1::PrefUniteLg = "m";
        return SpaceFrame(0.001, true, false);
    } else
        return nullptr;
    m->iElemFin();
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: graph3d_harness MODEL data|results [--rot ROTX ROTY] [--zoom N] "
                             "[--shot FILE] [--hold MS]\n");
        return 2;
    }
    Keyboard::Install();
    Module1::PrefUniteF = "N";
    Module1::PrefUniteLg = "mm";
    // The graph geometry of a first run (no preferences file).
    Module1::PrefGraphiqueLeft = 80;
    Module1::PrefGraphiqueTop = 50;
    Module1::PrefGraphiqueWidth = 636;
    Module1::PrefGraphiqueHeight = 449;
    Pictures::SetFolder(QStringLiteral(QND_SOURCE_DIR "/resources"));
    const std::shared_ptr<ElemFin> model = Model(argv[1]);
    const bool results = std::strcmp(argv[2], "results") == 0;
    if (!model) {
        std::fprintf(stderr, "unknown model %s\n", argv[1]);
        return 2;
    }
    if (results) {
        model->CalculSysteme();
        if (!model->bCalcul)
            std::fprintf(stderr, "the calculation failed\n");
    } else {
        model->VerifData();
    }
    auto* w = new winGraph3D;
    w->iwinGraph3D(model, results ? 2 : 1);
    w->setWindowTitle(results ? QStringLiteral("Graphic - Results") : QStringLiteral("Graphic - Datas"));
    QString shot;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rot") == 0 && i + 2 < argc) {
            w->Pict().ROTX = std::atof(argv[i + 1]) * 3.141592654 / 180;
            w->Pict().ROTY = std::atof(argv[i + 2]) * 3.141592654 / 180;
            w->Pict().Recompose();
            i += 2;
        } else if (std::strcmp(argv[i], "--zoom") == 0 && i + 1 < argc) {
            for (int k = std::atoi(argv[++i]); k > 0; --k)
                w->ButLoupe_Action();
        } else if (std::strcmp(argv[i], "--shot") == 0 && i + 1 < argc) {
            shot = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strcmp(argv[i], "--hold") == 0 && i + 1 < argc) {
            QTimer::singleShot(std::atoi(argv[++i]), &app, &QApplication::quit);
        }
    }
    w->show();
    if (!shot.isEmpty())
        QTimer::singleShot(300, &app, [w, shot] {
            w->grab().save(shot);
            QApplication::quit();
        });
    return app.exec();
}
