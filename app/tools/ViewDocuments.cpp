// Writes the documents the view screenshots open (app/tools/views.sh):
//   view_documents OUTDIR
// portal.dat: a Beams 2D portal frame, 3000 high and 4000 wide, clamped at
// both feet, pushed along x by 10000 at the top of its left column and
// loaded by -20000 along y at the top of its right one; its deformations
// amplified 60 times in the results graph.
// mesh.dat: a plane-stress panel of 160 x 80 square cells of 10 (two
// triangles each), fixed along its bottom edge and pulled up along its top
// by loads that grow from left to right; its colour thresholds stand at the
// fifths of its von Mises stresses, so that every band shows, and its node
// and element numbers are off.
#include "core/Codes.h"
#include "core/Module1.h"
#include "core/TableBuild.h"
#include "elements/ModelFactory.h"
#include "WriteDocument.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

ElemFinRef Model(Int32 type, const UserTables& rows)
{
    ElemFinRef m = NewModel(type);
    m->iElemFin();
    SetUserTables(*m, rows);
    return m;
}

ElemFinRef Portal()
{
    ElemFinRef m = Model(TypeCode::Frame2D, {.nodes = {{0, 0}, {0, 3000}, {4000, 3000}, {4000, 0}},
                                             .elements = {{1, 2, 200000, 5000, 5e7, 100, 0},
                                                          {2, 3, 200000, 5000, 5e7, 100, 0},
                                                          {3, 4, 200000, 5000, 5e7, 100, 0}},
                                             .loads = {{2, 10000, 0, 0}, {3, 0, -20000, 0}},
                                             .supports = {{1, 1, 1, 1}, {4, 1, 1, 1}}});
    m->ampli = 60; // both sways, of about 2 and 7 millimetres, within the first fit
    return m;
}

ElemFinRef Mesh(Int32 nx, Int32 ny)
{
    UserTables t = TriangleMesh(nx, ny, 10);
    for (Int32 i = 0; i <= nx; ++i)
        t.loads.push_back({1.0 + i + (nx + 1) * ny, 0, 2000.0 + 20.0 * i});
    ElemFinRef m = Model(TypeCode::PlaneStress, t);
    m->CalculSysteme();
    std::vector<double> mises;
    std::array<double, ContSlot::Size> r{};
    for (Int32 e = 1; e <= m->NELT; ++e) {
        m->ContElem(e, r.data());
        mises.push_back(r[ContSlot::VonMises]);
    }
    std::sort(mises.begin(), mises.end());
    double* thresholds[] = {&m->contrainte1, &m->contrainte2, &m->contrainte3, &m->contrainte4};
    for (std::size_t k = 0; k < 4; ++k)
        *thresholds[k] = mises[(k + 1) * mises.size() / 5];
    m->PrefAffNumNoeud = m->PrefAffNumElem = 0;
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: view_documents OUTDIR\n");
        return 2;
    }
    Module1::PrefUniteF = "N";
    Module1::PrefUniteLg = "mm";
    const std::string dir = argv[1];
    if (!WriteDocument(Portal(), dir + "/portal.dat") || !WriteDocument(Mesh(160, 80), dir + "/mesh.dat")) {
        std::fprintf(stderr, "cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
