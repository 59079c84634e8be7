// Documents whose solution is finite but whose stresses or reactions are not:
// such a calculation is a failure, whatever the model. Each case overflows in
// its result tables (the von Mises stress squares its components, a bar
// divides by a small section, a reaction adds a load to the force of the bars)
// or already in its solution.
#include "core/Codes.h"
#include "core/ElemFin.h"
#include "core/Module1.h"
#include "elements/ModelFactory.h"
#include "support/RecordingUi.h"
#include "support/ScopedThreading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

ElemFinRef Example(Int32 type)
{
    ElemFinRef m = NewModel(type);
    m->iElemFin();
    m->PrefVerifData = 1;
    return m;
}

// Every load of the example takes the size v, keeping its sign.
void Loads(ElemFin& m, double v)
{
    cArray& t = *m.cFEXTu;
    for (Int32 r = 1; r <= m.NFEXTu; ++r)
        for (Int32 c = 2; c <= t.NbColonnes; ++c)
            if (t.Get(r, c) != 0.0)
                t.Put(r, c, std::copysign(v, t.Get(r, c)));
}

// Column of a property in the element table of the bar and beam models.
void Column(ElemFin& m, Int32 column, double v)
{
    for (Int32 e = 1; e <= m.NELTu; ++e)
        m.cCONECu->Put(e, column, v);
}

void Modulus(ElemFin& m, double v)
{
    if (IsTrussOrBeam(m.TypePb))
        Column(m, 3, v);
    else
        m.Young = v;
}

void Density(ElemFin& m, double v)
{
    m.Pesanteur = 1.0;
    if (m.TypePb == TypeCode::Truss2D || m.TypePb == TypeCode::Truss3D)
        Column(m, 5, v);
    else if (m.TypePb == TypeCode::Frame2D)
        Column(m, 7, v);
    else if (m.TypePb == TypeCode::Frame3D)
        Column(m, 11, v);
    else
        m.Densite = v;
}

bool AllFinite(cArray& t)
{
    for (Int32 i = 1; i <= t.NbLignes; ++i)
        for (Int32 j = 1; j <= t.NbColonnes; ++j)
            if (!std::isfinite(t.Get(i, j)))
                return false;
    return true;
}

struct Case {
    const char* name;
    Int32 type;
    std::function<void(ElemFin&)> edit;
};

const std::vector<Case> kOverflowing = {
    {"2-D bars, load on a thin bar", TypeCode::Truss2D, [](ElemFin& m) { Column(m, 4, 0.01); Loads(m, 1e308); }},
    {"2-D bars, reaction of a load on a support", TypeCode::Truss2D,
     [](ElemFin& m) {
         m.cFEXTu->iArray(2, 3);
         m.cFEXTu->Put(1, 1, 2);
         m.cFEXTu->Put(1, 3, 1e308);
         m.cFEXTu->Put(2, 1, 3);  // blocked in y
         m.cFEXTu->Put(2, 3, 1e308);
         m.NFEXTu = 2;
     }},
    {"2-D bars, modulus", TypeCode::Truss2D, [](ElemFin& m) { Modulus(m, 1e308); }},
    {"2-D bars, density", TypeCode::Truss2D, [](ElemFin& m) { Density(m, 1e305); }},
    {"3-D bars, load on a thin bar", TypeCode::Truss3D, [](ElemFin& m) { Column(m, 4, 0.01); Loads(m, 1e308); }},
    {"3-D bars, modulus", TypeCode::Truss3D, [](ElemFin& m) { Modulus(m, 1e308); }},
    {"3-D bars, density", TypeCode::Truss3D, [](ElemFin& m) { Density(m, 1e305); }},
    {"2-D beams, load", TypeCode::Frame2D, [](ElemFin& m) { Loads(m, 1e300); }},
    {"2-D beams, modulus and load", TypeCode::Frame2D, [](ElemFin& m) { Modulus(m, 1e300); Loads(m, 1e200); }},
    {"2-D beams, density", TypeCode::Frame2D, [](ElemFin& m) { Density(m, 1e290); }},
    {"3-D beams, load", TypeCode::Frame3D, [](ElemFin& m) { Loads(m, 1e300); }},
    {"3-D beams, modulus and load", TypeCode::Frame3D, [](ElemFin& m) { Modulus(m, 1e300); Loads(m, 1e200); }},
    {"3-D beams, density", TypeCode::Frame3D, [](ElemFin& m) { Density(m, 1e290); }},
    {"plane stress, load", TypeCode::PlaneStress, [](ElemFin& m) { Loads(m, 1e308); }},
    {"plane stress, modulus and load", TypeCode::PlaneStress, [](ElemFin& m) { Modulus(m, 1e308); Loads(m, 1e200); }},
    {"plane stress, density", TypeCode::PlaneStress, [](ElemFin& m) { Density(m, 1e300); }},
    {"plane strain, load", TypeCode::PlaneStrain, [](ElemFin& m) { Loads(m, 1e308); }},
    {"plane strain, modulus and load", TypeCode::PlaneStrain, [](ElemFin& m) { Modulus(m, 1e308); Loads(m, 1e200); }},
    {"plane strain, density", TypeCode::PlaneStrain, [](ElemFin& m) { Density(m, 1e300); }},
    {"plate, load", TypeCode::Plate, [](ElemFin& m) { Loads(m, 1e305); }},
    {"plate, modulus and load", TypeCode::Plate, [](ElemFin& m) { Modulus(m, 1e300); Loads(m, 1e200); }},
    {"plate, density", TypeCode::Plate, [](ElemFin& m) { Density(m, 1e290); }},
};

} // namespace

// One thread, and three taking any work (the checks spread over threads).
const workers::Threading kThreadings[] = {{1, 0}, {3, 0}};

TEST(OverflowingResults, AreAFailedCalculationInEveryModel)
{
    Module1::PrefUniteF = "N";
    Module1::PrefUniteLg = "mm";
    for (const workers::Threading t : kThreadings) {
        for (const Case& c : kOverflowing) {
            SCOPED_TRACE(std::string(c.name) + ", threads " + std::to_string(t.threads));
            ScopedThreading threads(t);
            RecordingUi ui;
            ElemFinRef m = Example(c.type);
            c.edit(*m);
            m->Deplacements();  // the table on screen before the calculation
            const cArrayRef shown = m->cResult;
            const Int32 shownKind = shown->quoi;
            m->bCalcul = true;
            m->CalculSysteme();
            EXPECT_FALSE(m->bCalcul);
            const std::vector<std::string> said = ui.Messages();
            EXPECT_EQ(said.empty() ? std::string() : said.back(), "An error occurred during calculation.");
            EXPECT_EQ(m->cResult, shown);
            EXPECT_EQ(m->cResult->quoi, shownKind);
        }
    }
}

// The check builds the tables aside: a successful calculation leaves the
// table on screen as it was, and every table it then shows is finite.
TEST(OverflowingResults, ASuccessLeavesTheShownTableAlone)
{
    Module1::PrefUniteF = "N";
    Module1::PrefUniteLg = "mm";
    for (const workers::Threading t : kThreadings) {
        for (const Int32 type : {TypeCode::Truss2D, TypeCode::Truss3D, TypeCode::Frame2D, TypeCode::Frame3D,
                                 TypeCode::PlaneStress, TypeCode::PlaneStrain, TypeCode::Plate}) {
            SCOPED_TRACE(std::to_string(type) + ", threads " + std::to_string(t.threads));
            ScopedThreading threads(t);
            RecordingUi ui;
            ElemFinRef m = Example(type);
            m->Deplacements();
            const cArrayRef shown = m->cResult;
            const std::vector<double> before(shown->Data(),
                                             shown->Data() + std::size_t(shown->NbLignes) * shown->NbColonnes);
            m->CalculSysteme();
            ASSERT_TRUE(m->bCalcul);
            EXPECT_EQ(ui.log.back(), "progress:hide");
            EXPECT_EQ(ui.Beeps(), 1);
            EXPECT_EQ(m->cResult, shown);
            EXPECT_EQ(std::vector<double>(shown->Data(),
                                          shown->Data() + std::size_t(shown->NbLignes) * shown->NbColonnes),
                      before);
            for (auto table : {&ElemFin::Deplacements, &ElemFin::Contraintes, &ElemFin::Reactions}) {
                ((*m).*table)();
                EXPECT_TRUE(AllFinite(*m->cResult));
            }
        }
    }
}
