// Base behaviours of the model: construction, common defaults and the
// operations an element model may leave as they are.
#include "core/ElemFin.h"

#include "core/DocStream.h"

#include "core/Module1.h"
#include "core/TableBuild.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

ElemFin::ElemFin()
    : cVKG(std::make_shared<matrice>()),
      cIVK(std::make_shared<matrice>()),
      cUNO(std::make_shared<matrice>()),
      cCORG(std::make_shared<cArray>()),
      cCONEC(std::make_shared<cArray>()),
      cFEXT(std::make_shared<cArray>()),
      cREAC(std::make_shared<cArray>()),
      cVKR(std::make_shared<matrice>()),
      cVKE(std::make_shared<matrice>()),
      cBT(std::make_shared<matrice>()),
      cB(std::make_shared<matrice>()),
      cResult(std::make_shared<cArray>()),
      cCORGu(std::make_shared<cArray>()),
      cCONECu(std::make_shared<cArray>()),
      cFEXTu(std::make_shared<cArray>()),
      cREACu(std::make_shared<cArray>()),
      cFREPu(std::make_shared<cArray>()),
      cVEE(std::make_shared<matrice>())
{
}

void ElemFin::iElemFin() {}
void ElemFin::Deplacements() {}
void ElemFin::Contraintes() {}
void ElemFin::Reactions() {}
bool ElemFin::DimMatCalcul() { return false; }
bool ElemFin::VerifCarac() { return true; }
bool ElemFin::VerifDDL() { return true; }
void ElemFin::CalculKe(Int32) {}
// Every model reads its document the same way: from the start, then its own
// titles and formats for the current units and digits.
bool ElemFin::GetFrom(DocStream& s)
{
    s.SetPosition(0);
    if (!GetFrom0(s))
        return false;
    InitEntete();
    return true;
}
void ElemFin::ConstDonnees() {}
void ElemFin::DpltElem(Int32, double*) {}
void ElemFin::EffortElem(Int32, double*) {}
void ElemFin::DpltElemU(Int32 e, double* r) { DpltElem(e, r); }
void ElemFin::EffortElemU(Int32 e, double* r) { EffortElem(e, r); }
void ElemFin::ContElemX(Int32, double*, double) {}

void ElemFin::CopyUserTables()
{
    NNT = NNTu;
    cCORG->Copie(*cCORGu);
    NELT = NELTu;
    cCONEC->Copie(*cCONECu);
    NREAC = NREACu;
    cREAC->Copie(*cREACu);
    NFEXT = NFEXTu;
    cFEXT->Copie(*cFEXTu);
}

// Every cell of both is written once, zeros included, straight into the
// storage: the values of zeroing, writing the blocks and transposing, without
// the transposition's scratch matrix (bars and frames rotate once per result
// query, and nothing reads which columns of cB and cBT were written).
void ElemFin::BlockRotation(const double R[3][3], Int32 size)
{
    const Int32 n = NNEL * NDLN;
    EnsureSize(*cB, n, n);
    EnsureSize(*cBT, n, n);
    if (size >= 1)
        BlockRotation(R, size, n, cB->Data(), cBT->Data());
}

void ElemFin::BlockRotation(const double R[3][3], Int32 size, Int32 n, double* b, double* bt)
{
    const Int32 blocked = n / size * size;  // rows and columns past it stay zero
    const auto at = [n](Int32 i, Int32 j) { return std::size_t(i) * std::size_t(n) + std::size_t(j); };
    std::fill_n(b, at(n, 0), 0.0);
    std::fill_n(bt, at(n, 0), 0.0);
    for (Int32 q = 0; q < blocked; q += size)
        for (Int32 i = 0; i < size; ++i)
            for (Int32 j = 0; j < size; ++j) {
                b[at(q + i, q + j)] = R[i][j];
                bt[at(q + j, q + i)] = R[i][j];
            }
}

namespace {

// c = a b, n x n by rows, c apart from b: each cell summed from 0.0 over k
// in order, as Multiplication sums it, a row of cells at a time. Of a size
// known here the row stays in registers.
template <std::size_t N>
void ProductOf(const double* a, const double* b, double* c)
{
    for (std::size_t i = 0; i < N; ++i) {
        double row[N] = {};
        for (std::size_t k = 0; k < N; ++k) {
            const double aik = a[i * N + k];
            for (std::size_t j = 0; j < N; ++j)
                row[j] += aik * b[k * N + j];
        }
        std::copy_n(row, N, c + i * N);
    }
}

void ProductOf(std::size_t n, const double* a, const double* b, double* c)
{
    switch (n) {
    case 4:  // bars in the plane
        return ProductOf<4>(a, b, c);
    case 6:  // bars in space, plane frames
        return ProductOf<6>(a, b, c);
    case 12:  // space frames
        return ProductOf<12>(a, b, c);
    default:
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) {
                double s = 0.0;
                for (std::size_t k = 0; k < n; ++k)
                    s += a[i * n + k] * b[k * n + j];
                c[i * n + j] = s;
            }
    }
}

} // namespace

// cVKE := cBT (cVKE cB), each sum of Multiplication's in its order, read and
// written straight where all three are the n x n matrices they should be.
void ElemFin::RotateKe()
{
    const Int32 n = NNEL * NDLN;
    const auto square = [n](const matrice& m) {
        return typeid(m) == typeid(matrice) && m.NbLignes == n && m.NbColonnes == n;
    };
    if (n < 1 || !square(*cVKE) || !square(*cB) || !square(*cBT)) {
        matrice T;
        T.imatrice(n, n);
        T.Multiplication(*cVKE, *cB);
        cVKE->Multiplication(*cBT, T);
        return;
    }
    const matrice& b = *cB;
    const matrice& bt = *cBT;
    Rotate(n, cVKE->Data(), b.Data(), bt.Data());
}

void ElemFin::Rotate(Int32 n, double* k, const double* b, const double* bt)
{
    const auto size = static_cast<std::size_t>(n);
    constexpr std::size_t kMost = 12;
    double small[kMost * kMost];
    std::vector<double> large(size > kMost ? size * size : 0);
    double* T = size > kMost ? large.data() : small;
    ProductOf(size, k, b, T);
    ProductOf(size, bt, T, k);
}

void ElemFin::iElemFin0()
{
    bModif = false;
    bCalcul = false;
    version = 250;
    ampli = 10.0;
    contrainte0 = 0.0;
    contrainte1 = 1.0;
    contrainte2 = 2.0;
    contrainte3 = 3.0;
    contrainte4 = 4.0;
    contrainte5 = 5.0;
    PrefVerifData = 1;
    PrefAffResinit = 1;
    PrefAffNumNoeud = 1;
    PrefAffNumElem = 1;
    PrefAffFext = 1;
    PrefAffReac = 1;
}
