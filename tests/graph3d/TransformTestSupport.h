#pragma once
// Nine 4 x 4 matrices for the transform tests, as a bound view holds them.
#include "graph3d/Transform3D.h"

namespace g3dtest {

struct Matrices {
    matrice trans, rotX, rotY, rotZ, ech, proj, pint, pers;
    Matrices()
    {
        for (matrice* m : {&trans, &rotX, &rotY, &rotZ, &ech, &proj, &pint, &pers})
            m->imatrice(4, 4);
    }
    view3d::ProjMatrices Refs() { return {trans, rotX, rotY, rotZ, ech, proj, pint, pers}; }
};

} // namespace g3dtest
