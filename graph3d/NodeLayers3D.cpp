// The node layers the data and results views share.
#include "graph3d/cGraphique3D.h"

#include "core/Module1.h"

void cGraphique3D::DrawNodes(const NodePosition& at)
{
    ElemFin& m = *cElFin;
    G().ForeColor(blueColor());
    // The position comes from at, so this one loop serves both the typed and the displaced layers.
    for (Int32 n = 1; n <= m.NNTu; ++n) {
        double X, Y, Z;
        at(n, X, Y, Z);
        Int32 ix, iy;
        // A node Project rejects (at or behind the eye, or not finite) is skipped together with
        // its number.
        if (!Project(ix, iy, X, Y, Z))
            continue;
        DrawPoint(ix, iy);
        if (m.PrefAffNumNoeud == 1)
            DrawNum(ix + 4, iy - 1, n);
    }
}

void cGraphique3D::DrawSupports(const NodePosition& at)
{
    ElemFin& m = *cElFin;
    if (m.PrefAffReac != 1)
        return;
    cArray& reac = *m.cREACu;
    for (Int32 i = 1; i <= m.NREACu; ++i) {
        const Int32 node = ToInt32(reac.Get(i, 1));
        // The codes start at zero, so any code SupportCodes does not write for the problem type
        // counts as free.
        Int32 c[6] = {};
        double a = 0.0;
        SupportCodes(i, node, c, a);
        double X, Y, Z;
        at(node, X, Y, Z);
        DrawReact(X, Y, Z, c[0], c[1], c[2], c[3], c[4], c[5], a);
    }
}

void cGraphique3D::DrawPointLoads(const NodePosition& at)
{
    ElemFin& m = *cElFin;
    cArray& fext = *m.cFEXTu;
    for (Int32 i = 1; i <= m.NFEXTu; ++i) {
        const Int32 node = ToInt32(fext.Get(i, 1));
        // F starts zeroed, so components LoadComponents leaves unwritten reach DrawFext as 0.
        double F[6] = {};
        LoadComponents(i, F);
        double X, Y, Z;
        at(node, X, Y, Z);
        DrawFext(X, Y, Z, F[0], F[1], F[2], F[3], F[4], F[5]);
    }
}
