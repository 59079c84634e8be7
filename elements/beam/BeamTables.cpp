// Calculation tables of the frame models: every beam that carries a
// distributed load, and every beam under self-weight, becomes ten
// sub-elements whose nine inner nodes carry the load as point loads.
#include "elements/beam/FrameModel.h"

#include "core/Module1.h"
#include "elements/LineGeometry.h"

#include <cstdint>
#include <set>
#include <utility>

void FrameModel::ClearMappings()
{
    for (Int32 i = 1; i <= cCORGu->NbLignes; ++i)
        cCORGu->Put(i, kind_.colNodeMap, 0.0);
    for (Int32 i = 1; i <= cCONECu->NbLignes; ++i)
        cCONECu->Put(i, kind_.colElemMap, 0.0);
}

void FrameModel::ResetCalculationTables()
{
    NNT = 0;
    cCORG->iArray(0, kind_.ndim);
    NELT = 0;
    cCONEC->iArray(0, 3);
    NFEXT = 0;
    cFEXT->iArray(0, kind_.ndln + 1);
    NREAC = 0;
    cREAC->iArray(0, kind_.ndln + 1);
}

// While the tables are built, the mapping column of a loaded beam holds the
// row of its distributed load; the last row naming a beam wins.
void FrameModel::MarkLoadedBeams()
{
    const Int32 rows = UsableRows(NFREPu, *cFREPu);
    for (Int32 j = 1; j <= rows; ++j)
        cCONECu->Put(ToInt32(cFREPu->Get(j, 1)), kind_.colElemMap, j);
}

void FrameModel::LoadOf(Int32 k, double q[3])
{
    for (Int32 i = 0; i < 3; ++i)
        q[i] = k != 0 && i < kind_.ndim ? cFREPu->Get(k, i + 2) : 0.0;
}

// A user node gets its calculation node from the first element that uses it.
Int32 FrameModel::CalculationNode(Int32 userNode)
{
    const Int32 mapped = ToInt32(cCORGu->Get(userNode, kind_.colNodeMap));
    if (mapped != 0)
        return mapped;
    ++NNT;
    cCORG->AddLigne(NNT);
    for (Int32 i = 1; i <= kind_.ndim; ++i)
        cCORG->Put(NNT, i, cCORGu->Get(userNode, i));
    cCORGu->Put(userNode, kind_.colNodeMap, NNT);
    return NNT;
}

void FrameModel::AppendElement(Int32 n1, Int32 n2, Int32 userElem)
{
    ++NELT;
    cCONEC->AddLigne(NELT);
    cCONEC->Put(NELT, 1, n1);
    cCONEC->Put(NELT, 2, n2);
    cCONEC->Put(NELT, 3, userElem);
}

void FrameModel::ConstElem(Int32 e)
{
    const Int32 u1 = ToInt32(cCONECu->Get(e, 1));
    const Int32 u2 = ToInt32(cCONECu->Get(e, 2));
    const Int32 c1 = CalculationNode(u1);
    const Int32 c2 = CalculationNode(u2);
    AppendElement(c1, c2, e);
    cCONECu->Put(e, kind_.colElemMap, NELT);
}

// Nine inner nodes at the middles of nine equal ninths, each carrying a ninth
// of the load: the first and last sub-elements are L/18 long, the others L/9.
void FrameModel::Refine(Int32 e, const double q[3], bool weight)
{
    const Int32 u1 = ToInt32(cCONECu->Get(e, 1));
    const Int32 u2 = ToInt32(cCONECu->Get(e, 2));
    const Segment g = SegmentOf(*cCORGu, u1, u2, kind_.ndim);
    const double* P1 = g.x1;
    const double* D = g.d;
    const double len = g.L;

    double share[6] = {};
    for (Int32 i = 0; i < kind_.ndim; ++i)
        share[i] = q[i] * len / 9.0;
    if (weight) {
        section = cCONECu->Get(e, kind_.colSection);
        Densite = cCONECu->Get(e, kind_.colSpecG);
        share[1] -= Weight(Densite, len * section) / 9.0;
    }

    const Int32 c1 = CalculationNode(u1);
    double P[3] = {};
    for (Int32 i = 0; i < kind_.ndim; ++i)
        P[i] = P1[i] + D[i] / 18.0;
    Int32 prev = c1;
    for (Int32 k = 1; k <= 9; ++k) {
        ++NNT;
        cCORG->AddLigne(NNT);
        for (Int32 i = 0; i < kind_.ndim; ++i)
            cCORG->Put(NNT, i + 1, P[i]);
        AddLoad(NNT, share);
        AppendElement(prev, NNT, e);
        prev = NNT;
        if (k == 1)
            cCONECu->Put(e, kind_.colElemMap, -NELT);
        for (Int32 i = 0; i < kind_.ndim; ++i)
            P[i] += D[i] / 9.0;
    }
    const Int32 c2 = CalculationNode(u2);
    AppendElement(prev, c2, e);
}

// One row per node: loads meeting on a node add up.
void FrameModel::AddLoad(Int32 node, const double* load)
{
    cArray& f = *cFEXT;
    for (Int32 r = 1; r <= NFEXT; ++r) {
        if (ToInt32(f.Get(r, 1)) == node) {
            for (Int32 d = 1; d <= kind_.ndln; ++d)
                f.Put(r, d + 1, f.Get(r, d + 1) + load[d - 1]);
            return;
        }
    }
    ++NFEXT;
    f.AddLigne(NFEXT);
    f.Put(NFEXT, 1, node);
    for (Int32 d = 1; d <= kind_.ndln; ++d)
        f.Put(NFEXT, d + 1, load[d - 1]);
}

// One row per node: the first support met for a node is kept.
void FrameModel::AddSupport(Int32 node, const double* flags)
{
    cArray& s = *cREAC;
    for (Int32 r = 1; r <= NREAC; ++r)
        if (ToInt32(s.Get(r, 1)) == node)
            return;
    ++NREAC;
    s.AddLigne(NREAC);
    s.Put(NREAC, 1, node);
    for (Int32 d = 1; d <= kind_.ndln; ++d)
        s.Put(NREAC, d + 1, flags[d - 1]);
}

// A point load or support on a user node that no element uses is left out.
void FrameModel::ConstFext()
{
    const Int32 rows = UsableRows(NFEXTu, *cFEXTu);
    for (Int32 r = 1; r <= rows; ++r) {
        const Int32 c = MappedNode(ToInt32(cFEXTu->Get(r, 1)));
        if (c == 0)
            continue;
        double load[6] = {};
        for (Int32 d = 1; d <= kind_.ndln; ++d)
            load[d - 1] = cFEXTu->Get(r, d + 1);
        AddLoad(c, load);
    }
}

void FrameModel::ConstReac()
{
    const Int32 rows = UsableRows(NREACu, *cREACu);
    for (Int32 r = 1; r <= rows; ++r) {
        const Int32 c = MappedNode(ToInt32(cREACu->Get(r, 1)));
        if (c == 0)
            continue;
        double flags[6] = {};
        for (Int32 d = 1; d <= kind_.ndln; ++d) {
            const double v = cREACu->Get(r, d + 1);
            flags[d - 1] = kind_.wholeFlags ? ToInt32(v) : v;
        }
        AddSupport(c, flags);
    }
}

void FrameModel::ConstDonnees()
{
    ResetCalculationTables();
    MarkLoadedBeams();
    const bool weight = Pesanteur == 1.0;
    const Int32 elems = UsableRows(NELTu, *cCONECu);
    for (Int32 e = 1; e <= elems; ++e) {
        const Int32 k = ToInt32(cCONECu->Get(e, kind_.colElemMap));
        if (weight || k != 0) {
            double q[3];
            LoadOf(k, q);
            Refine(e, q, weight);
        } else {
            ConstElem(e);
        }
    }
    ConstFext();
    ConstReac();
}

bool FrameModel::DimMatCalcul()
{
    ClearMappings();
    return DimMatCalculSquare();
}

// ---- Checks ----

bool FrameModel::Blocking(double flag) const
{
    return kind_.wholeFlags ? ToInt32(flag) == 1 : flag == 1.0;
}

// Enough elements and blocked degrees of freedom, the blocked ones counted by
// the rule that numbers the system: node in 1..NNTu, each (node, dof) once.
bool FrameModel::VerifDDL()
{
    std::set<std::pair<Int32, Int32>> blocked;
    const Int32 rows = UsableRows(NREACu, *cREACu);
    for (Int32 r = 1; r <= rows; ++r) {
        const Int32 node = ToInt32(cREACu->Get(r, 1));
        if (node < 1 || node > NNTu)
            continue;
        for (Int32 d = 1; d <= kind_.ndln; ++d)
            if (Blocking(cREACu->Get(r, d + 1)))
                blocked.emplace(node, d);
    }
    const std::int64_t f = kind_.ndln;
    if (std::int64_t(NELTu) * f + std::int64_t(blocked.size()) < std::int64_t(NNTu) * f) {
        Module1::MessageErreur("The structure is deformable.");
        return false;
    }
    return true;
}

bool FrameModel::VerifCarac()
{
    const Int32 elems = UsableRows(NELTu, *cCONECu);
    for (Int32 e = 1; e <= elems; ++e) {
        bool ok = true;
        for (Int32 c = 3; c <= kind_.lastCarac; ++c)
            if (cCONECu->Get(e, c) == 0.0)
                ok = false;
        if (!ok) {
            Module1::MessageErreur1("One of elem characteristic is incorrect.", e);
            return false;
        }
    }
    return true;
}
