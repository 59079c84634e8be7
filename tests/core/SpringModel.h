#pragma once
// A minimal element model for the tests of the model core: two-node springs
// in the plane, stiffness kx along x and ky along y, no coupling. It uses the
// dimensions of type code 12 so that documents of it pass the reader.
//   nodes: x, y    elements: n1, n2, kx, ky    loads: node, Fx, Fy
//   supports: node, bx, by    distributed loads: none (0 x 3, kind 0)
#include "core/DocStream.h"
#include "core/ElemFin.h"

#include <initializer_list>
#include <vector>

class SpringModel : public ElemFin {
public:
    // The numbering example: three nodes, supports (1: 1, 0) and (3: 1, 1).
    void iElemFin() override
    {
        iElemFin0();
        TypePb = 12;
        NDIM = 2;
        NDLN = 2;
        NNEL = 2;
        Fill(*cCORGu, 1, 2, {{0, 0}, {1, 0}, {2, 0}});
        Fill(*cCONECu, 2, 4, {{1, 2, 100, 200}, {2, 3, 300, 400}});
        Fill(*cFEXTu, 3, 3, {{2, 10, 20}});
        Fill(*cREACu, 4, 3, {{1, 1, 0}, {3, 1, 1}});
        cFREPu->iArray(0, 3);
        SyncCounts();
        cResult->iArray(NNTu, NDLN);
        InitEntete();
    }

    void InitEntete() override
    {
        ElemFin::InitEntete();
        SetColumn(*cCORGu, 0, "Nodes", "", 40);
        SetColumn(*cCORGu, 1, "x", "12-######0.000", 80);
        SetColumn(*cCORGu, 2, "y", "12-######0.000", 80);
        SetColumn(*cCONECu, 0, "Springs", "", 40);
    }

    void ConstDonnees() override
    {
        cCORG->Copie(*cCORGu);
        cCONEC->Copie(*cCONECu);
        cFEXT->Copie(*cFEXTu);
        cREAC->Copie(*cREACu);
        NNT = NNTu;
        NELT = NELTu;
        NFEXT = NFEXTu;
        NREAC = NREACu;
    }

    bool DimMatCalcul() override
    {
        ++dimCalls;
        ConstDonnees();
        cVKE->imatrice(NNEL * NDLN, NNEL * NDLN);
        return SizeSystem();
    }

    void CalculKe(Int32 e) override
    {
        matrice& k = *cVKE;
        k.Zero();
        const double s[2] = {cCONEC->Get(e, 3), cCONEC->Get(e, 4)};
        for (Int32 d = 1; d <= 2; ++d) {
            k.Put(d, d, s[d - 1]);
            k.Put(d + 2, d + 2, s[d - 1]);
            k.Put(d, d + 2, -s[d - 1]);
            k.Put(d + 2, d, -s[d - 1]);
        }
    }

    void SyncCounts()
    {
        NNTu = cCORGu->NbLignes;
        NELTu = cCONECu->NbLignes;
        NFEXTu = cFEXTu->NbLignes;
        NFREPu = cFREPu->NbLignes;
        NREACu = cREACu->NbLignes;
    }

    static void Fill(cArray& t, Int32 quoi, Int32 cols, std::initializer_list<std::vector<double>> rows)
    {
        t.iArray(static_cast<Int32>(rows.size()), cols);
        t.quoi = quoi;
        t.bEditable = true;
        Int32 i = 0;
        for (const auto& row : rows) {
            ++i;
            for (Int32 j = 1; j <= static_cast<Int32>(row.size()); ++j)
                t.Put(i, j, row[static_cast<std::size_t>(j - 1)]);
        }
    }

    int dimCalls = 0;
};
