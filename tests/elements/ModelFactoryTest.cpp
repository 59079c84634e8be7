// Every type code makes the model that writes that code into its documents;
// the truss-or-beam predicate agrees with the models' element shapes.
#include "core/Codes.h"
#include "elements/ModelFactory.h"

#include <gtest/gtest.h>

namespace {

TEST(ModelFactory, EachCodeMakesItsModelAndNoOtherCodeMakesOne)
{
    for (Int32 code : {TypeCode::Truss2D, TypeCode::Truss3D, TypeCode::Frame2D, TypeCode::Frame3D,
                       TypeCode::PlaneStress, TypeCode::PlaneStrain, TypeCode::Plate}) {
        SCOPED_TRACE(code);
        const ElemFinRef m = NewModel(code);
        ASSERT_NE(m, nullptr);
        m->iElemFin();
        EXPECT_EQ(m->TypePb, code);
        // Trusses and frames have two-node elements; the others more.
        EXPECT_EQ(IsTrussOrBeam(code), m->NNEL == 2);
    }
    for (Int32 code : {0, 11, 14, 21, 30, 33, 40, 42, -12})
        EXPECT_EQ(NewModel(code), nullptr) << code;
}

} // namespace
