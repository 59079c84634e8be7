#pragma once
// The finite element model of one document and the abstract base of the
// seven element models. All fields are public: the windows, views and
// dialogs read and write them directly.
//
// Contract for an element model (see also ElemFin.cpp):
//  - iElemFin: iElemFin0(), type code and sizes, material defaults, example
//    tables (kinds 1..4 editable, cFREPu), counts, cResult, an object for
//    every calculation table and matrix, then InitEntete().
//  - ConstDonnees: builds cCORG, cCONEC, cFEXT, cREAC and NNT, NELT, NFEXT,
//    NREAC from the user tables (self-weight through addPoids).
//  - DimMatCalcul: ConstDonnees(), sizes its work matrices, then answers
//    SizeSystem() (which sizes cIVK, cVKG, cVKR, cUNO by the one blocked rule).
//  - CalculKe(e): cVKE := stiffness of calculation element e in global axes.
//  - GetFrom(s) (base): reads the whole document again from position 0,
//    then InitEntete(); a model that needs more overrides it.
#include "core/Codes.h"
#include "core/Types.h"
#include "core/cArray.h"
#include "core/matrice.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

class DocStream;
class ProfileSystem;

class ElemFin {
public:
    ElemFin();
    virtual ~ElemFin() = default;
    ElemFin(const ElemFin&) = delete;
    ElemFin& operator=(const ElemFin&) = delete;

    // ---- Fields, in declaration order ----
    std::array<double, ContSlot::Size> TorCont{};
    Int32 TypePb = 0;
    Int32 version = 0;
    Int32 versionfile = 0;
    double ampli = 0.0;
    std::string TitrePb;
    bool bCalcul = false;
    Int32 NDIM = 0;
    Int32 NNTu = 0;
    Int32 NNEL = 0;
    Int32 NELT = 0;
    Int32 NDLN = 0;
    Int32 NFEXT = 0;
    Int32 NREAC = 0;
    double Pesanteur = 0.0;
    double section = 0.0;
    double Densite = 0.0;
    double fibreexty = 0.0, fibreextz = 0.0;
    double trans = 0.0;
    double poisson = 0.0;
    double inertiex = 0.0, inertiey = 0.0, inertiez = 0.0;
    matriceRef cVKG, cIVK, cUNO;
    cArrayRef cCORG, cCONEC, cFEXT, cREAC;
    matriceRef cVKR, cVKE, cBT, cB;
    double Xmini = 0.0, Ymini = 0.0, Zmini = 0.0, Xmaxi = 0.0, Ymaxi = 0.0, Zmaxi = 0.0;
    bool bModif = false;
    double contrainte0 = 0.0, contrainte1 = 0.0, contrainte2 = 0.0, contrainte3 = 0.0, contrainte4 = 0.0,
           contrainte5 = 0.0;
    Int32 PrefVerifData = 0;
    Int32 PrefAffNumElem = 0;
    Int32 PrefAffFext = 0;
    Int32 PrefAffReac = 0;
    Int32 PrefAffResinit = 0;
    cArrayRef cResult;
    Int32 PrefAffNumNoeud = 0;
    cArrayRef cCORGu, cCONECu, cFEXTu;
    Int32 NNT = 0;
    Int32 NELTu = 0;
    Int32 NFEXTu = 0;
    double Young = 0.0;
    cArrayRef cREACu;
    Int32 NREACu = 0;
    Int32 NFREPu = 0;
    cArrayRef cFREPu;
    matriceRef cVEE;

    // ---- Virtual operations, in the order of the class's table ----
    virtual void iElemFin();
    virtual void Deplacements();
    virtual void Contraintes();
    virtual void Reactions();
    virtual bool DimMatCalcul();
    virtual bool VerifNoeud();
    virtual bool VerifElem();
    virtual bool VerifFext();
    virtual bool Verifreac();
    virtual bool VerifCarac();
    virtual void CalculSysteme();
    virtual bool VerifData();
    virtual void ConstIVK();
    virtual void ConstRaid();
    virtual void ConstForce();
    virtual bool VerifDDL();
    virtual void CalculKe(Int32 e);
    virtual void Assemble(Int32 e);
    virtual void AjoutCoef(Int32 i, Int32 j, double v);
    // ConstRaid's work on a large system, spread over the solver's threads.
    void SpreadAssembly(ProfileSystem& system);
    // Writes the document; false when it cannot be written (a text too long).
    virtual bool PutTo(DocStream& s);
    // Reads a document into temporaries and commits it only when it is whole
    // and fits the model; a refused document shows "This document is damaged
    // or is not a document of this program." (beep and message box), marks the
    // stream failed, answers false and changes neither the model nor the units.
    // A document whose tables, by the counts of its header, would take more
    // than MemoryRoom() is refused so before a row is read, with "This
    // document cannot be read.".
    virtual bool GetFrom0(DocStream& s);
    virtual void ScanMinMax();
    virtual double FindDeplacement(Int32 node, Int32 d) const;
    virtual void ContElem(Int32 e, double* r);
    virtual double VonMises(double a1, double a2, double a3, double a4, double a5, double a6) const;
    virtual bool GetFrom(DocStream& s);
    virtual void InitEntete();
    virtual void iElemFin0();
    virtual void ConstDonnees();
    virtual void addPoids(Int32 node, double w);
    virtual double FindDeplacementU(Int32 node, Int32 d) const;
    virtual double CoefUniteLong() const;
    virtual double CoefUniteForce() const;
    virtual bool VerifFrep();
    virtual Int32 FindElement(Int32 node) const;
    virtual void DpltElem(Int32 e, double* r);
    virtual void EffortElem(Int32 e, double* r);
    virtual void DpltElemU(Int32 e, double* r);
    virtual void EffortElemU(Int32 e, double* r);
    virtual void ContElemX(Int32 e, double* r, double x);
    virtual double FindFext(Int32 node, Int32 d) const;
    // Whether StiffnessOf gives the stiffness of every element.
    virtual bool SharesStiffness() const { return false; }
    // The stiffness of calculation element e in global axes, by rows: bit
    // for bit what CalculKe leaves in cVKE. It reads the calculation tables
    // and writes nothing, so elements apart may be computed on threads apart.
    virtual void StiffnessOf(Int32 /*e*/, double* /*k*/) const {}
    // Whether the stress table of the solution now in cUNO would hold only
    // finite numbers: Contraintes into cResult, then a look at its cells.
    virtual bool StressesFinite();

    // ---- Shared helpers of the element models (not virtual) ----
    // A degree of freedom is blocked when its node is in 1..NNT and its flag
    // in cREAC equals 1.0; each is counted once.
    Int32 CountBlocked() const;
    // The same rule on the user tables (node in 1..NNTu), for the checks that
    // run before the calculation tables exist; dofs dFirst..dLast only.
    Int32 CountBlockedUser(Int32 dFirst, Int32 dLast) const;
    // Sizes cIVK (NNT*NDLN x 1), cVKG (neq x neq+1, zero, a ProfileSystem
    // stored in the order of OrderEquations), cVKR (nfix x neq, zero, a
    // ProfileSystem whose rows hold the free columns of their elements) and
    // cUNO (neq x 1) from CountBlocked(). False, nothing sized, when what the
    // calculation will hold exceeds MemoryRoom() or the Int32 range.
    bool SizeSystem();
    // Weight in force units of a volume of material of specific gravity g.
    double Weight(double g, double volume);
    // Subtracts w from a column of the first point-load row of a node in
    // cFEXT, or of a row appended for it (self-weight shares).
    void SubtractLoad(Int32 node, Int32 column, double w);
    // Calculation tables and counts := the user ones.
    void CopyUserTables();
    // DimMatCalcul of the models whose rotation cB is square: ConstDonnees(),
    // cVKE, cB and cBT sized NNEL*NDLN square, then SizeSystem(). False when
    // memory or the Int32 range runs out.
    bool DimMatCalculSquare();
    // cB := NNEL*NDLN square, block diagonal, each block the top-left
    // size x size part of R; cBT := its transpose.
    void BlockRotation(const double R[3][3], Int32 size);
    // The same into n x n matrices b and bt by rows (size at least 1).
    static void BlockRotation(const double R[3][3], Int32 size, Int32 n, double* b, double* bt);
    // cVKE := cBT cVKE cB: the element stiffness from local to global axes.
    void RotateKe();
    // k := bt k b, n x n by rows, each cell summed as RotateKe sums it.
    static void Rotate(Int32 n, double* k, const double* b, const double* bt);

    // Reads of the last calculation, silent, zero for what it did not cover:
    // the displacement of dof d of calculation node n (0.0 when blocked), and
    // the force of the support on a blocked dof: its cVKR row times the
    // solution, less the load applied there (0.0 on a free dof).
    double SolvedDisplacement(Int32 n, Int32 d) const;
    double SupportReaction(Int32 n, Int32 d);
    // Where in the solution the terms u(q) * 0.0 of a reaction's sum can
    // change it (a u(q) that is not finite, a u(q) of sign +): taken once for
    // a table of reactions, so that each sum runs over its row's written
    // columns only. 0 / -1 when there is none.
    struct ZeroTerms {
        Int32 firstOdd = 0, lastOdd = -1, firstPlus = 0, lastPlus = -1;
    };
    ZeroTerms SolutionZeroTerms() const;
    // SupportReaction with the zero terms of the solution as it is now.
    double SupportReaction(Int32 n, Int32 d, const ZeroTerms& zero);
    // Rows 1..rows of a reaction table: the node of each calculation support
    // row, then SupportReaction of each of its dofs.
    void FillReactions(cArray& t, Int32 rows);

    // The first node i that has a later node at its coordinates (NDIM of them
    // compared exactly) and the first such node j; {0, 0} when none.
    std::pair<Int32, Int32> FirstTwinNodes() const;
    // Support rows name nodes 1..NNTu, each node once; shows the messages.
    bool VerifReacRows();
};

using ElemFinRef = std::shared_ptr<ElemFin>;

// Sets the title, format and width of entry j (0: the table itself) of a
// table; an entry the table does not have is left alone, so an InitEntete
// never writes outside a table the user or a document resized.
void SetColumn(cArray& t, Int32 j, const std::string& title, const std::string& format, Int32 width);
