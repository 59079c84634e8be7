// Opens a 2-D graph window on an example model, for a look or a screenshot:
//   graph2d_harness truss|frame|frame-load|frame-weight|plane|strain data|result
//                   [--ampli A] [--grab out.png] [--wait ms]
//   graph2d_harness glyphs [--grab out.png] [--wait ms]
// frame-load adds a distributed load (0, -0.5) on the frame's element;
// frame-weight turns self-weight on. "result" calculates first.
// Without --grab the window stays open until closed (or --wait ms).
#include "GlyphSheet.h"

#include "core/Codes.h"
#include "core/Module1.h"
#include "elements/ModelFactory.h"
#include "graph/winGraph2D.h"
#include "widgets/Pictures.h"
#include "widgets/WindowGeometry.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

ElemFinRef Example(const std::string& kind)
{
    Int32 type = 0;
    if (kind == "truss")
        type = TypeCode::Truss2D;
    else if (kind.rfind("frame", 0) == 0)
        type = TypeCode::Frame2D;
    else if (kind == "plane")
        type = TypeCode::PlaneStress;
    else if (kind == "strain")
        type = TypeCode::PlaneStrain;
    ElemFinRef m = NewModel(type);
    if (!m)
        return nullptr;
    m->iElemFin();
    if (kind == "frame-load") {
        m->cFREPu->iArray(1, m->cFREPu->NbColonnes);
        m->cFREPu->Put(1, 1, 1);
        m->cFREPu->Put(1, 3, -0.5);
        m->NFREPu = 1;
    }
    if (kind == "frame-weight")
        m->Pesanteur = 1.0;
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Pictures::SetFolder(QStringLiteral(QND_RESOURCES));
    // What the preferences reader puts in place of a missing file.
    RememberGraphGeometry({80, 50, 459, 380});
    Module1::PrefUniteF = "N";
    Module1::PrefUniteLg = "mm";
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s truss|frame|frame-load|frame-weight|plane|strain|glyphs [data|result] "
                             "[--ampli A] [--grab out.png] [--wait ms]\n", argv[0]);
        return 2;
    }
    const std::string kind = argv[1];
    const bool result = argc > 2 && std::strcmp(argv[2], "result") == 0;
    double ampli = -1;
    const char* grab = nullptr;
    int wait = -1;
    for (int i = 2; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--ampli") == 0)
            ampli = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--grab") == 0)
            grab = argv[++i];
        else if (std::strcmp(argv[i], "--wait") == 0)
            wait = std::atoi(argv[++i]);
    }

    QWidget* window = nullptr;
    if (kind == "glyphs") {
        auto* sheet = new GlyphSheet;
        sheet->setWindowTitle(QStringLiteral("Glyphs"));
        window = sheet;
    } else {
        ElemFinRef model = Example(kind);
        if (!model) {
            std::fprintf(stderr, "unknown model %s\n", kind.c_str());
            return 2;
        }
        if (ampli >= 0)
            model->ampli = ampli;
        if (result) {
            model->CalculSysteme();
            if (!model->bCalcul)
                std::fprintf(stderr, "the calculation failed\n");
        }
        auto* w = new winGraph2D;
        w->iwinGraph2D(model, result ? 2 : 1);
        w->setWindowTitle(result ? QStringLiteral("Graphic - Results") : QStringLiteral("Graphic - Datas"));
        window = w;
    }
    window->show();
    if (grab) {
        QTimer::singleShot(wait > 0 ? wait : 500, [window, grab] {
            window->grab().save(QString::fromLocal8Bit(grab));
            QApplication::quit();
        });
    } else if (wait > 0) {
        QTimer::singleShot(wait, [] { QApplication::quit(); });
    }
    return app.exec();
}
